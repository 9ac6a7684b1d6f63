// PngEncoder: turns RGBA pixels into the bytes of a PNG file, without GL and without touching
// the disk. stb_image_write is compiled into this encoder alone, its functions and flags kept
// private (static), so no other part of the program can change how it encodes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qel {

// The PNG file, top row first, of `rgba` as GL reads a frame back (width * height * 4 bytes,
// bottom row first): the encoder turns it as it writes, without a copy. Nothing when the
// encoder fails (it cannot get the memory it needs). Safe to call from any thread.
std::optional<std::string> encodeGlRowsPng(const std::vector<unsigned char>& rgba, int width, int height);

}  // namespace qel
