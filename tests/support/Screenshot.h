// Screenshot: a picture of the game's window as the X server's window dump (xwd) gives it, or of
// a Wayland desktop as grim gives it, with
// the few measures the end-to-end tests judge it by (mean colour and pixel counts in a region). A pixel or a
// region the picture does not hold (a failed or clipped capture, a window of another size) is
// a test failure naming both sizes, never a read out of bounds.
#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel::test {

// A rectangle of pixels, x and y from the top-left corner, the far edges excluded.
struct Region {
    int left, top, right, bottom;
};

class Screenshot {
public:
    // The picture in an X window dump (what `xwd` writes: true colour, 24 or 32 bits a pixel,
    // either byte order); nothing when the data is not such a dump or is cut short.
    static std::optional<Screenshot> fromXwd(const std::string& dump);
    // The picture in a binary PPM file (P6, 8 bits a channel: what `grim -t ppm` writes of a
    // Wayland desktop); nothing when the data is not one or is cut short.
    static std::optional<Screenshot> fromPpm(const std::string& file);
    // Writes the picture as a PNG file, for a person to look at.
    bool savePng(const std::filesystem::path& png) const;

    int width() const { return width_; }
    int height() const { return height_; }
    Region whole() const { return {0, 0, width_, height_}; }
    // True when the region lies within the picture; otherwise records a test failure saying so.
    bool holds(const Region& region) const;
    // RGB in 0..255 of the pixel at (x, y) from the top-left corner; black, after a test
    // failure, for a pixel outside the picture.
    glm::ivec3 at(int x, int y) const;
    // The measures below look at a region the picture must hold: one it does not is a test
    // failure, and they measure nothing then (0, or nothing for the centroid).
    // Mean RGB over the region.
    glm::vec3 mean(const Region& region) const;
    // Pixels in the region whose colour passes the test.
    int count(const Region& region, const std::function<bool(glm::ivec3)>& test) const;
    // Mean position of the pixels in the region whose colour passes the test; nothing when none
    // does.
    std::optional<glm::vec2> centroid(const Region& region, const std::function<bool(glm::ivec3)>& test) const;
    // Pixels whose colour differs from the other picture's by more than `tolerance` in a channel;
    // both pictures must hold the region.
    int differingPixels(const Screenshot& other, const Region& region, int tolerance) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> rgb_;
};

// True when every channel of `colour` lies within `tolerance` of `target`.
bool near(glm::ivec3 colour, glm::ivec3 target, int tolerance);

}  // namespace qel::test
