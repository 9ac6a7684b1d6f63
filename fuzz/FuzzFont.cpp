// Fuzz target: rasterising a font file as the text renderer does (U+0020-U+017F, 48 pixels
// high). Every glyph comes with exactly width * rows bytes of coverage.
#include "FuzzFile.h"
#include "effects/FontRasterizer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qel::fuzz::FuzzFile file("assets/fonts/font.ttf");
    const auto font = qel::rasteriseFont(file.write(data, size).c_str(), qel::codeRange(0x20, 0x17F), 48);
    for (const std::optional<qel::GlyphBitmap>& glyph : font.glyphs) {
        if (!glyph) {
            continue;
        }
        if (glyph->size.x < 0 || glyph->size.y < 0 ||
            glyph->coverage.size() != static_cast<std::size_t>(glyph->size.x) * glyph->size.y) {
            std::abort();
        }
        if (!glyph->coverage.empty()) {
            volatile unsigned char last = glyph->coverage.back();
            (void)last;
        }
    }
    return 0;
}
