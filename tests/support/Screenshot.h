// Screenshot: a picture of the game's window read back from a PNG file, with the few measures
// the end-to-end tests judge it by (mean colour and pixel counts in a region).
#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace qel::test {

// A rectangle of pixels, x and y from the top-left corner, the far edges excluded.
struct Region {
    int left, top, right, bottom;
};

class Screenshot {
public:
    // Nothing when the file cannot be read as an image.
    static std::optional<Screenshot> load(const std::filesystem::path& png);

    int width() const { return width_; }
    int height() const { return height_; }
    Region whole() const { return {0, 0, width_, height_}; }
    // RGB in 0..255 of the pixel at (x, y) from the top-left corner.
    glm::ivec3 at(int x, int y) const;
    // Mean RGB over the region.
    glm::vec3 mean(const Region& region) const;
    // Pixels in the region whose colour passes the test.
    int count(const Region& region, const std::function<bool(glm::ivec3)>& test) const;
    // Mean position of the pixels in the region whose colour passes the test; nothing when none
    // does.
    std::optional<glm::vec2> centroid(const Region& region, const std::function<bool(glm::ivec3)>& test) const;
    // Pixels whose colour differs from the other picture's by more than `tolerance` in a channel.
    int differingPixels(const Screenshot& other, const Region& region, int tolerance) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> rgb_;
};

// True when every channel of `colour` lies within `tolerance` of `target`.
bool near(glm::ivec3 colour, glm::ivec3 target, int tolerance);

}  // namespace qel::test
