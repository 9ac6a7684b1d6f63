// TextRenderer with the game's fonts and shaders: the glyph tables, what it owns, what it
// draws (read back by pixels), the box for what a font lacks and what a missing font does. The
// whole HUD of an 800 x 800 window goes to build/test-output/hud.png, a line of accented
// letters to build/test-output/latin.png.
#include "effects/FontRasterizer.h"
#include "effects/Hud.h"
#include "effects/TextRenderer.h"
#include "support/GlContext.h"
#include "support/OffscreenTarget.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qel {
namespace {

using test::ScopedWorkingDirectory;
using test::TempDirectory;

constexpr int kSize = 800;  // the game's default window, square
const glm::vec3 kHeartColour(0.913f, 0.364f, 0.458f);
const glm::vec3 kTextColour(0.3f, 0.7f, 0.9f);
const std::filesystem::path kRunDir = QEL_RUN_DIR;

// The text program as the game sets it up: "projection" set once for the window.
Shader textShader()
{
    Shader shader("freetype.vert", "freetype.frag");
    shader.use();
    shader.setUniform("projection", textProjection(kSize, kSize));
    return shader;
}

// A picture read back from the target, bottom row first.
struct Picture {
    std::vector<unsigned char> rgba;

    glm::ivec3 at(int x, int y) const
    {
        const std::size_t p = (static_cast<std::size_t>(y) * kSize + x) * 4;
        return {rgba[p], rgba[p + 1], rgba[p + 2]};
    }
    bool isBlank(int x, int y) const { return at(x, y) == glm::ivec3(0); }
    bool isColour(int x, int y, glm::vec3 colour) const
    {
        const glm::ivec3 expected(glm::round(colour * 255.0f));
        const glm::ivec3 difference = glm::abs(at(x, y) - expected);
        return difference.x <= 1 && difference.y <= 1 && difference.z <= 1;
    }
    // Pixels in [x0, x1) x [y0, y1) that pass `test`.
    template <typename Test>
    int count(int x0, int y0, int x1, int y1, Test test) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += test(x, y) ? 1 : 0;
            }
        }
        return n;
    }
    int inked(int x0, int y0, int x1, int y1) const
    {
        return count(x0, y0, x1, y1, [this](int x, int y) { return !isBlank(x, y); });
    }
    // The sum of the blue channel over the picture: the amount of ink, edges weighing by coverage.
    double ink() const
    {
        double sum = 0;
        for (std::size_t p = 2; p < rgba.size(); p += 4) {
            sum += rgba[p];
        }
        return sum;
    }
};

// Draws into a black 800 x 800 target with the game's blending, working in the run directory
// (fonts and shaders as the game finds them).
class TextRendererTest : public test::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        target = std::make_unique<test::OffscreenTarget>(kSize);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        clear();
    }
    void TearDown() override
    {
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        target.reset();
        GlTest::TearDown();
    }

    static void clear()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    static Picture read() { return Picture{test::readPixels(0, 0, kSize, kSize)}; }

    // A renderer built in `folder` as the game builds it.
    static std::unique_ptr<TextRenderer> makeRenderer(const std::filesystem::path& folder = kRunDir)
    {
        ScopedWorkingDirectory cwd(folder);
        return std::make_unique<TextRenderer>(textShader(), kSize, kSize);
    }

private:
    std::unique_ptr<test::OffscreenTarget> target;
};

GLint arrayLevel(GLuint texture, GLenum name)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, name, &value);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return value;
}

GLint arrayParameter(GLuint texture, GLenum name)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glGetTexParameteriv(GL_TEXTURE_2D_ARRAY, name, &value);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return value;
}

