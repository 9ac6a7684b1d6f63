// TextRenderer: both fonts rasterised into one glyph array each (the text font's with the box
// for what it lacks), and every string laid out into one buffer and drawn with one call.
#include "effects/TextRenderer.h"

#include "effects/FontRasterizer.h"
#include "effects/GlyphQuads.h"
#include "effects/Hud.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qel {

namespace {

// Glyphs are rasterised 48 pixels high: the text font's Basic Latin, Latin-1 Supplement and
// Latin Extended-A (the letters of English, German, French, Spanish and most of Europe's other
// languages), the symbol font's codes 0 to 127 (its strings are ASCII). The text font is asked
// for the control codes too, which it lacks: a broken font then reports codes 0 to 127 as it
// always has.
constexpr unsigned kPixelHeight = 48;
constexpr char32_t kFirstTextCode = 0;
constexpr char32_t kSymbolCodes = 128;

// The letter whose height the missing character's box takes, and the share of the pixel height
// a capital takes in a font that lacks it.
constexpr char32_t kCapitalLetter = U'H';
constexpr float kCapitalShare = 0.7f;

// The vertex attributes of a quad vertex: (x, y, s, t) and (layer, width, height);
// freetype.vert reads them at locations 0 and 1.
constexpr GLuint kQuadAttribute = 0;
constexpr GLuint kGlyphAttribute = 1;
// Glyph arrays are sampled from unit 0 (freetype.frag's "glyphs").
constexpr GLenum kGlyphTextureUnit = GL_TEXTURE0;

// The statistics' numbers the HUD keeps room for.
constexpr int kWidestStatistic = 9999;

constexpr GLsizei kQuadVertexBytes = kFloatsPerVertex * sizeof(float);

// The smallest power of two that is at least n (1 for n <= 1).
int powerOfTwoAtLeast(int n)
{
    int power = 1;
    while (power < n) {
        power *= 2;
    }
    return power;
}

// A glyph to be given a place in a font's array.
struct GlyphEntry {
    char32_t code;
    GlyphBitmap bitmap;
};

// Size of every layer of a glyph array: the largest bitmap's width and height, each rounded up
// to a power of two. Then the shader's scaling of a glyph's texel position into the layer's
// texture coordinates and the sampler's scaling back are exact, so every glyph samples at the
// texel positions a texture of its own would be sampled at.
glm::ivec2 glyphArrayLayout(const std::vector<GlyphEntry>& entries)
{
    glm::ivec2 largest(1);
    for (const GlyphEntry& entry : entries) {
        largest = glm::max(largest, entry.bitmap.size);
    }
    return {powerOfTwoAtLeast(largest.x), powerOfTwoAtLeast(largest.y)};
}

// The rasterised glyphs of `codes` (those that loaded).
std::vector<GlyphEntry> loadedGlyphs(const std::vector<char32_t>& codes, RasterisedFont& font)
{
    std::vector<GlyphEntry> entries;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (font.glyphs[i]) {
            entries.push_back({codes[i], std::move(*font.glyphs[i])});
        }
    }
    return entries;
}

// The box for what the text font lacks, as high as its capitals.
GlyphEntry missingCharacterEntry(const std::vector<GlyphEntry>& entries)
{
    int capitalHeight = static_cast<int>(std::lround(kCapitalShare * static_cast<float>(kPixelHeight)));
    for (const GlyphEntry& entry : entries) {
        if (entry.code == kCapitalLetter && entry.bitmap.bearing.y > 0) {
            capitalHeight = entry.bitmap.bearing.y;
        }
    }
    return {kReplacementCharacter, missingCharacterBox(capitalHeight)};
}

