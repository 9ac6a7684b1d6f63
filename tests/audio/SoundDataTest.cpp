// The sound file reader on files it must take and files it must refuse: what libsndfile
// decodes is kept, anything else gives a reason and no samples, and nothing in a header makes
// the reader allocate more than the file holds.
#include "audio/SoundData.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace qel {
namespace {

using test::TempDirectory;

// Writes `frames` frames of a quiet saw wave in the given format through libsndfile.
void writeSound(const std::string& path, int format, int channels, int rate, int frames)
{
    // sf_open takes the format, channel count and rate from this struct when it writes, so they
    // are set before the call.
    SF_INFO info{};
    info.format = format;
    info.channels = channels;
    info.samplerate = rate;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A failed ASSERT leaves only this helper: the calling test runs on, with the failure
    // recorded.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<short> samples(static_cast<std::size_t>(frames) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Sample 0 is -5000, sample 99 is 4900 and sample 100 starts again at -5000. The index
        // counts samples, not frames, so in stereo the channels take turns along the saw.
        samples[i] = static_cast<short>((i % 100) * 100 - 5000);
    }
    sf_writef_short(file, samples.data(), frames);
    // The file is complete only once closed, so this comes before anyone reads it back.
    sf_close(file);
}

// The whole file, byte for byte; a file that can't be opened gives an empty string.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

class SoundFileReader : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir.path() / name).string(); }

    TempDirectory dir;
};

TEST_F(SoundFileReader, TakesWhatLibsndfileDecodes)
{
    struct Case {
        const char* file;
        int format;
        int channels;
        int rate;
        int frames;
    };
    // The last two rows stand on the limits themselves: the lowest rate, and the greatest length,
    // taken at that rate to need the fewest samples.
    const Case cases[] = {
        {"mono.wav", kWav16, 1, 44100, 1000},
        {"stereo-float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 22050, 3000},
        {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 48000, 9000},
        {"slowest.wav", kWav16, 1, SoundData::kMinSampleRate, 10},
        {"longest.wav", kWav16, 1, SoundData::kMinSampleRate, SoundData::kMaxSeconds * SoundData::kMinSampleRate},
    };
    for (const Case& c : cases) {
        writeSound(path(c.file), c.format, c.channels, c.rate, c.frames);
        std::string error;
        const std::optional<SoundData> sound = readSoundFile(path(c.file), error);
        ASSERT_TRUE(sound.has_value()) << c.file << ": " << error;
        EXPECT_EQ(sound->channels, c.channels) << c.file;
        EXPECT_EQ(sound->sampleRate, c.rate) << c.file;
        // Samples are counted over all channels: 3000 stereo frames give 6000.
        EXPECT_EQ(sound->samples.size(), static_cast<std::size_t>(c.frames) * c.channels) << c.file;
    }
}

TEST_F(SoundFileReader, RefusesWithAReason)
{
    writeSound(path("three-channels.wav"), kWav16, 3, 44100, 100);
    // One hertz under the lowest rate here, and one frame over the greatest length below.
    writeSound(path("too-slow.wav"), kWav16, 1, SoundData::kMinSampleRate - 1, 100);
    writeSound(path("too-long.wav"), kWav16, 1, SoundData::kMinSampleRate,
               SoundData::kMaxSeconds * SoundData::kMinSampleRate + 1);
    writeSound(path("empty-data.wav"), kWav16, 1, 44100, 0);
    dir.writeFile("empty.wav", "");
    dir.writeFile("text.wav", "this is not a sound, only words in a file that says it is one\n");
    // Twenty bytes hold the RIFF header (12) and the format chunk's tag and size (8), but none of
    // the format itself.
    dir.writeFile("riff-only.wav", readBytes(path("three-channels.wav")).substr(0, 20));

    // missing.wav is never written, so it stands for a path with no file.
    const char* const refused[] = {"missing.wav",  "three-channels.wav", "too-slow.wav", "too-long.wav",
                                   "empty-data.wav", "empty.wav",         "text.wav",     "riff-only.wav"};
    for (const char* file : refused) {
        // Fresh for each file, so that one file's reason can't pass for the next one's.
        std::string error;
        EXPECT_FALSE(readSoundFile(path(file), error).has_value()) << file;
        EXPECT_FALSE(error.empty()) << file;
    }
}

TEST_F(SoundFileReader, AHeaderClaimingMoreThanTheFileHoldsGivesWhatIsThere)
{
    writeSound(path("short.wav"), kWav16, 1, 44100, 500);
    std::string bytes = readBytes(path("short.wav"));
    // The data chunk's size, just after its tag, now claims about two gigabytes.
    const std::size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    // The size is little-endian: 0x7FFFFFF0, or 2147483632 bytes, where 500 mono 16-bit frames
    // take 1000. Four bytes replace four, so the rest of the file stays in place.
    bytes.replace(data + 4, 4, "\xF0\xFF\xFF\x7F", 4);
    dir.writeFile("claims-more.wav", bytes);

    std::string error;
    const std::optional<SoundData> sound = readSoundFile(path("claims-more.wav"), error);
    ASSERT_TRUE(sound.has_value()) << error;
    EXPECT_EQ(sound->samples.size(), 500u);
}

}  // namespace
}  // namespace qel
