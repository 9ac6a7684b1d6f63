// SoundData: a sound file decoded into 16-bit samples, ready for an OpenAL buffer, and its
// reader. The reader takes whatever libsndfile decodes (WAV, Ogg Vorbis, ...) and checks
// what comes out of the file before anything is kept. No OpenAL here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qel {

struct SoundData {
    // The longest sound kept: a file claiming more is refused rather than read into memory.
    static constexpr int kMaxSeconds = 60;
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    std::vector<std::int16_t> samples;  // interleaved when there are two channels
    int channels = 0;                   // 1 or 2
    int sampleRate = 0;                 // frames a second
};

// Decodes the whole file. A file that cannot be opened or decoded, has no samples, more than
// two channels, a sample rate outside [kMinSampleRate, kMaxSampleRate] or more than
// kMaxSeconds of sound gives nothing, and `error` says why.
std::optional<SoundData> readSoundFile(const std::string& path, std::string& error);

}  // namespace qel
