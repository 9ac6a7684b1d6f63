// VideoStream: FFmpeg 5.1 demuxing, send/receive decoding and conversion of one video stream,
// paced by an injectable millisecond clock.
#include "effects/VideoStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <vector>

namespace qel {

namespace {

// swscale's converters write whole blocks of pixels (8 at a time on x86), one row after the
// other, so a row's last block may reach past the row's end. Inside the picture that lands on
// the next row's start, which is written afterwards; past the last row it needs room of its
// own at the end of the output picture (a 490-pixel-wide BGR picture wrote 10 bytes past it).
constexpr int kConverterOverrunPixels = 64;

// The largest picture, in pixels, a video may have: a 4K picture's, far above the billboard's
// 640 x 360. FFmpeg allocates its pictures by the size a file's header declares, and so does
// the converted picture here: without a cap, a few bytes of a hostile header would make the
// game take gigabytes.
constexpr std::int64_t kMaxVideoPixels = 3840 * 2160;

// The codec options avformat_find_stream_info gives the decoder it probes each stream with:
// one dictionary per stream the file declared when it was opened, each holding the pixel cap.
// A stream found only while probing gets no options; its decoder's own opening is capped below.
class ProbeOptions {
public:
    explicit ProbeOptions(unsigned streams) : perStream_(streams, nullptr)
    {
        for (AVDictionary*& options : perStream_) {
            av_dict_set_int(&options, "max_pixels", kMaxVideoPixels, 0);
        }
    }
    ~ProbeOptions()
    {
        for (AVDictionary*& options : perStream_) {
            av_dict_free(&options);
        }
    }
    ProbeOptions(const ProbeOptions&) = delete;
    ProbeOptions& operator=(const ProbeOptions&) = delete;

