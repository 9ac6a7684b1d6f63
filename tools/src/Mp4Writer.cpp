/*
 * Pictures pass from RGBA through a colour converter into one reused YUV frame, then through the
 * encoder, whose packets go to the MP4 muxer. The constructor sets up this whole chain and writes
 * the header, so frames can be added at once. Finishing drains the encoder before the trailer is
 * written, and no frame may follow it.
 */
#include "Mp4Writer.h"

#include "FileOutput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <filesystem>

namespace qel::assets {

void Mp4Writer::FormatDeleter::operator()(AVFormatContext* c) const
{
    // avformat_free_context does not close the output file, so that has to happen first, while the
    // context still exists.
    if (c->pb != nullptr) {
        avio_closep(&c->pb);
    }
    avformat_free_context(c);
}
void Mp4Writer::CodecDeleter::operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
void Mp4Writer::FrameDeleter::operator()(AVFrame* f) const { av_frame_free(&f); }
void Mp4Writer::PacketDeleter::operator()(AVPacket* p) const { av_packet_free(&p); }
void Mp4Writer::ScalerDeleter::operator()(SwsContext* s) const { sws_freeContext(s); }

Mp4Writer::Mp4Writer(const std::string& path, int width, int height, int framesPerSecond) : path_(path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The encoder's statistics are noise in a build log; errors still show.
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()) < 0) {
        fail("cannot set up the MP4 muxer for " + path);
    }
    format_.reset(format);
    format_->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
    if (encoder == nullptr) {
        fail("FFmpeg has no libx264 encoder");
    }
    codec_.reset(avcodec_alloc_context3(encoder));
    codec_->width = width;
    codec_->height = height;
    // This format stores colour at half resolution both ways, so libx264 needs an even width and
    // height.
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    codec_->time_base = AVRational{1, framesPerSecond};
    codec_->framerate = AVRational{framesPerSecond, 1};
    // At most two seconds between keyframes, for example 60 frames at 30 per second, which bounds
    // how far a seek has to decode.
    codec_->gop_size = framesPerSecond * 2;
    codec_->thread_count = 1;
    codec_->flags |= AV_CODEC_FLAG_BITEXACT;
    // MP4 keeps the codec's parameter sets in the file header rather than in the stream. The flag
    // must be set before the encoder is opened, since that is when they are generated.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) {
        codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    av_opt_set(codec_->priv_data, "preset", "veryfast", 0);
    av_opt_set(codec_->priv_data, "crf", "22", 0);
    if (avcodec_open2(codec_.get(), encoder, nullptr) < 0) {
        fail("cannot open the H.264 encoder");
    }

    stream_ = avformat_new_stream(format_.get(), nullptr);
    stream_->time_base = codec_->time_base;
    stream_->avg_frame_rate = codec_->framerate;
    // Copied after opening the encoder, so that the parameter sets it produced reach the muxer.
    avcodec_parameters_from_context(stream_->codecpar, codec_.get());
    if (avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
        fail("cannot open " + path);
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "fflags", "+bitexact", 0);
    const int written = avformat_write_header(format_.get(), &options);
    // The muxer leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (written < 0) {
        fail("cannot write the MP4 header of " + path);
    }

    frame_.reset(av_frame_alloc());
    frame_->format = codec_->pix_fmt;
    frame_->width = width;
    frame_->height = height;
    if (av_frame_get_buffer(frame_.get(), 0) < 0) {
        fail("cannot allocate a video frame");
    }
    packet_.reset(av_packet_alloc());
    // Source and target sizes are equal: only the pixel format changes. Pictures passed in later
    // must have this same size.
    scaler_.reset(sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                 SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr));
    if (!frame_ || !packet_ || !scaler_) {
        fail("cannot set up the video frame conversion");
    }
}

Mp4Writer::~Mp4Writer()
{
    if (!finished_) {
        finish();
    }
}

void Mp4Writer::addFrame(const Image& picture)
{
    // The encoder may still hold a reference to the previous picture's buffer. This gives the
    // frame a buffer of its own in that case, so queued pictures are not overwritten.
    if (av_frame_make_writable(frame_.get()) < 0) {
        fail("cannot write into the video frame");
    }
    const std::uint8_t* planes[1] = {picture.bytes().data()};
    const int strides[1] = {picture.width() * 4};
    sws_scale(scaler_.get(), planes, strides, 0, picture.height(), frame_->data, frame_->linesize);
    // Timestamps count frames in the codec's time base: at 25 per second, frame 50 is shown at 2
    // s.
    frame_->pts = nextPts_++;
    encode(frame_.get());
}

void Mp4Writer::finish()
{
    // Set before the work starts, so the destructor does not finish the file a second time.
    finished_ = true;
    // A null frame tells the encoder that the input has ended and makes it release the pictures it
    // held back.
    encode(nullptr);
    if (av_write_trailer(format_.get()) < 0) {
        fail("cannot finish " + path_);
    }
}

void Mp4Writer::encode(AVFrame* frame)
{
    if (avcodec_send_frame(codec_.get(), frame) < 0) {
        fail("the H.264 encoder refused a frame");
    }
    for (;;) {
        const int received = avcodec_receive_packet(codec_.get(), packet_.get());
        // EAGAIN means the encoder wants another picture first; EOF means it is fully drained.
        // Neither is an error, and one picture may yield no packet or several.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            return;
        }
        if (received < 0) {
            fail("the H.264 encoder failed");
        }
        // Writing the header may have changed the stream's time base. With 1/25 in the codec and
        // 1/12800 in the stream, timestamp 3 becomes 1536.
        av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        // The muxer takes over the packet's data and leaves it blank, ready for the next round.
        if (av_interleaved_write_frame(format_.get(), packet_.get()) < 0) {
            fail("cannot write a video packet");
        }
    }
}

}  // namespace qel::assets
