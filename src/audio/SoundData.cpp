/*
 * Decodes a whole sound file into interleaved 16-bit samples, or returns nothing with the reason
 * in `error`. The channel count and sample rate are checked first, because the buffer sizes and
 * the length limit are worked out from them. Reading then goes on until a chunk brings no frames,
 * and only afterwards is a normal end told from a decoding error or an empty file.
 */
#include "audio/SoundData.h"

#include <sndfile.h>

#include <memory>

namespace qel {

namespace {

constexpr sf_count_t kChunkFrames = 4096;

struct CloseSoundFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

std::optional<SoundData> readSoundFile(const std::string& path, std::string& error)
{
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, CloseSoundFile> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        // There is no handle to ask after a failed open; null gives the library's last open error.
        error = sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.channels < 1 || info.channels > 2) {
        error = "unsupported channel count " + std::to_string(info.channels);
        return std::nullopt;
    }
    if (info.samplerate < SoundData::kMinSampleRate || info.samplerate > SoundData::kMaxSampleRate) {
        error = "unsupported sample rate " + std::to_string(info.samplerate);
        return std::nullopt;
    }
    // The header's frame count is not trusted: the data is read in chunks up to the limit.
    const sf_count_t maxFrames = static_cast<sf_count_t>(SoundData::kMaxSeconds) * info.samplerate;
    SoundData sound;
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    sf_count_t frames = 0;
    while (true) {
        // Makes room for a full chunk past what has been read; frames times channels gives
        // samples.
        sound.samples.resize(static_cast<std::size_t>((frames + kChunkFrames) * info.channels));
        const sf_count_t read = sf_readf_short(file.get(), sound.samples.data() + frames * info.channels, kChunkFrames);
        if (read <= 0) {
            break;
        }
        frames += read;
        if (frames > maxFrames) {
            error = "longer than " + std::to_string(SoundData::kMaxSeconds) + " s";
            return std::nullopt;
        }
    }
    // A read of zero frames can mean the end or a failure, so a file that breaks off with an error
    // is refused whole.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        error = sf_strerror(file.get());
        return std::nullopt;
    }
    if (frames == 0) {
        error = "no samples";
        return std::nullopt;
    }
    // Drops the unused room of the last chunk: 5000 mono frames leave 9096 samples allocated, cut
    // here to 5000.
    sound.samples.resize(static_cast<std::size_t>(frames * info.channels));
    sound.samples.shrink_to_fit();
    return sound;
}

}  // namespace qel