    AVDictionary** data() { return perStream_.data(); }

private:
    std::vector<AVDictionary*> perStream_;
};

// The first stream, in file order, that holds video; -1 when there is none.
int findVideoStream(const AVFormatContext& format)
{
    for (unsigned i = 0; i < format.nb_streams; ++i) {
        if (format.streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Opens the file for demuxing. A video file may be a playlist or a reference to other
// sources; whatever it names, FFmpeg may open local files only, never the network.
bool openLocalFile(const std::string& path, AVFormatContext*& opened)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int result = avformat_open_input(&opened, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    return result == 0;
}

}  // namespace

void VideoStream::FormatDeleter::operator()(AVFormatContext* c) const { avformat_close_input(&c); }
void VideoStream::CodecDeleter::operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
void VideoStream::FrameDeleter::operator()(AVFrame* f) const { av_frame_free(&f); }
void VideoStream::PacketDeleter::operator()(AVPacket* p) const { av_packet_free(&p); }
void VideoStream::ScalerDeleter::operator()(SwsContext* s) const { sws_freeContext(s); }
void VideoStream::BufferDeleter::operator()(std::uint8_t* b) const { av_free(b); }

std::int64_t wallClockMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

VideoStream::VideoStream(VideoClock clock) : clock_(std::move(clock)) {}

VideoStream::~VideoStream() = default;

std::unique_ptr<VideoStream> openVideo(const std::string& path, AVPixelFormat format, VideoClock clock)
{
    std::unique_ptr<VideoStream> stream(new VideoStream(std::move(clock)));

    // On failure avformat_open_input frees the context it made and leaves the pointer null.
    AVFormatContext* opened = nullptr;
    if (!openLocalFile(path, opened)) {
        return nullptr;
    }
    stream->format_.reset(opened);
    ProbeOptions probeOptions(opened->nb_streams);
    if (avformat_find_stream_info(opened, probeOptions.data()) < 0) {
        return nullptr;
    }
    av_dump_format(opened, 0, path.c_str(), 0);

    stream->streamIndex_ = findVideoStream(*opened);
    if (stream->streamIndex_ < 0) {
        return nullptr;
    }
    const AVStream& video = *opened->streams[stream->streamIndex_];
    const AVCodec* decoder = avcodec_find_decoder(video.codecpar->codec_id);
    if (decoder == nullptr) {
        return nullptr;
    }
    stream->codec_.reset(avcodec_alloc_context3(decoder));
    if (!stream->codec_ || avcodec_parameters_to_context(stream->codec_.get(), video.codecpar) < 0) {
        return nullptr;
    }
    // A declared size over the cap is logged and dropped by the opening (the stream then has
    // no size, and is refused below); a size met only while decoding fails that picture.
    stream->codec_->max_pixels = kMaxVideoPixels;
    if (avcodec_open2(stream->codec_.get(), decoder, nullptr) < 0) {
        return nullptr;
    }

    stream->width_ = stream->codec_->width;
    stream->height_ = stream->codec_->height;
    stream->decodedFormat_ = stream->codec_->pix_fmt;
    // A stream whose picture format is unknown or that has no size (or one over the cap) cannot
    // be converted: the converter would abort the process on it rather than fail.
    if (stream->width_ < 1 || stream->height_ < 1 || sws_isSupportedInput(stream->decodedFormat_) <= 0 ||
        sws_isSupportedOutput(format) <= 0) {
        return nullptr;
    }
    stream->scaler_.reset(sws_getContext(stream->width_, stream->height_, stream->decodedFormat_, stream->width_,
                                         stream->height_, format, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr));
    stream->frame_.reset(av_frame_alloc());
    stream->packet_.reset(av_packet_alloc());
    if (!stream->scaler_ || !stream->frame_ || !stream->packet_) {
        return nullptr;
    }

    // Zeroed, so the picture shown before the first decode is black rather than undefined. The
    // rows are packed (alignment 1), with room for the converter's overrun after the last.
    const int pictureSize = av_image_get_buffer_size(format, stream->width_, stream->height_, 1);
    const int overrunSize = av_image_get_linesize(format, kConverterOverrunPixels, 0);
    if (pictureSize < 0 || overrunSize < 0) {
        return nullptr;
    }
    stream->buffer_.reset(
        static_cast<std::uint8_t*>(av_mallocz(static_cast<size_t>(pictureSize) + static_cast<size_t>(overrunSize))));
    if (!stream->buffer_ ||
        av_image_fill_arrays(stream->pictureRows_, stream->pictureStrides_, stream->buffer_.get(), format,
                             stream->width_, stream->height_, 1) < 0) {
        return nullptr;
    }

    // A rate of 0/0 (unknown) gives NaN: every call whose stream has it decodes.
    stream->framesPerSecond_ =
        static_cast<float>(video.avg_frame_rate.num) / static_cast<float>(video.avg_frame_rate.den);
    stream->lastDecodeTime_ = stream->clock_();
    return stream;
}

const std::uint8_t* nextVideoFrame(VideoStream* stream)
{
    if (stream == nullptr) {
        return nullptr;
    }
    const std::int64_t elapsed = stream->clock_() - stream->lastDecodeTime_;
    if (1000.0f / stream->framesPerSecond_ > static_cast<float>(elapsed)) {
        return stream->buffer_.get();
    }
    // The period restarts at each decode: a game slower than the video plays it slower and
    // never skips a frame.
    stream->lastDecodeTime_ = stream->clock_();
    return stream->decodeFrame() ? stream->buffer_.get() : nullptr;
}

const std::uint8_t* rewindVideo(VideoStream* stream)
{
    if (stream == nullptr) {
        return nullptr;
    }
    const AVStream& video = *stream->format_->streams[stream->streamIndex_];
    const std::int64_t start = video.start_time != AV_NOPTS_VALUE ? video.start_time : 0;
    if (av_seek_frame(stream->format_.get(), stream->streamIndex_, start, AVSEEK_FLAG_BACKWARD) < 0) {
        return nullptr;
    }
    // The frames the decoder still holds belong to where the file was.
    avcodec_flush_buffers(stream->codec_.get());
    stream->draining_ = false;
    stream->lastDecodeTime_ = stream->clock_();
    return stream->decodeFrame() ? stream->buffer_.get() : nullptr;
}

int videoWidth(const VideoStream* stream) { return stream != nullptr ? stream->width_ : 0; }

int videoHeight(const VideoStream* stream) { return stream != nullptr ? stream->height_ : 0; }

std::uint64_t videoPictureNumber(const VideoStream* stream)
{
    return stream != nullptr ? stream->picturesDecoded_ : 0;
}

// Takes one decoded frame from the decoder, feeding it packets until it gives one, and converts
// it into the picture.
bool VideoStream::decodeFrame()
{
    for (;;) {
        const int received = avcodec_receive_frame(codec_.get(), frame_.get());
        if (received == AVERROR(EAGAIN)) {
            if (!sendNextPacket()) {
                return false;
            }
            continue;
        }
        if (received < 0) {
            return false;  // AVERROR_EOF once every frame is out, or a decoder error
        }
        // The scaler was made for the size and format the stream declared; a frame that differs
        // would be read out of bounds, so it is treated as a decoder error.
        const bool fits = frame_->width == width_ && frame_->height == height_ && frame_->format == decodedFormat_;
        if (fits) {
            sws_scale(scaler_.get(), frame_->data, frame_->linesize, 0, height_, pictureRows_, pictureStrides_);
            ++picturesDecoded_;
        }
        av_frame_unref(frame_.get());
        return fits;
    }
}

// Reads packets until one of the video stream is handed to the decoder; the other streams'
// packets are dropped. At the end of the file the decoder is told so once, which makes it give
// up the frames it still holds back for reordering.
bool VideoStream::sendNextPacket()
{
    for (;;) {
        const int read = av_read_frame(format_.get(), packet_.get());
        if (read == AVERROR_EOF && !draining_) {
            draining_ = true;
            return avcodec_send_packet(codec_.get(), nullptr) >= 0;
        }
        if (read < 0) {
            return false;
        }
        if (packet_->stream_index != streamIndex_) {
            av_packet_unref(packet_.get());
            continue;
        }
        const int sent = avcodec_send_packet(codec_.get(), packet_.get());
        av_packet_unref(packet_.get());
        return sent >= 0;
    }
}

}  // namespace qel
