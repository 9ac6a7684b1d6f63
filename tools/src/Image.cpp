/*
 * Pixels sit in one byte vector, four bytes each in r, g, b, a order, row after row, so pixel (x,
 * y) starts at (y * width + x) * 4. The operations that change the layout or size leave the source
 * untouched and return a new picture. Coordinates are not range-checked, so callers must stay
 * inside the picture.
 */
#include "Image.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace qel::assets {

// Every byte starts at 255, so a new picture is opaque white until painted.
Image::Image(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4, 255)
{
    assert(width > 0 && height > 0);
}

Rgba Image::at(int x, int y) const
{
    const std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba colour)
{
    std::uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

Image Image::flippedVertically() const
{
    Image out(width_, height_);
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&out.rgba_[(height_ - 1 - y) * rowBytes], &rgba_[y * rowBytes], rowBytes);
    }
    return out;
}

Image Image::mirroredHorizontally() const
{
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.set(width_ - 1 - x, y, at(x, y));
        }
    }
    return out;
}

Image Image::halved() const
{
    const int w = std::max(1, width_ / 2);
    const int h = std::max(1, height_ / 2);
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters when a side is 1 pixel: x = 0, dx = 1 would read column 1,
                    // so column 0 counts twice. With an odd width such as 5, w is 2 and column 4
                    // is never read.
                    const int sx = std::min(2 * x + dx, width_ - 1);
                    const int sy = std::min(2 * y + dy, height_ - 1);
                    const std::uint8_t* p = &rgba_[(static_cast<size_t>(sy) * width_ + sx) * 4];
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
            std::uint8_t* q = &out.rgba_[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 4; ++c) {
                // Adding 2 rounds to nearest: a sum of 6 gives 2, and the largest, 1020, gives
                // 255.
                q[c] = static_cast<std::uint8_t>((sum[c] + 2) / 4);
            }
        }
    }
    return out;
}

}  // namespace qel::assets
