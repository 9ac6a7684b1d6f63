// Texture: owns one GL 2-D texture, filled from a DXT-compressed DDS file or an image file.
// Shared by the materials and nodes that draw with it; a texture that failed to load owns
// no GL object and binds nothing.
#pragma once

#include "render/GlObject.h"

#include <string>

namespace qel {

struct DdsImage;

// Folder, relative to the working directory, that holds the DDS textures.
inline constexpr const char* kTextureFolder = "assets/textures/";

class Texture {
public:
    // DDS file named relative to kTextureFolder ("ship\s_1024_C.dds"). Mip maps are built from
    // the top level. A missing or unusable file leaves the texture not loaded, silently.
    explicit Texture(const std::string& ddsFileName);
    // isVideo false: an image file (PNG, JPEG, ...) at a path relative to the working directory,
    // expanded to RGBA. A file that cannot be decoded is reported and leaves it not loaded.
    // isVideo true: a video texture; the game has no video decoder yet, so it stays not loaded.
    Texture(const std::string& path, bool isVideo);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Makes `unit` the active unit and binds the texture there. A texture that is not loaded
    // changes nothing at all: the unit keeps whatever it held and stays inactive.
    void bind(unsigned unit) const;

    bool isLoaded() const { return loaded; }
    GLuint getHandle() const { return handle.id(); }

private:
    void uploadDds(const DdsImage& image);
    void loadImage(const std::string& path);

    GlTexture handle;
    bool loaded = false;
};

}  // namespace qel