GLint integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST_F(TextRendererTest, GlyphTablesHoldEveryCharacterInALayerOfItsFontsArray)
{
    const auto renderer = makeRenderer();
    const GlyphTable& text = renderer->textGlyphs();
    // Basic Latin, Latin-1 Supplement and Latin Extended-A: every printable character, none of
    // the controls between them (the font has none), and the box.
    const auto printable = [](char32_t code) { return code < 0x7F || code >= 0xA0; };
    for (char32_t code = 0x20; code <= 0x17F; ++code) {
        if (!printable(code)) {
            EXPECT_EQ(text.count(code), 0u) << "code " << code;
            continue;
        }
        ASSERT_EQ(text.count(code), 1u) << "code " << code;
        EXPECT_GT(text.at(code).advance, 0u) << "code " << code;
    }
    EXPECT_EQ(text.size(), 0x17F - 0x20 + 1 - (0xA0 - 0x7F) + 1u);
    ASSERT_EQ(text.count(kReplacementCharacter), 1u);
    const Glyph& letter = text.at(U'M');
    EXPECT_GT(letter.size.x, 15);
    EXPECT_GT(letter.size.y, 25);
    EXPECT_LE(letter.size.y, 48);
    EXPECT_NEAR(letter.bearing.y, letter.size.y, 1);  // sits on the baseline
    // A descender reaches below the baseline; an accented capital above the capital.
    EXPECT_GT(text.at(U'g').size.y, text.at(U'g').bearing.y);
    EXPECT_GT(text.at(U'Ä').bearing.y, text.at(U'A').bearing.y + 4);
    EXPECT_NEAR(text.at(U'Ä').size.x, text.at(U'A').size.x, 1);
    // The space: no bitmap, but an advance.
    EXPECT_EQ(text.at(U' ').size, glm::ivec2(0));
    EXPECT_GE(text.at(U' ').advance >> 6, 5u);
    // The box stands on the baseline as high as a capital.
    const Glyph& box = text.at(kReplacementCharacter);
    EXPECT_EQ(box.bearing.y, text.at(U'H').bearing.y);
    EXPECT_EQ(box.size.y, box.bearing.y);
    EXPECT_GT(box.advance >> 6, static_cast<unsigned>(box.size.x));
    // The symbol font's 'T' is the heart; it has the space too, and nothing else.
    const GlyphTable& symbols = renderer->symbolGlyphs();
    EXPECT_EQ(symbols.size(), 2u);
    ASSERT_EQ(symbols.count(U'T'), 1u);
    EXPECT_EQ(symbols.count(U' '), 1u);
    EXPECT_GT(symbols.at(U'T').size.x, 20);
    EXPECT_GT(symbols.at(U'T').size.y, 20);

    // Each font's array: one red layer per glyph with pixels, power-of-two sides that hold the
    // largest glyph, filtered linearly; each layer holds its glyph's coverage bitmap at its
    // origin and zeros around it.
    const struct {
        const char* file;
        const GlyphTable& glyphs;
        GLuint array;
    } fonts[] = {{kTextFontFile, text, renderer->textGlyphArray()},
                 {kSymbolFontFile, symbols, renderer->symbolGlyphArray()}};
    for (const auto& font : fonts) {
        SCOPED_TRACE(font.file);
        ScopedWorkingDirectory cwd(kRunDir);
        std::vector<char32_t> codes;
        for (const auto& entry : font.glyphs) {
            codes.push_back(entry.first);
        }
        const RasterisedFont rasterised = rasteriseFont(font.file, codes, 48);
        const auto bitmapOf = [&](std::size_t i) {
            return codes[i] == kReplacementCharacter ? missingCharacterBox(text.at(U'H').bearing.y)
                                                     : *rasterised.glyphs[i];
        };
        ASSERT_NE(font.array, 0u);
        const glm::ivec2 layerSize(arrayLevel(font.array, GL_TEXTURE_WIDTH), arrayLevel(font.array, GL_TEXTURE_HEIGHT));
        const int layers = arrayLevel(font.array, GL_TEXTURE_DEPTH);
        EXPECT_TRUE(isPowerOfTwo(layerSize.x) && isPowerOfTwo(layerSize.y)) << layerSize.x << " x " << layerSize.y;
        EXPECT_EQ(arrayLevel(font.array, GL_TEXTURE_INTERNAL_FORMAT), GL_RED);
        for (auto [name, value] : {std::pair{GL_TEXTURE_MIN_FILTER, GL_LINEAR}, {GL_TEXTURE_MAG_FILTER, GL_LINEAR}}) {
            EXPECT_EQ(arrayParameter(font.array, name), value) << std::hex << name;
        }
        std::vector<unsigned char> texels(static_cast<std::size_t>(layerSize.x) * layerSize.y * layers);
        glBindTexture(GL_TEXTURE_2D_ARRAY, font.array);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);

        std::vector<int> layerUses(static_cast<std::size_t>(layers), 0);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const Glyph& glyph = font.glyphs.at(codes[i]);
            const GlyphBitmap bitmap = bitmapOf(i);
            ASSERT_EQ(glyph.size, bitmap.size) << "code " << codes[i];
            EXPECT_EQ(glyph.bearing, bitmap.bearing) << "code " << codes[i];
            EXPECT_EQ(glyph.advance, bitmap.advance) << "code " << codes[i];
            if (glyph.size.x == 0 || glyph.size.y == 0) {
                continue;
            }
            ASSERT_GE(glyph.layer, 0);
            ASSERT_LT(glyph.layer, layers);
            ++layerUses[static_cast<std::size_t>(glyph.layer)];
            int wrong = 0;
            for (int row = 0; row < layerSize.y; ++row) {
                for (int column = 0; column < layerSize.x; ++column) {
                    const bool inside = row < glyph.size.y && column < glyph.size.x;
                    const unsigned char expected =
                        inside ? bitmap.coverage[static_cast<std::size_t>(row) * glyph.size.x + column] : 0;
                    wrong += texels[(static_cast<std::size_t>(glyph.layer) * layerSize.y + row) * layerSize.x +
                                    column] != expected;
                }
            }
            EXPECT_EQ(wrong, 0) << "code " << codes[i];
        }
        EXPECT_EQ(std::count(layerUses.begin(), layerUses.end(), 1), layers) << "a layer unused or shared";
    }
}

