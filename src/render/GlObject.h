// GlObject: move-only owner of one GL object name (buffer, vertex array, texture, framebuffer,
// renderbuffer), deleted exactly once when its owner goes. An empty owner (name 0) deletes
// nothing.
#pragma once

#include "util/OwnedName.h"

#include <GL/glew.h>

namespace qel {

// Create and Delete are the glGen* / glDelete* pair of one kind of GL object. GLEW's entry
// points are variables, so they are called through small functions resolved at call time.
template <void (*Create)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
using GlObject = OwnedName<Create, Delete>;

namespace gl_detail {
inline void genBuffers(GLsizei n, GLuint* ids) { glGenBuffers(n, ids); }
inline void deleteBuffers(GLsizei n, const GLuint* ids) { glDeleteBuffers(n, ids); }
inline void genVertexArrays(GLsizei n, GLuint* ids) { glGenVertexArrays(n, ids); }
inline void deleteVertexArrays(GLsizei n, const GLuint* ids) { glDeleteVertexArrays(n, ids); }
inline void genTextures(GLsizei n, GLuint* ids) { glGenTextures(n, ids); }
inline void deleteTextures(GLsizei n, const GLuint* ids) { glDeleteTextures(n, ids); }
inline void genFramebuffers(GLsizei n, GLuint* ids) { glGenFramebuffers(n, ids); }
inline void deleteFramebuffers(GLsizei n, const GLuint* ids) { glDeleteFramebuffers(n, ids); }
inline void genRenderbuffers(GLsizei n, GLuint* ids) { glGenRenderbuffers(n, ids); }
inline void deleteRenderbuffers(GLsizei n, const GLuint* ids) { glDeleteRenderbuffers(n, ids); }
}  // namespace gl_detail

using GlBuffer = GlObject<gl_detail::genBuffers, gl_detail::deleteBuffers>;
using GlVertexArray = GlObject<gl_detail::genVertexArrays, gl_detail::deleteVertexArrays>;
using GlTexture = GlObject<gl_detail::genTextures, gl_detail::deleteTextures>;
using GlFramebuffer = GlObject<gl_detail::genFramebuffers, gl_detail::deleteFramebuffers>;
using GlRenderbuffer = GlObject<gl_detail::genRenderbuffers, gl_detail::deleteRenderbuffers>;

}  // namespace qel
