/*
 * Keys both maps by the exact string given, so two spellings of one path are loaded and kept
 * separately.
 */
#include "render/AssetCache.h"

#include "render/ModelLoader.h"
#include "render/Texture.h"

namespace qel {

GeometryData AssetCache::model(const std::string& path)
{
    auto found = models_.find(path);
    if (found != models_.end()) {
        return found->second;
    }
    GeometryData data = loadModel(path);
    if (!data.positions.empty()) {
        models_.emplace(path, data);
    }
    return data;
}

std::shared_ptr<Texture> AssetCache::ddsTexture(const std::string& fileName)
{
    auto found = textures_.find(fileName);
    if (found != textures_.end()) {
        return std::make_shared<Texture>(found->second);
    }
    auto texture = std::make_shared<Texture>(fileName);
    if (texture->isLoaded()) {
        CompressedLevels levels = readCompressedLevels(texture->getHandle());
        // A loaded texture that is not compressed gives no levels, so it is not kept and the next
        // call loads its file again.
        if (!levels.levels.empty()) {
            textures_.emplace(fileName, std::move(levels));
        }
    }
    return texture;
}

}  // namespace qel
