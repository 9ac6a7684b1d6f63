// Fuzz target: image decoding as the tunnel texture (RGBA) and the sky-box faces (RGB) use it.
// A decoded picture holds exactly width * height * channels readable bytes.
#include "FuzzFile.h"
#include "render/DecodedImage.h"

#include <cstdlib>

namespace {

// The game passes the GL limit (16384 here); a smaller one keeps each input's memory within
// what the fuzzer allows, while every decoder path stays reachable.
constexpr int kMaxSide = 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qel::fuzz::FuzzFile file("assets/textures/image");
    const std::string& path = file.write(data, size);
    for (int channels : {4, 3}) {
        const qel::DecodedImage image = qel::decodeImageFile(path, channels, kMaxSide);
        if (image.pixels.empty()) {
            continue;
        }
        if (image.width < 1 || image.height < 1 || image.width > kMaxSide || image.height > kMaxSide) {
            std::abort();
        }
        const std::size_t bytes = static_cast<std::size_t>(image.width) * image.height * channels;
        volatile unsigned char last = image.pixels.at(bytes - 1);
        (void)last;
    }
    return 0;
}
