// GlObject: move-only owner of one GL object name (buffer, vertex array, texture), deleted
// exactly once when its owner goes. An empty owner (name 0) deletes nothing.
#pragma once

#include <GL/glew.h>

#include <utility>

namespace qel {

// Create and Delete are the glGen* / glDelete* pair of one kind of GL object. GLEW's entry
// points are variables, so they are called through small functions resolved at call time.
template <void (*Create)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class GlObject {
public:
    GlObject() = default;
    ~GlObject() { reset(); }

    GlObject(GlObject&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept
    {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    // A fresh GL name of this kind; needs a current context.
    static GlObject generate()
    {
        GlObject object;
        Create(1, &object.id_);
        return object;
    }

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

    // Deletes the object now (if any); the owner is empty afterwards.
    void reset()
    {
        if (id_ != 0) {
            Delete(1, &id_);
            id_ = 0;
        }
    }

private:
    GLuint id_ = 0;
};

namespace gl_detail {
inline void genBuffers(GLsizei n, GLuint* ids) { glGenBuffers(n, ids); }
inline void deleteBuffers(GLsizei n, const GLuint* ids) { glDeleteBuffers(n, ids); }
inline void genVertexArrays(GLsizei n, GLuint* ids) { glGenVertexArrays(n, ids); }
inline void deleteVertexArrays(GLsizei n, const GLuint* ids) { glDeleteVertexArrays(n, ids); }
inline void genTextures(GLsizei n, GLuint* ids) { glGenTextures(n, ids); }
inline void deleteTextures(GLsizei n, const GLuint* ids) { glDeleteTextures(n, ids); }
}  // namespace gl_detail

using GlBuffer = GlObject<gl_detail::genBuffers, gl_detail::deleteBuffers>;
using GlVertexArray = GlObject<gl_detail::genVertexArrays, gl_detail::deleteVertexArrays>;
using GlTexture = GlObject<gl_detail::genTextures, gl_detail::deleteTextures>;

}  // namespace qel
