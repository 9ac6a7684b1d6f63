// VideoTexture: the billboard screens' video: a render Texture showing the pictures of a video
// stream, uploaded only when the stream has decoded a new one. Owns the stream; shares the
// texture with the materials that draw with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qel {

class Texture;
class VideoStream;

class VideoTexture {
public:
    // The video file at `path` as the game spells it ("assets\textures\cats.mp4"), see the
    // stream constructor. A file that cannot be opened as a video leaves the texture not loaded.
    explicit VideoTexture(const std::string& path);
    // A texture on an opened stream that delivers AV_PIX_FMT_BGR24 pictures: the stream's
    // current picture (black before the first decode) at the video's size, GL_RGB, linear
    // filtering, repeat wrapping, no mip maps. FFmpeg's first picture row lands in texture row
    // t = 0. A null stream, or one without a first picture, leaves the texture not loaded.
    explicit VideoTexture(std::unique_ptr<VideoStream> stream);
    ~VideoTexture();
    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;

    // Once per frame: lets the stream decode when a frame period has passed (nextVideoFrame)
    // and uploads the picture only when it is a new one, leaving the texture bound on the
    // active unit then. Between decodes, after the video's end and for a video that did not
    // open it does no GL work: the texture keeps the last picture.
    void updateVideoFrame();

    // Shows the video's first picture now and plays on from it (a new run starts the video
    // again). Does nothing for a video that did not open.
    void rewind();

    // The texture the screens are drawn with; never null, not loaded without a video.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    // Uploads `picture` (the stream's current one, or null for none) when it is a new one.
    void show(const std::uint8_t* picture);

    std::unique_ptr<VideoStream> stream_;  // null when the video did not open
    std::shared_ptr<Texture> texture_;
    std::uint64_t shownPicture_ = 0;  // the stream's picture number the texture holds
};

}  // namespace qel
