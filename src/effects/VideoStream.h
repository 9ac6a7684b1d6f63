// VideoStream: one video file decoded with FFmpeg into a tightly packed picture, one frame at
// a time and no faster than the file's own frame rate. The stream owns every FFmpeg object it
// uses; whoever shows the video (the billboard's Texture) owns the stream.
#pragma once

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace qel {

// Whole milliseconds on a fixed time line; the pacing only looks at differences.
using VideoClock = std::function<std::int64_t()>;

// The wall clock in whole milliseconds: what paces the game's video.
std::int64_t wallClockMilliseconds();

class VideoStream;

// Opens the file (a path in the platform's form), picks its first video stream and prepares
// its decoder and a converter to `format` at the video's own size. Null when any of that
// fails, and for a picture of more pixels than a 4K picture's (a hostile header would
// otherwise choose how much memory the game takes); FFmpeg's log is the only report. On
// success FFmpeg's log also gets the file's stream description. The clock starts the pacing
// now.
std::unique_ptr<VideoStream> openVideo(const std::string& path, AVPixelFormat format,
                                       VideoClock clock = wallClockMilliseconds);

// The picture to show now: height rows of exactly bytesPerPixel · width bytes, top row first.
// When a whole frame period (1000 / frames per second ms, compared in float) has passed since
// the last decode, decodes the next frame into the picture first and restarts the period;
// otherwise hands back the unchanged picture. Null when that decode finds the end of the file
// or a decoder error (the next call whose time has come tries again), and for a null stream.
// Packets of the file's other streams (audio) are read and dropped undecoded.
const std::uint8_t* nextVideoFrame(VideoStream* stream);

// Back to the video's first picture, decoded into the picture at once (also after the end of
// the file); the pacing starts again now, so the next picture follows a frame period later.
// Returns the picture, or null when the stream cannot seek back or decode it (and for a null
// stream); the picture is then unchanged.
const std::uint8_t* rewindVideo(VideoStream* stream);

// The video's size in pixels; 0 for a null stream.
int videoWidth(const VideoStream* stream);
int videoHeight(const VideoStream* stream);

// How many pictures have been decoded so far (0 before the first decode and for a null
// stream): the picture nextVideoFrame hands out changes exactly when this number does.
std::uint64_t videoPictureNumber(const VideoStream* stream);

class VideoStream {
public:
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

private:
    struct FormatDeleter { void operator()(AVFormatContext* c) const; };
    struct CodecDeleter { void operator()(AVCodecContext* c) const; };
    struct FrameDeleter { void operator()(AVFrame* f) const; };
    struct PacketDeleter { void operator()(AVPacket* p) const; };
    struct ScalerDeleter { void operator()(SwsContext* s) const; };
    struct BufferDeleter { void operator()(std::uint8_t* b) const; };

    explicit VideoStream(VideoClock clock);

    bool decodeFrame();
    bool sendNextPacket();

    friend std::unique_ptr<VideoStream> openVideo(const std::string&, AVPixelFormat, VideoClock);
    friend const std::uint8_t* nextVideoFrame(VideoStream*);
    friend const std::uint8_t* rewindVideo(VideoStream*);
    friend int videoWidth(const VideoStream*);
    friend int videoHeight(const VideoStream*);
    friend std::uint64_t videoPictureNumber(const VideoStream*);

    VideoClock clock_;
    std::unique_ptr<AVFormatContext, FormatDeleter> format_;
    std::unique_ptr<AVCodecContext, CodecDeleter> codec_;
    std::unique_ptr<AVFrame, FrameDeleter> frame_;
    std::unique_ptr<AVPacket, PacketDeleter> packet_;
    std::unique_ptr<SwsContext, ScalerDeleter> scaler_;
    std::unique_ptr<std::uint8_t, BufferDeleter> buffer_;  // the output picture, reused for every frame
    std::uint8_t* pictureRows_[4] = {};  // planes of the output picture, pointing into buffer_
    int pictureStrides_[4] = {};
    int streamIndex_ = -1;
    int width_ = 0;
    int height_ = 0;
    AVPixelFormat decodedFormat_ = AV_PIX_FMT_NONE;
    float framesPerSecond_ = 0.0f;
    std::int64_t lastDecodeTime_ = 0;  // clock time of the last decode (or of the opening)
    std::uint64_t picturesDecoded_ = 0;
    bool draining_ = false;            // the file has ended; the decoder is giving up what it holds
};

}  // namespace qel
