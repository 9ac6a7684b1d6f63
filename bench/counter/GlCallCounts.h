// GlCallCounts: what the preloaded GL call counter (libqel-gl-counter.so) has seen, and the C
// functions through which a benchmark program it is preloaded into reads and resets it. The
// program finds them with dlsym, so it also runs, without counts, when nothing is preloaded.
#pragma once

#include <cstdint>

extern "C" {

// Totals since the last reset. Calls the counter makes itself (its occlusion queries) are not
// counted.
struct QelGlCounts {
    std::uint64_t calls;           // every GL call of the program
    std::uint64_t draws;           // glDraw* calls
    std::uint64_t dispatches;      // glDispatchCompute*
    std::uint64_t stateQueries;    // glGet*, glIs*: each a round trip to a threaded driver
    std::uint64_t mapsAndReads;    // buffer maps and reads of buffers or pixels back to the CPU
    std::uint64_t textureUploads;  // glTexImage*, glTexSubImage*, glCompressedTex*Image*
    std::uint64_t bytesUploaded;   // client memory handed to buffers and textures
};

// Samples that passed the depth test in draws made with one program and one vertex array.
struct QelGlSamples {
    std::uint32_t program;
    std::uint32_t vertexArray;
    std::uint64_t samples;
};

// The kinds of GL object whose names the counter tallies, in the order of QelGlObjects' arrays.
enum QelGlObjectKind : int {
    QEL_GL_TEXTURES,
    QEL_GL_BUFFERS,
    QEL_GL_VERTEX_ARRAYS,
    QEL_GL_FRAMEBUFFERS,
    QEL_GL_RENDERBUFFERS,
    QEL_GL_PROGRAMS,
    QEL_GL_SHADERS,
    QEL_GL_QUERIES,
    QEL_GL_SYNCS,
    QEL_GL_OBJECT_KINDS
};

// Names of the kinds for reports, in QelGlObjectKind order.
inline constexpr const char* kQelGlObjectKindNames[QEL_GL_OBJECT_KINDS] = {
    "textures", "buffers", "vertex arrays", "framebuffers", "renderbuffers",
    "programs", "shaders", "queries", "syncs",
};

// GL object names the program has created and deleted since it started, by kind: names a
// glGen*, glCreateProgram, glCreateShader or glFenceSync call handed out, and names of those a
// glDelete* call then deleted (deleting 0 or a name not alive counts nothing). What is alive is
// created - deleted. The reset leaves these alone; the counter's own query is not among them.
struct QelGlObjects {
    std::uint64_t created[QEL_GL_OBJECT_KINDS];
    std::uint64_t deleted[QEL_GL_OBJECT_KINDS];
};

// Zeroes the totals and the samples.
using QelGlCounterReset = void (*)();
// Copies the totals.
using QelGlCounterRead = void (*)(QelGlCounts* counts);
// While on, every draw is wrapped in a GL_SAMPLES_PASSED query whose result is waited for:
// exact, and slow, so only for frames that are counted, never for frames that are timed.
using QelGlCounterSampleDraws = void (*)(int on);
// Copies up to `capacity` records of samples, one per program and vertex array drawn with
// since the reset, in the order first drawn; returns how many there are.
using QelGlCounterReadSamples = std::uint32_t (*)(QelGlSamples* records, std::uint32_t capacity);
// Copies the object tallies.
using QelGlCounterReadObjects = void (*)(QelGlObjects* objects);

}
