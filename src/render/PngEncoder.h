// PngEncoder: turns RGBA pixels into the bytes of a PNG file, without GL and without touching
// the disk. stb_image_write is compiled into this encoder alone, its functions and flags kept
// private (static), so no other part of the program can change how it encodes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qel {

// The PNG file of `rgba` (width * height * 4 bytes, top row first); nothing when the encoder
// fails (it cannot get the memory it needs). Safe to call from any thread.
std::optional<std::string> encodeRgbaPng(const std::vector<unsigned char>& rgba, int width, int height);

}  // namespace qel
