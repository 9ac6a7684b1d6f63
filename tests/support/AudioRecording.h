// AudioRecording: what OpenAL Soft's wave-file backend wrote while the game or a test played,
// read back as stereo samples, with the measurements the sound tests make on it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qel::test {

// An OpenAL Soft configuration file (alsoft.conf) that sends all output to the WAV file
// `wavPath` instead of a sound card: 44.1 kHz stereo, in real time.
std::string waveWriterConfig(const std::filesystem::path& wavPath);

// Writes such a configuration as `folder`/alsoft.conf, recording into `wavPath`, and returns the
// environment setting ("ALSOFT_CONF=...") that points a game's OpenAL at it.
std::string waveWriterEnvironment(const std::filesystem::path& folder, const std::filesystem::path& wavPath);

class AudioRecording {
public:
    // Times are seconds from the start of the file; a span is [start, start + length).
    static constexpr double kBlock = 0.01;

    // Nothing when the file cannot be read as a stereo recording.
    static std::optional<AudioRecording> load(const std::filesystem::path& wav);

    double seconds() const;
    // The amplitude of the pure tone `hz` in the span, left and right mixed: a sine of
    // amplitude a on both channels measures about a.
    double toneLevel(double hz, double start, double length) const;
    // The root mean square of one channel (0 left, 1 right) in the span.
    double level(int channel, double start, double length) const;
    // How much high-frequency sound (above a few kHz: crackle, bursts, hiss) the span holds:
    // the root mean square of the sample-to-sample change, left and right mixed.
    double brightness(double start, double length) const;
    // The start of every kBlock-long block where the brightness jumps above `threshold` from
    // below it.
    std::vector<double> brightOnsets(double threshold) const;
    // Where the tone `hz` first sounds at or after `from`: the middle of the first 0.1 s span,
    // stepping by kBlock, whose toneLevel exceeds `threshold`. Nothing when it never does.
    std::optional<double> toneOnset(double hz, double threshold, double from) const;

private:
    // The sample range of a span, clipped to the recording.
    std::pair<std::size_t, std::size_t> span(double start, double length) const;

    int rate_ = 0;
    std::vector<float> left_;
    std::vector<float> right_;
};

}  // namespace qel::test
