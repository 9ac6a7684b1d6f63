/*
 * Gives a test renderbuffers of its own to draw into; the check, the clear and the read-back name
 * no framebuffer of their own, so they rely on the binding the constructor leaves in place.
 */
#include "support/OffscreenTarget.h"

#include "support/GlContext.h"

namespace qel::test {

namespace {

void allocate(const GlRenderbuffer& buffer, GLenum format, int width, int height)
{
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.id());
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(width),
      height_(height),
      framebuffer_(GlFramebuffer::generate()),
      colour_(GlRenderbuffer::generate()),
      depth_(GlRenderbuffer::generate())
{
    allocate(colour_, GL_RGBA8, width, height);
    allocate(depth_, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
    glViewport(0, 0, width, height);
}

OffscreenTarget::~OffscreenTarget()
{
    // Goes back to the window's fixed defaults, not to the state found at construction: once an
    // inner target ends, an outer one is no longer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kGlWindowSize, kGlWindowSize);
}

bool OffscreenTarget::isComplete() const
{
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void OffscreenTarget::clear(const glm::vec3& colour) const
{
    glClearColor(colour.r, colour.g, colour.b, 1.0f);
    // glClear obeys the depth mask and scissor box: with depth writes off, the old depths stay.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<unsigned char> OffscreenTarget::pixels() const
{
    // Four bytes a pixel: a 4 x 2 target gives 32.
    return readPixels(0, 0, width_, height_);
}

}  // namespace qel::test
