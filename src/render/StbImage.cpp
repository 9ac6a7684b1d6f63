// StbImage: the one place the stb_image decoder is compiled; everything else includes the
// header for its declarations only. Only its PNG decoder is built: the other decoders of this
// stb_image version (2.27), its JPEG decoder among them, read and write out of bounds on broken
// files (JPEG files go to libjpeg-turbo instead).
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
