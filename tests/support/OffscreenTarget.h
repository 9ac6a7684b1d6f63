// OffscreenTarget: a colour (RGBA8) and depth (24-bit) framebuffer that GL tests draw into
// instead of the small hidden test window, at the size a picture needs.
#pragma once

#include "render/GlObject.h"

#include <glm/vec3.hpp>

#include <vector>

namespace qel::test {

// While it lives, the target is bound for drawing and reading and the viewport covers it;
// afterwards the window's framebuffer and viewport are back.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    explicit OffscreenTarget(int size) : OffscreenTarget(size, size) {}
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool isComplete() const;
    // Clears colour (opaque `colour`) and depth.
    void clear(const glm::vec3& colour) const;
    // The RGBA pixels, bottom row first.
    std::vector<unsigned char> pixels() const;

private:
    int width_;
    int height_;
    GlFramebuffer framebuffer_;
    GlRenderbuffer colour_;
    GlRenderbuffer depth_;
};

}  // namespace qel::test
