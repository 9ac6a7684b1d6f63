/*
 * Makes OpenAL Soft write its output to a WAV file and measures the stereo samples read back from
 * it. The configuration has to be in place before the game starts, and load() comes after the
 * recording is written. load() splits the interleaved frames into two channels of equal length,
 * and the measurements turn seconds into sample ranges through span(). The two onset searches
 * slide those measurements along the recording in steps of kBlock.
 */
#include "support/AudioRecording.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

namespace qel::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// unique_ptr calls its deleter only for a non-null handle, so a failed sf_open closes nothing.
struct CloseSoundFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

std::string waveWriterConfig(const std::filesystem::path& wavPath)
{
    return "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
           "[wave]\nfile = " + wavPath.string() + "\n";
}

std::string waveWriterEnvironment(const std::filesystem::path& folder, const std::filesystem::path& wavPath)
{
    const std::filesystem::path config = folder / "alsoft.conf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(config) << waveWriterConfig(wavPath);
    return "ALSOFT_CONF=" + config.string();
}

std::optional<AudioRecording> AudioRecording::load(const std::filesystem::path& wav)
{
    SF_INFO info{};
    std::unique_ptr<SNDFILE, CloseSoundFile> file(sf_open(wav.c_str(), SFM_READ, &info));
    if (!file || info.channels != 2 || info.samplerate <= 0) {
        return std::nullopt;
    }
    std::vector<float> frames(static_cast<std::size_t>(info.frames) * 2);
    // Fewer frames may arrive than the header announced; the buffer shrinks to those actually
    // read, so no zeros are measured as silence.
    frames.resize(static_cast<std::size_t>(sf_readf_float(file.get(), frames.data(), info.frames)) * 2);
    AudioRecording recording;
    recording.rate_ = info.samplerate;
    for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
        recording.left_.push_back(frames[i]);
        recording.right_.push_back(frames[i + 1]);
    }
    return recording;
}

double AudioRecording::seconds() const
{
    return static_cast<double>(left_.size()) / rate_;
}

std::pair<std::size_t, std::size_t> AudioRecording::span(double start, double length) const
{
    // Times before the start become sample 0 and times past the end become the sample count, so a
    // span is cut short rather than shifted.
    auto at = [this](double t) {
        return std::min(left_.size(), static_cast<std::size_t>(std::max(0.0, t) * rate_));
    };
    return {at(start), at(start + length)};
}

double AudioRecording::toneLevel(double hz, double start, double length) const
{
    const auto [first, last] = span(start, length);
    if (last <= first) {
        return 0.0;
    }
    // Goertzel's filter at exactly `hz`, over a Hann window.
    const double w = 2.0 * kPi * hz / rate_;
    const double coefficient = 2.0 * std::cos(w);
    const double n = static_cast<double>(last - first);
    double s1 = 0.0, s2 = 0.0, windowSum = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        // The window fades to zero at the edges, which keeps other tones from leaking into the
        // result when the span cuts their cycles.
        const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i - first) / n);
        const double x = 0.5 * (left_[i] + right_[i]) * window;
        const double s = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
        windowSum += window;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // A sine of amplitude a yields a magnitude of a * windowSum / 2. With a = 0.3 and a windowSum
    // of 2205, that is 330.75, which scales back to 0.3. Rounding can push the power just below
    // zero, hence the max.
    return 2.0 * std::sqrt(std::max(0.0, power)) / windowSum;
}

double AudioRecording::level(int channel, double start, double length) const
{
    const std::vector<float>& samples = channel == 0 ? left_ : right_;
    const auto [first, last] = span(start, length);
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

double AudioRecording::brightness(double start, double length) const
{
    const auto [first, last] = span(start, length);
    double sum = 0.0;
    // Each change needs a predecessor, so sample 0 is skipped; a later span reads the sample just
    // before it.
    for (std::size_t i = std::max<std::size_t>(first, 1); i < last; ++i) {
        const double change = 0.5 * ((left_[i] - left_[i - 1]) + (right_[i] - right_[i - 1]));
        sum += change * change;
    }
    return last > first + 1 ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

std::vector<double> AudioRecording::brightOnsets(double threshold) const
{
    std::vector<double> onsets;
    // Only a rise counts: blocks that are quiet, bright, bright, quiet, bright give two onsets, at
    // about 0.01 and 0.04 s.
    bool above = false;
    for (double t = 0.0; t + kBlock <= seconds(); t += kBlock) {
        const bool now = brightness(t, kBlock) > threshold;
        if (now && !above) {
            onsets.push_back(t);
        }
        above = now;
    }
    return onsets;
}

std::optional<double> AudioRecording::toneOnset(double hz, double threshold, double from) const
{
    constexpr double kSpan = 0.1;
    for (double t = std::max(0.0, from); t + kSpan <= seconds(); t += kBlock) {
        if (toneLevel(hz, t, kSpan) > threshold) {
            return t + 0.5 * kSpan;
        }
    }
    return std::nullopt;
}

}  // namespace qel::test
