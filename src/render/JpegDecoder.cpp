// JpegDecoder: libjpeg-turbo's decompression, with its error exits turned into a failure that
// comes back to the caller instead of ending the process.
#include "render/JpegDecoder.h"

#include <cassert>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace qel {

namespace {

// libjpeg reports errors through this record; error_exit must not return, so it jumps back
// into decodeJpeg. Only plain data lives between the jump's two ends.
struct JumpingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failDecoding(j_common_ptr decoder)
{
    auto* errors = reinterpret_cast<JumpingErrors*>(decoder->err);
    errors->manager.format_message(decoder, errors->message);
    std::longjmp(errors->failed, 1);
}

// Level -1 is a warning about corrupt data, which libjpeg would decode past with guessed
// pixels; it fails the picture instead. Trace messages (levels 0 and up) are not wanted.
void onMessage(j_common_ptr decoder, int level)
{
    if (level < 0) {
        failDecoding(decoder);
    }
}

}  // namespace

DecodedImage decodeJpeg(const unsigned char* data, std::size_t size, int channels, int maxSide)
{
    assert(channels == 3 || channels == 4);
    DecodedImage image;
    jpeg_decompress_struct decoder{};
    JumpingErrors errors{};
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = failDecoding;
    errors.manager.emit_message = onMessage;
    if (setjmp(errors.failed) != 0) {
        jpeg_destroy_decompress(&decoder);
        image.pixels.clear();
        image.failure = errors.message;
        return image;
    }

    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decoder, TRUE);
    if (decoder.image_width > static_cast<unsigned>(maxSide) || decoder.image_height > static_cast<unsigned>(maxSide)) {
        jpeg_destroy_decompress(&decoder);
        image.failure = "too large";
        return image;
    }
    decoder.out_color_space = channels == 4 ? JCS_EXT_RGBA : JCS_EXT_RGB;
    jpeg_start_decompress(&decoder);
    const std::size_t stride = static_cast<std::size_t>(decoder.output_width) * channels;
    image.pixels.resize(stride * decoder.output_height);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = image.pixels.data() + stride * decoder.output_scanline;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    image.width = static_cast<int>(decoder.output_width);
    image.height = static_cast<int>(decoder.output_height);
    jpeg_destroy_decompress(&decoder);
    return image;
}

}  // namespace qel
