// StbImage: the one place the stb_image decoder is compiled; everything else includes the
// header for its declarations only.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
