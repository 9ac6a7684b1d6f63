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

}
