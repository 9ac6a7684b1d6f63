// DdsWriter: builds DDS files in memory, so texture tests and the test scene need no art.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace qel::test {

// The 4-byte magic and the 124-byte header with the fields the game reads.
std::string ddsHeader(const std::string& fourCc, std::uint32_t width, std::uint32_t height,
                      std::uint32_t linearSize);

// A complete DXT1 or DXT5 file of the picture `pixel(x, y)` (x right, y down from the top row,
// components 0..1), compressed block by block with stb_dxt. Only the top level is stored.
std::string makeDds(const std::string& fourCc, int width, int height,
                    const std::function<glm::vec4(int x, int y)>& pixel);

}  // namespace qel::test
