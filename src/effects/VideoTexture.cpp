// VideoTexture: the video's first picture allocates the texture; later pictures replace it
// when the stream has decoded a new one.
#include "effects/VideoTexture.h"

#include "effects/VideoStream.h"
#include "render/GlObject.h"
#include "render/Texture.h"
#include "util/Paths.h"

#include <utility>

namespace qel {

namespace {

// Unpack state for a video picture: rows of exactly 3 · width bytes, nothing skipped.
constexpr std::pair<GLenum, GLint> kPictureUnpackState[] = {
    {GL_UNPACK_SWAP_BYTES, GL_FALSE}, {GL_UNPACK_ROW_LENGTH, 0}, {GL_UNPACK_SKIP_PIXELS, 0},
    {GL_UNPACK_SKIP_ROWS, 0},         {GL_UNPACK_ALIGNMENT, 1},
};

void setPictureUnpackState()
{
    for (const auto& [name, value] : kPictureUnpackState) {
        glPixelStorei(name, value);
    }
}

// A texture holding the stream's current picture; not loaded when there is none or it is
// larger than GL allows.
std::shared_ptr<Texture> firstPictureTexture(VideoStream* stream)
{
    // Right after opening this is the zeroed picture, unless the frame rate is unknown: then it
    // is a decode, which may find no frame at all.
    const std::uint8_t* first = nextVideoFrame(stream);
    const int width = videoWidth(stream);
    const int height = videoHeight(stream);
    if (first == nullptr ||
        !fitsTextureLimits(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) {
        return std::make_shared<Texture>(GlTexture());
    }
    GlTexture handle = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, handle.id());
    setPictureUnpackState();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_BGR, GL_UNSIGNED_BYTE, first);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return std::make_shared<Texture>(std::move(handle));
}

}  // namespace

VideoTexture::VideoTexture(const std::string& path)
    : VideoTexture(openVideo(platformPath(path), AV_PIX_FMT_BGR24))
{
}

VideoTexture::VideoTexture(std::unique_ptr<VideoStream> stream) : texture_(firstPictureTexture(stream.get()))
{
    // A stream without a first picture is dropped, so updates have nothing to do.
    if (texture_->isLoaded()) {
        stream_ = std::move(stream);
        shownPicture_ = videoPictureNumber(stream_.get());
    }
}

VideoTexture::~VideoTexture() = default;

void VideoTexture::updateVideoFrame()
{
    if (stream_) {
        show(nextVideoFrame(stream_.get()));
    }
}

void VideoTexture::rewind()
{
    if (stream_) {
        show(rewindVideo(stream_.get()));
    }
}

void VideoTexture::show(const std::uint8_t* picture)
{
    const std::uint64_t number = videoPictureNumber(stream_.get());
    if (picture == nullptr || number == shownPicture_) {
        return;
    }
    shownPicture_ = number;
    setPictureUnpackState();
    glBindTexture(GL_TEXTURE_2D, texture_->getHandle());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, videoWidth(stream_.get()), videoHeight(stream_.get()), GL_BGR,
                    GL_UNSIGNED_BYTE, picture);
}

}  // namespace qel
