// DdsWriter: encodes a picture as a DXT-compressed DDS file with its full mip chain.
// The header carries the fields every DDS reader needs (size, linear size of the top level,
// mip count, four-character code, texture caps); the blocks come from stb_dxt.
#pragma once

#include "Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qel::assets {

enum class DxtFormat { Dxt1, Dxt3, Dxt5 };

// The whole file: "DDS ", the 124-byte header, then every mip level from the top down to
// 1×1. Width and height must be powers of two.
std::vector<std::uint8_t> encodeDds(const Image& top, DxtFormat format);

}  // namespace qel::assets