TEST_F(TextRendererTest, EveryGlyphStaysWithinTheReachTheHudLayoutKeepsApart)
{
    // The HUD's own lines are ASCII: the reach it keeps apart is that of Basic Latin.
    const auto renderer = makeRenderer();
    const std::pair<const GlyphTable*, FontReach> fonts[] = {{&renderer->textGlyphs(), kTextFontReach},
                                                             {&renderer->symbolGlyphs(), kSymbolFontReach}};
    for (const auto& [glyphs, reach] : fonts) {
        ASSERT_FALSE(glyphs->empty());
        for (const auto& [code, glyph] : *glyphs) {
            if (code >= 0x80) {
                continue;
            }
            EXPECT_LE(glyph.bearing.y, reach.above) << "code " << code;
            EXPECT_LE(glyph.size.y - glyph.bearing.y, reach.below) << "code " << code;
        }
    }
}

TEST_F(TextRendererTest, LinesAHeightApartHoldEveryGlyphWithoutTouching)
{
    const auto renderer = makeRenderer();
    for (float scale : {1.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        EXPECT_GE(renderer->lineHeight(scale), renderer->ascent(scale) + renderer->descent(scale));
        for (const auto& [code, glyph] : renderer->textGlyphs()) {
            EXPECT_LE(glyph.bearing.y * scale, renderer->ascent(scale)) << "code " << code;
            EXPECT_LE((glyph.size.y - glyph.bearing.y) * scale, renderer->descent(scale)) << "code " << code;
        }
    }
    EXPECT_FLOAT_EQ(renderer->lineHeight(2.0f), 2.0f * renderer->lineHeight(1.0f));
    // A line of text at 48 pixels: more than the pixel height, less than twice it.
    EXPECT_GT(renderer->lineHeight(1.0f), 48.0f);
    EXPECT_LT(renderer->lineHeight(1.0f), 96.0f);
}

TEST_F(TextRendererTest, GlyphArraysAndBuffersGoWithTheRenderer)
{
    auto renderer = makeRenderer();
    const GLuint arrays[] = {renderer->textGlyphArray(), renderer->symbolGlyphArray()};
    renderer->renderText("x", 10, 10, 1.0f, kTextColour);
    renderer.reset();
    for (GLuint array : arrays) {
        EXPECT_FALSE(glIsTexture(array)) << array;
    }
}

TEST_F(TextRendererTest, DrawsTheStringWhereThePenStandsInItsColour)
{
    const auto renderer = makeRenderer();
    const Glyph& m = renderer->textGlyphs().at('M');
    renderer->renderText("M", 100, 200, 1.0f, kTextColour);
    const Picture picture = read();

    // Fully covered pixels show the colour itself; the ink stays inside the glyph's box.
    const int left = 100 + m.bearing.x;
    const int bottom = 200 - (m.size.y - m.bearing.y);
    const int right = left + m.size.x;
    const int top = bottom + m.size.y;
    const int inside = picture.inked(left, bottom, right, top);
    EXPECT_GT(inside, m.size.x * m.size.y / 5);
    EXPECT_EQ(picture.inked(0, 0, kSize, kSize), inside);
    EXPECT_GT(picture.count(left, bottom, right, top, [&](int x, int y) { return picture.isColour(x, y, kTextColour); }),
              inside / 3);

    // Scaled by 1.5: bearing and size alike, so the glyph's box moves and 2.25 times as much
    // ink fills it.
    clear();
    renderer->renderText("M", 100, 200, 1.5f, kTextColour);
    const Picture scaled = read();
    const int scaledLeft = static_cast<int>(std::floor(100 + m.bearing.x * 1.5f));
    const int scaledRight = static_cast<int>(std::ceil(100 + (m.bearing.x + m.size.x) * 1.5f));
    const int scaledTop = static_cast<int>(std::ceil(200 + m.bearing.y * 1.5f));
    EXPECT_EQ(scaled.inked(0, 0, kSize, kSize), scaled.inked(scaledLeft, bottom, scaledRight, scaledTop));
    EXPECT_NEAR(scaled.ink(), picture.ink() * 2.25, picture.ink() * 0.05);
}

TEST_F(TextRendererTest, AccentedLettersAndTheBoxDrawWhereTheirGlyphsStand)
{
    const auto renderer = makeRenderer();
    const GlyphTable& glyphs = renderer->textGlyphs();
    // Letters of German, French, Spanish and Polish, then a character the font was not
    // rasterised for (a CJK ideograph) and an 'x' after it.
    const std::string latin = "\xc3\x84\xc3\x96\xc3\x9c \xc3\x9f \xc3\xa9 \xc3\xb1 \xc5\x81";
    const std::string text = latin + "\xe4\xb8\xad" + "x";
    const std::u32string codes = U"ÄÖÜ ß é ñ Ł\u4e2dx";
    const float penX = 50;
    const float penY = 400;
    renderer->renderText(text, penX, penY, 1.0f, kTextColour);
    const Picture picture = read();
    std::filesystem::create_directories(kRunDir.parent_path() / "test-output");
    EXPECT_TRUE(test::writePng((kRunDir.parent_path() / "test-output" / "latin.png").string(), picture.rgba, kSize,
                               kSize));

    // Every character inks its own glyph's box at the pen and nothing lies outside those boxes;
    // a letter with a diacritic above shows ink above the top of its plain letter.
    const std::map<char32_t, char32_t> plainLetters = {{U'Ä', U'A'}, {U'Ö', U'O'}, {U'Ü', U'U'}, {U'é', U'e'},
                                                       {U'ñ', U'n'}};
    int pen = static_cast<int>(penX);
    int inkedInBoxes = 0;
    for (char32_t code : codes) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        const bool inFont = glyphs.count(code) == 1;
        const Glyph& glyph = glyphs.at(inFont ? code : kReplacementCharacter);
        const int left = pen + glyph.bearing.x;
        const int bottom = static_cast<int>(penY) - (glyph.size.y - glyph.bearing.y);
        const int top = static_cast<int>(penY) + glyph.bearing.y;
        const int right = left + glyph.size.x;
        if (code != U' ') {
            const int inked = picture.inked(left, bottom, right, top);
            EXPECT_GT(inked, glyph.size.x * glyph.size.y / 8);
            inkedInBoxes += inked;
        }
        if (const auto plain = plainLetters.find(code); plain != plainLetters.end()) {
            const int plainTop = static_cast<int>(penY) + glyphs.at(plain->second).bearing.y;
            EXPECT_GT(picture.inked(left, plainTop + 2, right, top), 2 * glyph.size.x);
        }
        if (!inFont) {
            // The box: its outline inked all round, its middle empty.
            const int middleY = (bottom + top) / 2;
            const int middleX = (left + right) / 2;
            EXPECT_TRUE(picture.isColour(left + 1, middleY, kTextColour));
            EXPECT_TRUE(picture.isColour(right - 2, middleY, kTextColour));
            EXPECT_TRUE(picture.isColour(middleX, bottom + 1, kTextColour));
            EXPECT_TRUE(picture.isColour(middleX, top - 2, kTextColour));
            EXPECT_EQ(picture.inked(left + 5, bottom + 5, right - 5, top - 5), 0);
        }
        pen += static_cast<int>(glyph.advance >> 6);
    }
    EXPECT_EQ(picture.inked(0, 0, kSize, kSize), inkedInBoxes);
    // The width a menu measures is where the pen ends.
    EXPECT_FLOAT_EQ(penX + renderer->textWidth(text, 1.0f), static_cast<float>(pen));
    EXPECT_GT(renderer->textWidth(text, 1.0f), renderer->textWidth(latin, 1.0f));
}

