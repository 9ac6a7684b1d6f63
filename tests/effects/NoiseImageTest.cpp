// Noise image and noise texture: the octave sums are the plain algorithm's bit for bit, the
// colours stretch from one to the other with truncation, and the texture holds that picture in
// the colours the time-seeded rand() gives. Writes build/test-output/noise.png.
#include "effects/NoiseImage.h"
#include "effects/NoiseTexture.h"
#include "render/Texture.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace qel {
namespace {

// The tests here treat the noise pattern as plain data first and as a GL texture last. One set of
// values, built once and shared by reference, is checked against directly summed octaves and then
// painted in chosen colours to check how paintNoiseImage maps values to bytes. The texture test
// relies on that painting as its reference: it reads the texture back, repeats the random draws
// for the two colours and compares all bytes. It therefore needs a known rand() sequence, with no
// other draws between seeding and comparison.
constexpr int kSize = kNoiseImageSize;

// The noise values of the game's pattern, computed once for the whole program.
const std::vector<double>& gameNoiseValues()
{
    // The first caller builds the values and later callers get the same vector, whatever order the
    // tests run in. The 237 has to agree with the generator in the octave test, or the two would
    // describe different patterns.
    static const std::vector<double> values = noiseImageValues(PerlinNoise(237));
    return values;
}

TEST(NoiseImage, ValuesAreSixEqualOctavesBitForBit)
{
    const PerlinNoise noise(237);
    const std::vector<double>& values = gameNoiseValues();
    ASSERT_EQ(values.size(), static_cast<size_t>(kSize * kSize));
    // The plain algorithm: column by column, one point evaluation per octave.
    int mismatches = 0;
    // The column j gives x and the row i gives y, while storage runs row by row. With j = 2 and i
    // = 1 the point is (2/512, 1/512) and its value sits at index kSize + 2.
    for (int j = 0; j < kSize; ++j) {
        for (int i = 0; i < kSize; ++i) {
            const double x = j / 512.0;
            const double y = i / 512.0;
            // All six octaves weigh the same and keep z at 0.1. The comparison is exact, and
            // floating-point sums depend on their order, so the terms must stay in this order with
            // one division at the end.
            const double expected = (noise.noise(x, y, 0.1) + noise.noise(5 * x, 5 * y, 0.1) +
                                     noise.noise(10 * x, 10 * y, 0.1) + noise.noise(20 * x, 20 * y, 0.1) +
                                     noise.noise(50 * x, 50 * y, 0.1) + noise.noise(100 * x, 100 * y, 0.1)) /
                                    6;
            // A comparison counts as 0 or 1, so a broken pattern gives one failure with a total
            // instead of one for each point.
            mismatches += values[static_cast<size_t>(i) * kSize + j] != expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

struct ColourCase {
    NoiseColour low;
    NoiseColour high;
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter. The casts
// matter because a stream prints a std::uint8_t as a character.
void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << "low " << int(c.low[0]) << ' ' << int(c.low[1]) << ' ' << int(c.low[2]) << ", high " << int(c.high[0])
        << ' ' << int(c.high[1]) << ' ' << int(c.high[2]);
}

class NoiseColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(NoiseColours, SpanFromTheLowColourToTheHighOne)
{
    const auto [low, high] = GetParam();
    const std::vector<double>& values = gameNoiseValues();
    const std::vector<std::uint8_t> pixels = paintNoiseImage(values, low, high);
    ASSERT_EQ(pixels.size(), values.size() * 4);

    // These are positions in the values; each value owns four bytes, hence the factor 4 below. If
    // several values tie for an extreme, the first is taken, and the others would have the same
    // colour anyway.
    const size_t lowest = std::min_element(values.begin(), values.end()) - values.begin();
    const size_t highest = std::max_element(values.begin(), values.end()) - values.begin();
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(pixels[4 * lowest + c], low[c]) << "channel " << c;
        EXPECT_EQ(pixels[4 * highest + c], high[c]) << "channel " << c;
    }
    int outside = 0;
    int notOpaque = 0;
    for (size_t n = 0; n < values.size(); ++n) {
        for (int c = 0; c < 3; ++c) {
            const std::uint8_t channel = pixels[4 * n + c];
            // A channel may fall as the noise rises, so the bounds are sorted first: 200 to 30
            // allows 30 to 200, and 90 to 90 allows nothing but 90.
            outside += channel < std::min(low[c], high[c]) || channel > std::max(low[c], high[c]);
        }
        notOpaque += pixels[4 * n + 3] != 255;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(notOpaque, 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, NoiseColours,
                         ::testing::Values(ColourCase{{200, 10, 90}, {30, 240, 90}},
                                           ColourCase{{0, 0, 0}, {255, 255, 255}},
                                           ColourCase{{255, 128, 1}, {0, 127, 254}}),
                         [](const ::testing::TestParamInfo<ColourCase>& c) {
                             // Test names may hold letters, digits and underscores, so the colours
                             // are joined that way. The first pair becomes
                             // From_200_10_90_To_30_240_90, and distinct pairs give distinct
                             // names.
                             std::string name = "From";
                             for (int channel : c.param.low) {
                                 name += "_" + std::to_string(channel);
                             }
                             name += "_To";
                             for (int channel : c.param.high) {
                                 name += "_" + std::to_string(channel);
                             }
                             return name;
                         });

TEST(NoiseImage, EqualColoursGiveAUniformImage)
{
    for (const NoiseColour colour : {NoiseColour{0, 0, 0}, NoiseColour{13, 200, 99}, NoiseColour{255, 255, 255}}) {
        const std::vector<std::uint8_t> pixels = paintNoiseImage(gameNoiseValues(), colour, colour);
        const std::vector<std::uint8_t> first(pixels.begin(), pixels.begin() + 4);
        int different = 0;
        for (size_t n = 0; n < pixels.size(); n += 4) {
            // Comparing each pixel with the first, and then the first with the colour, proves the
            // whole image with two expectations.
            different += !std::equal(first.begin(), first.end(), pixels.begin() + n);
        }
        EXPECT_EQ(different, 0) << int(colour[0]) << ", " << int(colour[1]) << ", " << int(colour[2]);
        EXPECT_EQ(first, (std::vector<std::uint8_t>{colour[0], colour[1], colour[2], 255}));
    }
}

TEST(NoiseImage, ChannelsAreTruncatedNotRounded)
{
    // Stretched to t = 0, 0.5, 1 and 0.25.
    const std::vector<double> values{-0.25, 0.25, 0.75, 0.0};
    // The values span exactly 1 and are exact in binary, so 0.0 becomes (0.0 + 0.25) / 1 = 0.25
    // without error. Rounding would give 64 for 63.75 and 128 for 127.5, which tells it apart from
    // truncation.
    const std::vector<std::uint8_t> pixels = paintNoiseImage(values, {0, 255, 10}, {255, 0, 11});
    const std::vector<std::uint8_t> expected{0,   255, 10, 255,  // lowest: the low colour
                                             127, 127, 10, 255,  // 127.5, 127.5, 10.5
                                             255, 0,   11, 255,  // highest: the high colour
                                             63,  191, 10, 255}; // 63.75, 191.25, 10.25
    EXPECT_EQ(pixels, expected);

    // Nothing to stretch: every value is the lowest.
    EXPECT_EQ(paintNoiseImage({0.4, 0.4}, {1, 2, 3}, {9, 9, 9}), (std::vector<std::uint8_t>{1, 2, 3, 255, 1, 2, 3, 255}));
}

class NoiseTexture : public test::GlTest {};

TEST_F(NoiseTexture, HoldsThePatternInTheColoursOfRandsNextSixDraws)
{
    constexpr unsigned kSeed = 20261216;
    std::srand(kSeed);
    const std::shared_ptr<Texture> texture = createNoiseTexture();
    // If creation takes six draws, this is the seventh value of the sequence. It is kept to be
    // compared after the replay below.
    const int nextDraw = std::rand();

    ASSERT_TRUE(texture->isLoaded());
    GLint value = 0;
    // The queries act on whatever is bound to GL_TEXTURE_2D, so they rest on createNoiseTexture
    // leaving its texture bound.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, kSize);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &value);
    EXPECT_EQ(value, kSize);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
    EXPECT_EQ(value, GL_RGBA);
    // Each mip level halves the width, and 512 halved nine times is 1, the end of the chain.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 9, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, 1) << "no full mip chain";
    const std::pair<GLenum, GLint> parameters[] = {{GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR},
                                                   {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                                   {GL_TEXTURE_WRAP_S, GL_REPEAT},
                                                   {GL_TEXTURE_WRAP_T, GL_REPEAT}};
    for (const auto& [name, expected] : parameters) {
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        EXPECT_EQ(value, expected) << name;
    }

    std::vector<std::uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
    // Rows are packed without padding, so the picture fills exactly the bytes reserved for it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // The colours are rand()'s next six draws: low colour first, then high; the texture seeds
    // nothing, so later draws continue that sequence.
    std::srand(kSeed);
    NoiseColour colours[2];
    for (NoiseColour& colour : colours) {
        for (std::uint8_t& channel : colour) {
            channel = static_cast<std::uint8_t>(std::rand() % 256);
        }
    }
    EXPECT_TRUE(pixels == paintNoiseImage(gameNoiseValues(), colours[0], colours[1]))
        << "the texture is not the pattern in the colours of rand()'s next six draws";
    // The replay above used six draws, so this one is the seventh and must match the draw made
    // right after creation.
    EXPECT_EQ(std::rand(), nextDraw) << "the texture seeded rand() or drew more than six values";

    const std::filesystem::path output = std::filesystem::path(QEL_RUN_DIR).parent_path() / "test-output";
    std::filesystem::create_directories(output);
    EXPECT_TRUE(test::writePng((output / "noise.png").string(), pixels, kSize, kSize));
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace
}  // namespace qel
