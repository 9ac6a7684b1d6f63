// AssetCache: files many objects read alike (the twenty meteors' model and pictures), read and
// prepared once; every caller still gets its own model record and its own GL texture. Owns
// only CPU copies; lives while the level is being built.
#pragma once

#include "render/CompressedLevels.h"
#include "render/GeometryData.h"

#include <map>
#include <memory>
#include <string>

namespace qel {

class Texture;

class AssetCache {
public:
    // loadModel(path), imported once. A failed import (an empty record) is not kept: the next
    // caller imports the file again and sees it fail, with its message, as without the cache.
    GeometryData model(const std::string& path);

    // A texture of the DDS file `fileName` (as for Texture's DDS constructor). The first one
    // is loaded from the file, its mip maps built by GL; its levels are read back and every
    // later texture of the file is filled with them: the same blocks at every level. A file
    // that cannot be loaded is tried again by the next caller.
    std::shared_ptr<Texture> ddsTexture(const std::string& fileName);

private:
    std::map<std::string, GeometryData> models_;
    std::map<std::string, CompressedLevels> textures_;
};

}  // namespace qel