// Puts `entries` into `glyphs`, each bitmap with pixels in a layer of `glyphArray` (none when
// no bitmap has pixels).
void uploadGlyphs(const std::vector<GlyphEntry>& entries, GlyphTable& glyphs, GlTexture& glyphArray)
{
    int layers = 0;
    for (const GlyphEntry& entry : entries) {
        const GlyphBitmap& bitmap = entry.bitmap;
        const bool hasPixels = bitmap.size.x > 0 && bitmap.size.y > 0;
        glyphs[entry.code] = Glyph{hasPixels ? layers : 0, bitmap.size, bitmap.bearing, bitmap.advance};
        layers += hasPixels ? 1 : 0;
    }
    if (layers == 0) {
        return;
    }

    // Zeros around every bitmap: the shader keeps to each glyph's own texels, but the padding
    // must still hold something defined.
    const glm::ivec2 layerSize = glyphArrayLayout(entries);
    const std::vector<unsigned char> zeros(static_cast<std::size_t>(layerSize.x) * layerSize.y * layers, 0);
    glyphArray = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D_ARRAY, glyphArray.id());
    // Coverage bitmaps are rows of single bytes with no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RED, layerSize.x, layerSize.y, layers, 0, GL_RED, GL_UNSIGNED_BYTE,
                 zeros.data());
    for (const GlyphEntry& entry : entries) {
        const Glyph& glyph = glyphs.at(entry.code);
        if (glyph.size.x > 0 && glyph.size.y > 0) {
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, glyph.layer, glyph.size.x, glyph.size.y, 1, GL_RED,
                            GL_UNSIGNED_BYTE, entry.bitmap.coverage.data());
        }
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

// How the text's lines stack: the face's own metrics, stretched where a rasterised glyph (an
// accented capital, the box) reaches further, so that rows a line height apart never touch.
// A font that failed to load has only its glyphs to go by.
FontLines linesReaching(FontLines lines, const GlyphTable& glyphs)
{
    for (const auto& [code, glyph] : glyphs) {
        lines.ascender = std::max(lines.ascender, glyph.bearing.y);
        lines.descender = std::max(lines.descender, glyph.size.y - glyph.bearing.y);
    }
    lines.height = std::max(lines.height, lines.ascender + lines.descender);
    return lines;
}