TEST_F(TextRendererTest, MalformedBytesAndMissingCharactersShowTheBox)
{
    const auto renderer = makeRenderer();
    const auto drawn = [&](const std::string& text) {
        clear();
        renderer->renderText(text, 50, 400, 1.0f, kTextColour);
        return read().rgba;
    };
    // A malformed byte, U+FFFD written out, a control character and a character past the
    // rasterised range: each is the box.
    const std::vector<unsigned char> boxed = drawn("C\xef\xbf\xbd" "a\xef\xbf\xbd" "t\xef\xbf\xbd" "s");
    for (const std::string text : {"C\xe9" "a\x80t\x01s", "C\xc2\x85" "a\xe2\x82\xac" "t\xf0\x9f\x9a\x80s"}) {
        EXPECT_EQ(drawn(text), boxed) << ::testing::PrintToString(text);
    }
    EXPECT_NE(drawn("Cats"), boxed);

    clear();
    renderer->renderText("", 50, 400, 1.0f, kTextColour);
    EXPECT_EQ(read().inked(0, 0, kSize, kSize), 0);
}

TEST_F(TextRendererTest, LeavesItsProgramCurrentAndNothingBound)
{
    const auto renderer = makeRenderer();
    glEnable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE3);
    for (const std::string text : {"Qel", ""}) {
        SCOPED_TRACE(text);
        renderer->renderText(text, 10, 10, 1.0f, kHeartColour);
        const GLint program = integer(GL_CURRENT_PROGRAM);
        ASSERT_NE(program, 0);
        glm::vec3 colour(0.0f);
        glGetUniformfv(program, glGetUniformLocation(program, "textColor"), &colour[0]);
        EXPECT_EQ(colour, kHeartColour);
        EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D_ARRAY), 0);
        EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), 0);
        EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    }
    glDisable(GL_DEPTH_TEST);
}

