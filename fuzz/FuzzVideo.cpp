// Fuzz target: opening the billboard video and decoding its first pictures. A clock that jumps
// a second per call makes every call decode; each picture handed out holds width * height BGR
// pixels.
#include "FuzzFile.h"
#include "effects/VideoStream.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdlib>

namespace {

constexpr int kPictures = 8;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qel::fuzz::FuzzFile file("assets/textures/video.mp4");
    std::int64_t now = 0;
    std::unique_ptr<qel::VideoStream> stream =
        qel::openVideo(file.write(data, size), AV_PIX_FMT_BGR24, [&now] { return now += 1000; });
    if (!stream) {
        return 0;
    }
    const std::size_t bytes =
        3 * static_cast<std::size_t>(qel::videoWidth(stream.get())) * qel::videoHeight(stream.get());
    if (bytes == 0) {
        std::abort();
    }
    for (int i = 0; i < kPictures; ++i) {
        const std::uint8_t* picture = qel::nextVideoFrame(stream.get());
        if (picture != nullptr) {
            volatile std::uint8_t last = picture[bytes - 1];
            (void)last;
        }
    }
    return 0;
}
