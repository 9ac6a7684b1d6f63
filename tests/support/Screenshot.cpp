/*
 * Turns the bytes of an X window dump or a binary PPM into one common form, three bytes a pixel in
 * rows from the top down without padding, and measures regions of it. Both readers check the
 * stated sizes against the data before they copy, and return nothing rather than part of a
 * picture. The measures ask holds() about their region first and then read through at(), so a
 * region that does not fit becomes a recorded GoogleTest failure and a neutral result, and the
 * test runs on.
 */
#include "support/Screenshot.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cctype>
#include <cstdint>

namespace qel::test {

namespace {

// The fixed part of an X window dump's header: 25 unsigned 32-bit fields, most significant
// byte first, followed by the window's name and the colour map.
enum XwdField {
    // The order is the dump's own: an enumerator's value is its field's index, so kBytesPerLine
    // (12) is read from byte 48. Moving or inserting a name shifts those after it.
    kHeaderSize, kFileVersion, kPixmapFormat, kPixmapDepth, kPixmapWidth, kPixmapHeight, kXOffset, kByteOrder,
    kBitmapUnit, kBitmapBitOrder, kBitmapPad, kBitsPerPixel, kBytesPerLine, kVisualClass, kRedMask, kGreenMask,
    kBlueMask, kBitsPerRgb, kColormapEntries, kColourCount, kXwdFields = 25
};
constexpr std::uint32_t kXwdVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::size_t kXwdColourBytes = 12;

// The bytes 0, 0, 3, 32 give 3 * 256 + 32 = 800, whatever the byte order of the machine running
// the test.
std::uint32_t bigEndian(const unsigned char* bytes)
{
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The 0..255 value of the channel that `mask` selects in `pixel`.
int channel(std::uint32_t pixel, std::uint32_t mask)
{
    // Without a set bit the loop below would find nothing to stop at.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    // The mask's bits must be adjacent, as the shifted mask serves as the channel's largest value.
    // For the mask 0xF800 the shift is 11 and the maximum 31, so a raw 16 becomes 16 * 255 / 31 =
    // 131.
    const std::uint32_t maximum = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255u / maximum);
}

}  // namespace

std::optional<Screenshot> Screenshot::fromXwd(const std::string& dump)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(dump.data());
    if (dump.size() < kXwdFields * 4) {
        return std::nullopt;
    }
    std::uint32_t header[kXwdFields];
    for (int field = 0; field < kXwdFields; ++field) {
        header[field] = bigEndian(bytes + field * 4);
    }
    const std::uint32_t bitsPerPixel = header[kBitsPerPixel];
    const std::uint32_t width = header[kPixmapWidth];
    const std::uint32_t height = header[kPixmapHeight];
    // Held in 64 bits so that the products with the height and the width below cannot wrap.
    const std::uint64_t lineBytes = header[kBytesPerLine];
    // A line may be longer than its pixels, because of padding, but not shorter: 800 pixels of 32
    // bits need at least 3200 bytes.
    if (header[kFileVersion] != kXwdVersion || header[kPixmapFormat] != kZPixmap ||
        (bitsPerPixel != 24 && bitsPerPixel != 32) || width == 0 || height == 0 || width > 16384 ||
        height > 16384 || lineBytes < std::uint64_t{width} * bitsPerPixel / 8) {
        return std::nullopt;
    }
    // The header size counts the window's name too, so the colour map starts right there and the
    // pixels follow it: a header of 107 bytes and 256 colours put them at 107 + 256 * 12 = 3179.
    const std::uint64_t pixelsStart = std::uint64_t{header[kHeaderSize]} + std::uint64_t{header[kColourCount]} * kXwdColourBytes;
    if (pixelsStart + lineBytes * height > dump.size()) {
        return std::nullopt;
    }
    const bool mostSignificantFirst = header[kByteOrder] != 0;
    const std::uint32_t pixelBytes = bitsPerPixel / 8;
    Screenshot shot;
    shot.width_ = static_cast<int>(width);
    shot.height_ = static_cast<int>(height);
    shot.rgb_.resize(std::size_t{width} * height * 3);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Steps by the dump's line length, not by width * pixelBytes, which skips the padding at
        // the end of a line.
        const unsigned char* row = bytes + pixelsStart + lineBytes * y;
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = row + std::size_t{x} * pixelBytes;
            std::uint32_t pixel = 0;
            for (std::uint32_t b = 0; b < pixelBytes; ++b) {
                // For a 32-bit pixel the shifts run 24, 16, 8, 0 when the most significant byte
                // comes first, and 0, 8, 16, 24 otherwise.
                const std::uint32_t shift = mostSignificantFirst ? (pixelBytes - 1 - b) * 8 : b * 8;
                pixel |= std::uint32_t{p[b]} << shift;
            }
            unsigned char* out = &shot.rgb_[(std::size_t{y} * width + x) * 3];
            out[0] = static_cast<unsigned char>(channel(pixel, header[kRedMask]));
            out[1] = static_cast<unsigned char>(channel(pixel, header[kGreenMask]));
            out[2] = static_cast<unsigned char>(channel(pixel, header[kBlueMask]));
        }
    }
    return shot;
}