TEST_F(TextRendererTest, MissingFontsAreReportedTheSymbolsDrawNothingTheTextBoxes)
{
    // Shaders and one font of the two.
    struct Case {
        const char* present;
        int codesReported;  // of the missing font: 0 to 127, as a broken font always reported
    };
    for (const Case& c : {Case{kTextFontFile, 128}, Case{kSymbolFontFile, 128}}) {
        SCOPED_TRACE(c.present);
        TempDirectory folder;
        std::filesystem::create_directories(folder.path() / "assets" / "fonts");
        std::filesystem::copy(kRunDir / "assets" / "shader", folder.path() / "assets" / "shader");
        std::filesystem::copy_file(kRunDir / c.present, folder.path() / c.present);

        testing::internal::CaptureStdout();
        const auto renderer = makeRenderer(folder.path());
        const std::string output = testing::internal::GetCapturedStdout();

        std::string expected = "ERROR::FREETYPE: Failed to load font\n";
        for (int code = 0; code < c.codesReported; ++code) {
            expected += "ERROR::FREETYTPE: Failed to load Glyph\n";
        }
        EXPECT_EQ(output, expected);

        clear();
        if (std::string(c.present) == kTextFontFile) {
            EXPECT_TRUE(renderer->symbolGlyphs().empty());
            EXPECT_GT(renderer->textGlyphs().size(), 300u);
            renderer->drawLivesAndClock(5, "");
            EXPECT_EQ(read().inked(0, 0, kSize, kSize), 0);
            renderer->drawMessage(kTaskMessage);
            EXPECT_GT(read().inked(0, 0, kSize, 100), 1000);
        } else {
            // Only the box, as high as a capital of 48 pixels is; every character shows it.
            ASSERT_EQ(renderer->textGlyphs().size(), 1u);
            const Glyph& box = renderer->textGlyphs().at(kReplacementCharacter);
            EXPECT_NEAR(box.size.y, 34, 3);
            EXPECT_FLOAT_EQ(renderer->textWidth("abc", 1.0f), 3.0f * static_cast<float>(box.advance >> 6));
            EXPECT_GE(renderer->lineHeight(1.0f), static_cast<float>(box.size.y));
            renderer->renderText("abc", 50, 400, 1.0f, kTextColour);
            EXPECT_GT(read().inked(0, 0, kSize, kSize), 3 * box.size.y);
        }
    }
}

