// Mp4Writer: encodes RGBA pictures as an H.264 MP4 with FFmpeg's libraries (libx264), made
// reproducible: one encoder thread, bit-exact muxing, no creation time, so the same pictures
// give the same file bytes.
#pragma once

#include "Image.h"

#include <memory>
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct AVStream;

namespace qel::assets {

class Mp4Writer {
public:
    // Opens the file and the encoder; failure is fatal for the generator.
    Mp4Writer(const std::string& path, int width, int height, int framesPerSecond);
    // Finishes the file if finish() was not called.
    ~Mp4Writer();
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    void addFrame(const Image& picture);
    // Drains the encoder and writes the index.
    void finish();

private:
    struct FormatDeleter { void operator()(AVFormatContext* c) const; };
    struct CodecDeleter { void operator()(AVCodecContext* c) const; };
    struct FrameDeleter { void operator()(AVFrame* f) const; };
    struct PacketDeleter { void operator()(AVPacket* p) const; };
    struct ScalerDeleter { void operator()(SwsContext* s) const; };

    void encode(AVFrame* frame);

    std::string path_;
    std::unique_ptr<AVFormatContext, FormatDeleter> format_;
    std::unique_ptr<AVCodecContext, CodecDeleter> codec_;
    std::unique_ptr<AVFrame, FrameDeleter> frame_;
    std::unique_ptr<AVPacket, PacketDeleter> packet_;
    std::unique_ptr<SwsContext, ScalerDeleter> scaler_;
    AVStream* stream_ = nullptr;  // owned by format_
    long long nextPts_ = 0;
    bool finished_ = false;
};

}  // namespace qel::assets
