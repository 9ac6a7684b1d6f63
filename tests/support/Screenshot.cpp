#include "support/Screenshot.h"

#include <stb_image.h>

#include <cstdlib>
#include <memory>

namespace qel::test {

std::optional<Screenshot> Screenshot::load(const std::filesystem::path& png)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(png.c_str(), &width, &height, &channels, 3),
                                                      stbi_image_free);
    if (!pixels) {
        return std::nullopt;
    }
    Screenshot shot;
    shot.width_ = width;
    shot.height_ = height;
    shot.rgb_.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 3);
    return shot;
}

glm::ivec3 Screenshot::at(int x, int y) const
{
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

glm::vec3 Screenshot::mean(const Region& region) const
{
    glm::dvec3 sum(0.0);
    long pixels = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            sum += glm::dvec3(at(x, y));
            ++pixels;
        }
    }
    return pixels == 0 ? glm::vec3(0.0f) : glm::vec3(sum / static_cast<double>(pixels));
}

int Screenshot::count(const Region& region, const std::function<bool(glm::ivec3)>& test) const
{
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
    glm::dvec2 sum(0.0);
    long n = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            if (test(at(x, y))) {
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
    const glm::ivec3 d = glm::abs(colour - target);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

}  // namespace qel::test
