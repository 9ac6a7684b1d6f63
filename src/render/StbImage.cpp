// StbImage: the one place the stb_image decoder is compiled; everything else includes the
// header for its declarations only. Only its PNG decoder is built: the other decoders of
// stb_image 2.27 (Debian 12's), its JPEG decoder among them, read and write out of bounds on
// broken files (JPEG files go to libjpeg-turbo instead); Debian 13's 2.30 is built the same way.
// Every header stb_image includes comes first, so that the copy below replaces memcpy in the
// decoder's own code only.
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>

namespace {

// stb_image copies zero bytes from a PNG's first image-data chunk into a buffer it has not
// allocated yet when that chunk is empty (a valid PNG): memcpy with a null pointer, undefined
// even for no bytes. The decoder's copies go through this instead.
void* copyBytes(void* to, const void* from, std::size_t count)
{
    return count == 0 ? to : std::memcpy(to, from, count);
}

}  // namespace

#define memcpy copyBytes
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
// stb_image 2.30 (Debian 13) warns where 2.27 (Debian 12) is quiet, about its own code only:
// two overflow checks it defines for the decoders left out here are unused, and GCC 14 cannot
// see that the PNG decoder reads a 16-bit transparent colour only after a tRNS chunk has set
// it. The header's warnings are silenced here, for the decoder alone; ours stay on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#ifndef __clang__  // clang (the fuzz build) has no such warning, and would warn about its name
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb_image.h>
#pragma GCC diagnostic pop
