// Texture: owns one GL 2-D texture, filled from a DXT-compressed DDS file or an image file, or
// handed over filled by whoever made its pictures (effects' video and noise textures). Shared
// by the materials and nodes that draw with it; a texture that failed to load owns no GL
// object and binds nothing.
#pragma once

#include "render/GlObject.h"

#include <cstdint>
#include <string>

namespace qel {

struct CompressedLevels;
struct DdsImage;

// Folder, relative to the working directory, that holds the DDS textures.
inline constexpr const char* kTextureFolder = "assets/textures/";

// Chooses the image-file constructor: Texture(kImageFile, "assets\textures\tunnel.png").
struct ImageFileTag {};
inline constexpr ImageFileTag kImageFile{};

// Whether GL takes a 2-D texture of that size; a larger one would fail with an error.
bool fitsTextureLimits(std::uint64_t width, std::uint64_t height);

class Texture {
public:
    // DDS file named relative to kTextureFolder ("ship\s_1024_C.dds"). Mip maps are built from
    // the top level. A missing or unusable file leaves the texture not loaded, silently.
    explicit Texture(const std::string& ddsFileName);
    // A DDS texture given its levels read back from another one (readCompressedLevels): the
    // same blocks at every level, so the same pictures, without reading the file or building
    // the mip maps again. No levels leave the texture not loaded.
    explicit Texture(const CompressedLevels& levels);
    // An image file (PNG, JPEG, ...) at a path relative to the working directory, expanded to
    // RGBA, with mip maps, clamped. A file that cannot be decoded is reported and leaves it not
    // loaded.
    Texture(ImageFileTag, const std::string& path);
    // Takes over a 2-D texture its maker has filled and set up: loaded when `filled` names one,
    // not loaded when it is empty.
    explicit Texture(GlTexture filled);
    ~Texture();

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