// A vertex array reading quad vertices from `buffer`, which starts with room for one quad.
void createQuadBuffer(GlVertexArray& vertexArray, GlBuffer& buffer)
{
    vertexArray = GlVertexArray::generate();
    buffer = GlBuffer::generate();
    glBindVertexArray(vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
    glBufferData(GL_ARRAY_BUFFER, kVerticesPerQuad * kQuadVertexBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(kQuadAttribute);
    glVertexAttribPointer(kQuadAttribute, kPositionFloats, GL_FLOAT, GL_FALSE, kQuadVertexBytes, nullptr);
    glEnableVertexAttribArray(kGlyphAttribute);
    glVertexAttribPointer(kGlyphAttribute, kGlyphFloats, GL_FLOAT, GL_FALSE, kQuadVertexBytes,
                          reinterpret_cast<const void*>(kPositionFloats * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

}  // namespace

TextRenderer::TextRenderer(Shader shader, int width, int height)
    : shader_(std::move(shader)),
      textColorLocation_(glGetUniformLocation(shader_.getProgram(), "textColor")),
      width_(width),
      height_(height)
{
    loadTextFont();
    loadSymbolFont();
}

void TextRenderer::loadTextFont()
{
    // Every failure is reported and skipped; the box is there even when the whole font failed,
    // so that no text is ever lost from sight.
    const std::vector<char32_t> codes = codeRange(kFirstTextCode, kLastTextCode);
    RasterisedFont font = rasteriseFont(kTextFontFile, codes, kPixelHeight);
    std::vector<GlyphEntry> entries = loadedGlyphs(codes, font);
    // The control characters the font may map (a null, a carriage return) draw as the box.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const GlyphEntry& entry) { return entry.code < kFirstPrintableCode; }),
                  entries.end());
    entries.push_back(missingCharacterEntry(entries));
    uploadGlyphs(entries, text_.glyphs, text_.glyphArray);
    textLines_ = linesReaching(font.lines, text_.glyphs);
    createQuadBuffer(text_.vertexArray, text_.vertexBuffer);
}

void TextRenderer::loadSymbolFont()
{
    // Without a box: a symbol the font lacks draws nothing.
    const std::vector<char32_t> codes = codeRange(0, kSymbolCodes - 1);
    RasterisedFont font = rasteriseFont(kSymbolFontFile, codes, kPixelHeight);
    uploadGlyphs(loadedGlyphs(codes, font), symbols_.glyphs, symbols_.glyphArray);
    createQuadBuffer(symbols_.vertexArray, symbols_.vertexBuffer);
}

float TextRenderer::textWidth(const std::string& utf8, float scale) const
{
    return penAdvance(text_.glyphs, utf8, scale);
}

float TextRenderer::lineHeight(float scale) const { return static_cast<float>(textLines_.height) * scale; }

float TextRenderer::ascent(float scale) const { return static_cast<float>(textLines_.ascender) * scale; }

float TextRenderer::descent(float scale) const { return static_cast<float>(textLines_.descender) * scale; }

void TextRenderer::renderText(const std::string& text, float x, float y, float scale, const glm::vec3& colour)
{
    render(text_, text, x, y, scale, colour);
}

void TextRenderer::renderSymbols(const std::string& text, float x, float y, float scale, const glm::vec3& colour)
{
    render(symbols_, text, x, y, scale, colour);
}

void TextRenderer::render(Font& font, const std::string& text, float x, float y, float scale,
                          const glm::vec3& colour)
{
    shader_.use();
    glUniform3f(textColorLocation_, colour.r, colour.g, colour.b);
    glActiveTexture(kGlyphTextureUnit);
    glBindVertexArray(font.vertexArray.id());

    const GlyphQuads quads = layoutGlyphQuads(font.glyphs, text, x, y, scale);
    if (quads.quadCount() > 0) {
        // The whole string in one upload into fresh storage. Writing into storage that a draw
        // still in flight reads would make llvmpipe finish that draw first.
        glBindBuffer(GL_ARRAY_BUFFER, font.vertexBuffer.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices.size() * sizeof(float)),
                     quads.vertices.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, font.glyphArray.id());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.quadCount()) * kVerticesPerQuad);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void TextRenderer::resize(int width, int height)
{
    width_ = width;
    height_ = height;
    shader_.use();
    shader_.setUniform("projection", textProjection(width, height));
}

HudLayout TextRenderer::hudLayoutFor(const std::string& runClock) const
{
    HudWidths widths;
    widths.lives = penAdvance(symbols_.glyphs, livesText(kLifeRowRoom), 1.0f);
    widths.runClock = penAdvance(text_.glyphs, runClock, 1.0f);
    widths.runClockRoom = penAdvance(text_.glyphs, kRunClockRoom, 1.0f);
    widths.task = penAdvance(text_.glyphs, tr(kTaskMessage), 1.0f);
    // The statistics' numbers change every second: lines of four-digit numbers are fitted, so
    // that the layout stays still.
    widths.statistics = 0.0f;
    for (const std::string& line : statisticsTexts(kWidestStatistic, kWidestStatistic, kWidestStatistic)) {
        widths.statistics = std::max(widths.statistics, penAdvance(text_.glyphs, line, 1.0f));
    }
    widths.paused = penAdvance(text_.glyphs, tr(kPausedMessage), 1.0f);
    return hudLayout({width_, height_}, widths, hudScale_);
}

void TextRenderer::drawStatistics(int fps, int frameTimeMs, int objects)
{
    const HudLayout layout = hudLayoutFor(kRunClockRoom);
    const auto texts = statisticsTexts(fps, frameTimeMs, objects);
    for (int line = 0; line < kStatisticsLines; ++line) {
        const TextPlacement& place = layout.statistics[line];
        renderText(texts[line], place.pen.x, place.pen.y, place.scale, place.colour);
    }
}

void TextRenderer::drawLivesAndClock(int lives, const std::string& runClock)
{
    // One layout for both: a clock grown wider than its room may shrink the row they share.
    const HudLayout layout = hudLayoutFor(runClock);
    const TextPlacement& hearts = layout.lives;
    renderSymbols(livesText(lives), hearts.pen.x, hearts.pen.y, hearts.scale, hearts.colour);
    const TextPlacement& clock = layout.runClock;
    renderText(runClock, clock.pen.x, clock.pen.y, clock.scale, clock.colour);
}

void TextRenderer::drawMessage(const std::string& text)
{
    const TextPlacement place = hudLayoutFor(kRunClockRoom).task;
    renderText(text, place.pen.x, place.pen.y, place.scale, place.colour);
}

void TextRenderer::drawEndScreenLines(const std::vector<EndScreenLine>& lines, const EndScreenLayout& layout)
{
    for (std::size_t line = 0; line < lines.size() && line < layout.baselines.size(); ++line) {
        const float width = penAdvance(text_.glyphs, lines[line].text, layout.scale);
        renderText(lines[line].text, 0.5f * (static_cast<float>(width_) - width), layout.baselines[line], layout.scale,
                   lines[line].colour);
    }
}

void TextRenderer::drawPaused()
{
    const TextPlacement place = hudLayoutFor(kRunClockRoom).paused;
    renderText(tr(kPausedMessage), place.pen.x, place.pen.y, place.scale, place.colour);
}

}  // namespace qel