std::optional<Screenshot> Screenshot::fromPpm(const std::string& file)
{
    // The header: "P6", width, height and the largest value, each after white space, then one
    // white-space byte before the pixels.
    std::size_t at = 2;
    // Each call moves `at` past one number, and gives -1 where no digit stands. Stopping after six
    // digits keeps the value from overflowing.
    auto number = [&file, &at]() -> long {
        while (at < file.size() && std::isspace(static_cast<unsigned char>(file[at]))) {
            ++at;
        }
        long value = 0;
        const std::size_t start = at;
        while (at < file.size() && std::isdigit(static_cast<unsigned char>(file[at])) && at - start < 6) {
            value = value * 10 + (file[at++] - '0');
        }
        return at == start ? -1 : value;
    };
    if (file.compare(0, 2, "P6") != 0) {
        return std::nullopt;
    }
    // Three separate statements, because the calls share `at` and must run in the header's order.
    const long width = number();
    const long height = number();
    const long maximum = number();
    // `at` must still point at a byte, the white space before the pixels; this also keeps the
    // subtraction below from wrapping under zero.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || maximum != 255 || at >= file.size()) {
        return std::nullopt;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    if (file.size() - (at + 1) < pixels) {
        return std::nullopt;
    }
    Screenshot shot;
    shot.width_ = static_cast<int>(width);
    shot.height_ = static_cast<int>(height);
    shot.rgb_.assign(file.begin() + static_cast<std::ptrdiff_t>(at + 1),
                     file.begin() + static_cast<std::ptrdiff_t>(at + 1 + pixels));
    return shot;
}

bool Screenshot::savePng(const std::filesystem::path& png) const
{
    // The last argument is the bytes from one row to the next, here without padding.
    return !rgb_.empty() && stbi_write_png(png.c_str(), width_, height_, 3, rgb_.data(), width_ * 3) != 0;
}

bool Screenshot::holds(const Region& region) const
{
    // The far edges are excluded, so `right` may equal the width; an empty region passes as well.
    const bool inside = region.left >= 0 && region.top >= 0 && region.left <= region.right &&
                        region.top <= region.bottom && region.right <= width_ && region.bottom <= height_;
    if (!inside) {
        ADD_FAILURE() << "a " << width_ << " x " << height_ << " picture does not hold the region from ("
                      << region.left << ", " << region.top << ") to (" << region.right << ", " << region.bottom
                      << ")";
    }
    return inside;
}

glm::ivec3 Screenshot::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        ADD_FAILURE() << "a " << width_ << " x " << height_ << " picture has no pixel (" << x << ", " << y << ")";
        return glm::ivec3(0);
    }
    // In a picture 800 wide, the pixel (10, 2) starts at (2 * 800 + 10) * 3 = 4830.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

glm::vec3 Screenshot::mean(const Region& region) const
{
    if (!holds(region)) {
        return glm::vec3(0.0f);
    }
    glm::dvec3 sum(0.0);
    long pixels = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            sum += glm::dvec3(at(x, y));
            ++pixels;
        }
    }
    // An empty region passes holds(), so the division by zero is avoided here.
    return pixels == 0 ? glm::vec3(0.0f) : glm::vec3(sum / static_cast<double>(pixels));
}

int Screenshot::count(const Region& region, const std::function<bool(glm::ivec3)>& test) const
{
    if (!holds(region)) {
        return 0;
    }
    int n = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            n += test(at(x, y)) ? 1 : 0;
        }
    }
    return n;
}

std::optional<glm::vec2> Screenshot::centroid(const Region& region, const std::function<bool(glm::ivec3)>& test) const
{
    if (!holds(region)) {
        return std::nullopt;
    }
    glm::dvec2 sum(0.0);
    long n = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            if (test(at(x, y))) {
                // Sums pixel indices, not pixel centres: matches at x = 10 and x = 13 give 11.5.
                sum += glm::dvec2(x, y);
                ++n;
            }
        }
    }
    if (n == 0) {
        return std::nullopt;
    }
    return glm::vec2(sum / static_cast<double>(n));
}

int Screenshot::differingPixels(const Screenshot& other, const Region& region, int tolerance) const
{
    // A 0 from here looks like two equal pictures; the failure that holds() records tells them
    // apart.
    if (!holds(region) || !other.holds(region)) {
        return 0;
    }
    int n = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            n += near(at(x, y), other.at(x, y), tolerance) ? 0 : 1;
        }
    }
    return n;
}

bool near(glm::ivec3 colour, glm::ivec3 target, int tolerance)
{
    // The channels are signed, so a difference may go below zero before abs. With a tolerance of
    // 30, a target of 93 accepts 63 to 123, both included.
    const glm::ivec3 d = glm::abs(colour - target);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

}  // namespace qel::test
