// Image: an 8-bit RGBA picture held in memory, top row first, the working format of every
// texture generator before it is written as DDS, PNG, JPEG or a video frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qel::assets {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Image {
public:
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& bytes() const { return rgba_; }
    std::vector<std::uint8_t>& bytes() { return rgba_; }

    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba colour);

    // Copies with the rows (or the columns) in reverse order: the flips that make a picture
    // appear the right way round under the texture coordinates that show it.
    Image flippedVertically() const;
    Image mirroredHorizontally() const;
    // Half the size in each direction (at least 1), each pixel the mean of a 2×2 box.
    Image halved() const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

// A float grid of heights, row-major with the top row first: the source of normal maps.
struct HeightField {
    int width;
    int height;
    std::vector<float> values;

    float at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

}  // namespace qel::assets
