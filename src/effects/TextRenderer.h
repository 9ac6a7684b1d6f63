// TextRenderer: screen text in UTF-8 and the HUD, drawn over the finished 3-D frame, one draw a
// string. Owns both fonts, rasterised once at construction into one GL_RED array texture per font
// with a layer per character, their quad buffers and a copy of the text program; every GL object
// goes when the renderer goes.
#pragma once

#include "effects/FontRasterizer.h"
#include "effects/Glyph.h"
#include "effects/Hud.h"
#include "render/GlObject.h"
#include "render/Shader.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace qel {

// Fonts, relative to the working directory: the text font and the symbol font ('T' is a heart).
inline constexpr const char* kTextFontFile = "assets/fonts/atarian.ttf";
inline constexpr const char* kSymbolFontFile = "assets/fonts/hearts.ttf";

// The text font's characters the renderer has glyphs for, U+0020-U+017F (Basic Latin, Latin-1
// Supplement, Latin Extended-A): a text shown on screen keeps to them, anything else is the box.
inline constexpr char32_t kFirstPrintableCode = 0x20;
inline constexpr char32_t kLastTextCode = 0x17F;

class TextRenderer {
public:
    // `shader` is the program of freetype.vert and freetype.frag with its "projection" already
    // set for `width` x `height` (textProjection in Hud.h); the renderer sets it again only when
    // resized. The copy shares the program.
    // Needs a current context. Loads both fonts 48 pixels high: the text font's U+0020-U+017F
    // (Basic Latin, Latin-1 Supplement, Latin Extended-A) and an outlined box, the symbol font's
    // codes 0-127. A font that fails prints its messages; then the text font draws every
    // character as the box, the symbol font nothing. Leaves GL_UNPACK_ALIGNMENT 1.
    TextRenderer(Shader shader, int width, int height);

    // Draws the UTF-8 `text` with the pen starting at (x, y) on the baseline, in window pixels
    // from the bottom-left corner; scale 1 draws the 48-pixel glyphs as they are. Each character
    // is one quad (a malformed byte is one U+FFFD); a character the font lacks, one outside the
    // rasterised range and U+FFFD itself show the box, as high as a capital, and move the pen
    // past it. The string is one upload and one draw call. Changes no blend, depth or cull state: the text
    // blends with the GL_SRC_ALPHA / GL_ONE_MINUS_SRC_ALPHA blending the game switches on at
    // start-up. Leaves the text program current, texture unit 0 active and no vertex array or
    // array texture bound.
    void renderText(const std::string& text, float x, float y, float scale, const glm::vec3& colour);
    // The same with the symbol font; a symbol it lacks draws nothing and keeps the pen.
    void renderSymbols(const std::string& text, float x, float y, float scale, const glm::vec3& colour);

    // The HUD (texts and places in Hud.h), fitted to the window's size (hudLayout).
    // Three small lines near the top-left corner: "FPS: ", "Frametime: ... ms", "Objects drawn: ".
    void drawStatistics(int fps, int frameTimeMs, int objects);
    // One heart per life in a row near the top-left corner (none for 0 or less), and the run's
    // clock (its text, "21.31") in the top right corner.
    void drawLivesAndClock(int lives, const std::string& runClock);
    // The task line along the bottom edge.
    void drawMessage(const std::string& text);
    // "Paused", large, across the middle of the window.
    void drawPaused();
    // An end screen's lines, each centred across the window at its place in `layout` (drawn
    // over its band, which the caller draws first).
    void drawEndScreenLines(const std::vector<EndScreenLine>& lines, const EndScreenLayout& layout);

    // Measures of the text font at `scale`, in pixels, for laying out lines and columns: how far
    // the pen moves over the UTF-8 `utf8` (what renderText draws it across: centre it, or
    // right-align it, by this); the distance between the baselines of successive lines; how far
    // its characters reach above and below the baseline (accented capitals and the box
    // included). Rows lineHeight apart never touch.
    float textWidth(const std::string& utf8, float scale) const;
    float lineHeight(float scale) const;
    float ascent(float scale) const;
    float descent(float scale) const;

    const GlyphTable& textGlyphs() const { return text_.glyphs; }
    const GlyphTable& symbolGlyphs() const { return symbols_.glyphs; }
    // The fonts' glyph arrays (GL_TEXTURE_2D_ARRAY), for inspection; 0 for a font without
    // pixels. The renderer keeps owning them.
    GLuint textGlyphArray() const { return text_.glyphArray.id(); }
    GLuint symbolGlyphArray() const { return symbols_.glyphArray.id(); }
    // The window size the renderer draws for, in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The window's framebuffer is now `width` x `height` pixels: the text keeps its pixel size
    // and the HUD its corners. Sets the program's "projection" (leaving it current).
    void resize(int width, int height);
    // The largest scale the HUD grows to where the window has room (the player's HUD size: 0.75
    // to 1.5; 1 at first). It shrinks below that only where it must.
    void setHudScale(float largest) { hudScale_ = largest; }
    float hudScale() const { return hudScale_; }

private:
    // One rasterised font and the buffer its strings are drawn from.
    struct Font {
        GlyphTable glyphs;
        // One layer per glyph with pixels, each bitmap at its layer's origin and zeros around
        // it; the layers' sides are powers of two (see glyphArrayLayout).
        GlTexture glyphArray;
        GlVertexArray vertexArray;
        GlBuffer vertexBuffer;
    };

    // The HUD's layout for this window, its texts measured with the fonts; `runClock` is the
    // clock's text (the others do not depend on it).
    HudLayout hudLayoutFor(const std::string& runClock) const;
    void loadTextFont();
    void loadSymbolFont();
    void render(Font& font, const std::string& text, float x, float y, float scale, const glm::vec3& colour);

    Shader shader_;
    GLint textColorLocation_;  // freetype.frag's "textColor", looked up once
    int width_;
    int height_;
    float hudScale_ = 1.0f;
    Font text_;
    Font symbols_;
    FontLines textLines_;
};

}  // namespace qel
