// StbImage: the one place the stb_image decoder is compiled; everything else includes the
// header for its declarations only. The game's images are PNG and JPEG files, and only those
// two decoders are built: the others of this stb_image version (2.27) write out of bounds on
// broken files, and none of them has a file of the game to read.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
