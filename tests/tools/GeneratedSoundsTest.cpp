// The generated sounds, read the way the game reads them: their format and length, levels
// that use the range without clipping, loops without a click at the seam and one-shots that
// start and end in silence. sox, as an outside reader, draws each one's spectrogram into
// build/asset-views/sounds/ (the pictures in docs/assets.md come from there).
#include "audio/SoundData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace qel {
namespace {

namespace fs = std::filesystem;

constexpr double kFullScale = 32767.0;

struct SoundCase {
    const char* name;
    double seconds;
    bool loops;
    int viewRate;  // the spectrogram shows up to half this rate, where the sound lives
};

// Keeps the test names CTest sees the same from build to build.
void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.name;
}

class GeneratedSound : public ::testing::TestWithParam<SoundCase> {
protected:
    static fs::path file(const SoundCase& c)
    {
        return fs::path(QEL_RUN_DIR) / "assets/sounds" / (std::string(c.name) + ".wav");
    }
};

TEST_P(GeneratedSound, IsMonoAtFortyFourKilohertzWithItsLengthAndLevel)
{
    const SoundCase& c = GetParam();
    std::string error;
    const std::optional<SoundData> sound = readSoundFile(file(c).string(), error);
    ASSERT_TRUE(sound.has_value()) << error;
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->samples.size(), static_cast<std::size_t>(std::lround(c.seconds * 44100)));

    double peak = 0.0;
    double sum = 0.0;
    for (std::int16_t s : sound->samples) {
        peak = std::max(peak, std::abs(static_cast<double>(s)));
        sum += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(sum / static_cast<double>(sound->samples.size()));
    // Every file peaks at -1 dBFS: loud, and a decibel short of clipping.
    EXPECT_NEAR(peak / kFullScale, 0.891, 0.005);
    EXPECT_GT(rms / kFullScale, 0.05);
}

TEST_P(GeneratedSound, JoinsWithoutAClick)
{
    const SoundCase& c = GetParam();
    std::string error;
    const std::optional<SoundData> sound = readSoundFile(file(c).string(), error);
    ASSERT_TRUE(sound.has_value()) << error;
    const std::vector<std::int16_t>& s = sound->samples;
    if (c.loops) {
        // The step from the last sample back to the first is no larger than the steps inside.
        int largestStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    } else {
        EXPECT_LT(std::abs(s.front()) / kFullScale, 0.01);
        EXPECT_LT(std::abs(s.back()) / kFullScale, 0.01);
    }
}

TEST_P(GeneratedSound, SoxDrawsItsSpectrogram)
{
    const SoundCase& c = GetParam();
    const fs::path views = fs::path(QEL_RUN_DIR).parent_path() / "asset-views" / "sounds";
    fs::create_directories(views);
    const fs::path picture = views / (std::string(c.name) + ".png");
    fs::remove(picture);
    const std::string command = "sox '" + file(c).string() + "' -n rate " + std::to_string(c.viewRate) +
                                " spectrogram -x 800 -y 257 -t " + c.name + " -o '" + picture.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(fs::exists(picture));
}

INSTANTIATE_TEST_SUITE_P(AllSounds, GeneratedSound,
                         ::testing::Values(SoundCase{"engine-hum", 2.0, true, 2000},
                                           SoundCase{"ambient", 8.0, true, 4000},
                                           SoundCase{"explosion", 2.5, false, 16000},
                                           SoundCase{"win", 1.6, false, 12000},
                                           SoundCase{"game-over", 2.7, false, 12000}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace qel
