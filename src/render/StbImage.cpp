// StbImage: the one place the stb_image decoder is compiled; everything else includes the
// header for its declarations only. Only its PNG decoder is built: the other decoders of this
// stb_image version (2.27), its JPEG decoder among them, read and write out of bounds on broken
// files (JPEG files go to libjpeg-turbo instead).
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
#include <stb_image.h>
