#include "effects/TextRenderer.h"

#include "effects/FontRasterizer.h"
#include "effects/GlyphQuads.h"
#include "effects/Hud.h"

#include <optional>
#include <utility>

namespace qel {

namespace {

// Glyphs are rasterised for character codes 0 to 127, 48 pixels high.
constexpr int kGlyphCodes = 128;
constexpr unsigned kPixelHeight = 48;

// The vertex attribute of a quad vertex (x, y, s, t); freetype.vert reads it at location 0.
constexpr GLuint kQuadAttribute = 0;
// Glyph textures are sampled from unit 0 (freetype.frag's "glyph").
constexpr GLenum kGlyphTextureUnit = GL_TEXTURE0;

constexpr GLsizei kQuadVertexBytes = kFloatsPerVertex * sizeof(float);
constexpr GLsizeiptr kQuadBytes = kVerticesPerQuad * kQuadVertexBytes;

// Rasterises codes 0-127 of the font file at `path` into `glyphs`, one texture each, kept in
// `textures`. Every failure is reported and skipped: with no library or no face each code
// fails to load, so the table stays empty.
void rasteriseGlyphs(const char* path, GlyphTable& glyphs, std::vector<GlTexture>& textures)
{
    const std::vector<std::optional<GlyphBitmap>> bitmaps = rasteriseFont(path, kGlyphCodes, kPixelHeight);
    // Coverage bitmaps are rows of single bytes with no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < kGlyphCodes; ++code) {
        const std::optional<GlyphBitmap>& bitmap = bitmaps[static_cast<std::size_t>(code)];
        if (!bitmap) {
            continue;
        }
        GlTexture texture = GlTexture::generate();
        glBindTexture(GL_TEXTURE_2D, texture.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, bitmap->size.x, bitmap->size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                     bitmap->coverage.empty() ? nullptr : bitmap->coverage.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glyphs.emplace(static_cast<char>(code), Glyph{texture.id(), bitmap->size, bitmap->bearing, bitmap->advance});
        textures.push_back(std::move(texture));
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A vertex array reading quad vertices from `buffer`, which starts with room for one quad.
void createQuadBuffer(GlVertexArray& vertexArray, GlBuffer& buffer)
{
    vertexArray = GlVertexArray::generate();
    buffer = GlBuffer::generate();
    glBindVertexArray(vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
    glBufferData(GL_ARRAY_BUFFER, kQuadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(kQuadAttribute);
    glVertexAttribPointer(kQuadAttribute, kFloatsPerVertex, GL_FLOAT, GL_FALSE, kQuadVertexBytes, nullptr);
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
    rasteriseGlyphs(kTextFontFile, text_.glyphs, text_.textures);
    createQuadBuffer(text_.vertexArray, text_.vertexBuffer);
}

void TextRenderer::loadSymbolFont()
{
    rasteriseGlyphs(kSymbolFontFile, symbols_.glyphs, symbols_.textures);
    createQuadBuffer(symbols_.vertexArray, symbols_.vertexBuffer);
}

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
    if (!quads.textures.empty()) {
        // The whole string in one upload into fresh storage. Writing into storage that a draw
        // still in flight reads would make llvmpipe finish that draw first, once per glyph.
        glBindBuffer(GL_ARRAY_BUFFER, font.vertexBuffer.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices.size() * sizeof(float)),
                     quads.vertices.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        for (std::size_t i = 0; i < quads.textures.size(); ++i) {
            glBindTexture(GL_TEXTURE_2D, quads.textures[i]);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i) * kVerticesPerQuad, kVerticesPerQuad);
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void TextRenderer::drawStatistics(int fps, int frameTimeMs, int objects)
{
    const HudLayout layout = hudLayout(height_);
    const auto texts = statisticsTexts(fps, frameTimeMs, objects);
    for (int line = 0; line < kStatisticsLines; ++line) {
        const TextPlacement& place = layout.statistics[line];
        renderText(texts[line], place.pen.x, place.pen.y, place.scale, place.colour);
    }
}

void TextRenderer::drawLives(int count)
{
    const TextPlacement place = hudLayout(height_).lives;
    renderSymbols(livesText(count), place.pen.x, place.pen.y, place.scale, place.colour);
}

void TextRenderer::drawMessage(const std::string& text)
{
    const TextPlacement place = hudLayout(height_).task;
    renderText(text, place.pen.x, place.pen.y, place.scale, place.colour);
}

}  // namespace qel