TEST_F(TextRendererTest, HudShowsHeartsTopLeftStatisticsBelowThemAndTheTaskAtTheBottom)
{
    const auto renderer = makeRenderer();
    renderer->drawStatistics(60, 16, 23);
    renderer->drawLivesAndClock(5, "");
    renderer->drawMessage(kTaskMessage);
    const Picture picture = read();

    const std::filesystem::path output = kRunDir.parent_path() / "test-output";
    std::filesystem::create_directories(output);
    EXPECT_TRUE(test::writePng((output / "hud.png").string(), picture.rgba, kSize, kSize));

    // Regions: the life row around its baseline 740, the statistics around 650-610, the task
    // line around 25. Nothing is drawn anywhere else.
    const int lives = picture.inked(0, 700, kSize, kSize);
    const int statistics = picture.inked(0, 595, kSize, 670);
    const int task = picture.inked(0, 0, kSize, 90);
    EXPECT_EQ(picture.inked(0, 0, kSize, kSize), lives + statistics + task);
    EXPECT_GT(statistics, 300);

    const auto heart = [&](int x, int y) { return picture.isColour(x, y, kHeartColour); };
    const auto textColoured = [&](int x, int y) { return picture.isColour(x, y, kTextColour); };
    EXPECT_GT(picture.count(0, 700, kSize, kSize, heart), lives / 2);
    EXPECT_EQ(picture.count(0, 700, kSize, kSize, textColoured), 0);
    EXPECT_GT(picture.count(0, 0, kSize, 90, textColoured), task / 4);
    EXPECT_EQ(picture.count(0, 0, kSize, 700, heart), 0);

    // Five hearts in a row from the left margin: five runs of heart pixels across their middle.
    const Glyph& symbol = renderer->symbolGlyphs().at('T');
    const int middle = 740 + static_cast<int>(std::lround((symbol.bearing.y - symbol.size.y / 2.0) * 1.5));
    int runs = 0;
    int firstInk = -1;
    for (int x = 0; x < kSize; ++x) {
        const bool inHeart = heart(x, middle);
        runs += inHeart && (x == 0 || !heart(x - 1, middle)) ? 1 : 0;
        if (firstInk < 0 && !picture.isBlank(x, middle)) {
            firstInk = x;
        }
    }
    EXPECT_EQ(runs, 5);
    EXPECT_NEAR(firstInk, 25 + symbol.bearing.x * 1.5, 2.0);
}

TEST_F(TextRendererTest, ThePausedLineStandsLargeInTheMiddleOfTheWindow)
{
    const auto renderer = makeRenderer();
    renderer->drawPaused();
    const Picture picture = read();
    glm::ivec2 low(kSize);
    glm::ivec2 high(-1);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!picture.isBlank(x, y)) {
                low = glm::min(low, glm::ivec2(x, y));
                high = glm::max(high, glm::ivec2(x, y));
            }
        }
    }
    ASSERT_GE(high.x, 0) << "nothing drawn";
    const glm::vec2 middle = glm::vec2(low + high) / 2.0f;
    EXPECT_NEAR(middle.x, kSize / 2, 6.0);
    EXPECT_NEAR(middle.y, kSize / 2, 6.0);
    EXPECT_GT(high.x - low.x, 200) << "twice the task line's size";
    EXPECT_GT(picture.count(0, 0, kSize, kSize, [&](int x, int y) { return picture.isColour(x, y, kTextColour); }),
              1000);
}

}  // namespace
}  // namespace qel
