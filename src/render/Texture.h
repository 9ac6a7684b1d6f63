// Texture: owns one GL 2-D texture, filled from a DXT-compressed DDS file, an image file, a
// video (whose stream it owns) or generated noise. Shared by the materials and nodes that draw
// with it; a texture that failed to load owns no GL object and binds nothing.
#pragma once

#include "render/GlObject.h"

#include <memory>
#include <string>

namespace qel {

struct CompressedLevels;
struct DdsImage;
class VideoStream;

// Folder, relative to the working directory, that holds the DDS textures.
inline constexpr const char* kTextureFolder = "assets/textures/";

class Texture {
public:
    // DDS file named relative to kTextureFolder ("ship\s_1024_C.dds"). Mip maps are built from
    // the top level. A missing or unusable file leaves the texture not loaded, silently.
    explicit Texture(const std::string& ddsFileName);
    // A DDS texture given its levels read back from another one (readCompressedLevels): the
    // same blocks at every level, so the same pictures, without reading the file or building
    // the mip maps again. No levels leave the texture not loaded.
    explicit Texture(const CompressedLevels& levels);
    // isVideo false: an image file (PNG, JPEG, ...) at a path relative to the working directory,
    // expanded to RGBA. A file that cannot be decoded is reported and leaves it not loaded.
    // isVideo true: a video texture showing the file's frames in BGR, see the stream
    // constructor; a file that cannot be opened as a video leaves it not loaded.
    Texture(const std::string& path, bool isVideo);
    // A video texture on an opened stream that delivers AV_PIX_FMT_BGR24 pictures: the stream's
    // current picture (black before the first decode) at the video's size, GL_RGB, linear
    // filtering, repeat wrapping, no mip maps. FFmpeg's first picture row lands in texture row
    // t = 0. A null stream leaves the texture not loaded.
    explicit Texture(std::unique_ptr<VideoStream> video);
    // The billboard ball's noise texture: a fixed noise pattern in two colours drawn with rand()
    // after seeding it with the time in seconds, the game's only srand (later rand() draws follow
    // from it). 512 x 512 RGBA with mip maps, repeat wrapping. The argument has no effect.
    explicit Texture(int);
    ~Texture();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Makes `unit` the active unit and binds the texture there. A texture that is not loaded
    // changes nothing at all: the unit keeps whatever it held and stays inactive.
    void bind(unsigned unit) const;

    // Once per frame for a video texture: uploads the stream's picture (a new one when a frame
    // period has passed, see nextVideoFrame), leaving the texture bound on the active unit.
    // After the video's end it keeps its last picture. Does nothing for other textures.
    void updateVideoFrame();

    bool isLoaded() const { return loaded; }
    GLuint getHandle() const { return handle.id(); }

private:
    void uploadDds(const DdsImage& image);
    void loadImage(const std::string& path);
    void startVideo(std::unique_ptr<VideoStream> stream);

    GlTexture handle;
    bool loaded = false;
    std::unique_ptr<VideoStream> video;  // the video this texture shows; null for other textures
};

}  // namespace qel
