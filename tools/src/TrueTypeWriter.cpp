/*
 * Serialises glyph outlines into the bytes of a TrueType font. Each table is built in its own
 * big-endian buffer, and one pass over the glyphs fills glyf, loca and hmtx together while
 * gathering the extremes that head, hhea, maxp and OS/2 need, so that pass comes first. The tables
 * are then joined behind a directory of tags, checksums, offsets and lengths. The checksum
 * adjustment in head depends on every other byte, so it is patched in at the very end.
 */
#include "TrueTypeWriter.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace qel::assets {

namespace {

// Big-endian byte buffer.
class Bytes {
public:
    void u8(std::uint32_t v) { data.push_back(static_cast<std::uint8_t>(v)); }
    // Each writer keeps only the low bits of its argument, so a value too large for its field
    // wraps without notice; callers keep values in range.
    void u16(std::uint32_t v) { u8(v >> 8); u8(v); }
    void s16(std::int32_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v) { u16(v >> 16); u16(v & 0xFFFF); }
    void zeros(size_t n) { data.insert(data.end(), n, 0); }
    void pad4() { while (data.size() % 4 != 0) u8(0); }
    void append(const Bytes& other) { data.insert(data.end(), other.data.begin(), other.data.end()); }
    // Overwrites four bytes already written; offset + 4 must not pass the end of the data.
    void putU32(size_t offset, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) data[offset + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
    std::vector<std::uint8_t> data;
};

// Adds the data up as big-endian 32-bit words, modulo 2^32. A short last word is filled with zeros
// on the right, so a table sums the same before and after pad4: 01 02 03 04 05 gives 0x01020304 +
// 0x05000000 = 0x06020304.
std::uint32_t checksum(const std::vector<std::uint8_t>& data)
{
    std::uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) {
            word = (word << 8) | (i + k < data.size() ? data[i + k] : 0);
        }
        sum += word;
    }
    return sum;
}

struct Box {
    std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Starts from the first point rather than from zero, so a glyph lying wholly to the right of the
// origin keeps its true xMin. Without points the box is all zeros.
Box boundsOf(const FontGlyph& glyph)
{
    Box box;
    bool first = true;
    for (const auto& contour : glyph.contours) {
        for (const GlyphPoint& p : contour) {
            if (first) {
                box = {p.x, p.y, p.x, p.y};
                first = false;
            }
            box.xMin = std::min(box.xMin, p.x);
            box.yMin = std::min(box.yMin, p.y);
            box.xMax = std::max(box.xMax, p.x);
            box.yMax = std::max(box.yMax, p.y);
        }
    }
    return box;
}

Bytes glyphData(const FontGlyph& glyph)
{
    Bytes out;
    if (glyph.contours.empty()) {
        return out;  // an empty glyph has no data at all
    }
    const Box box = boundsOf(glyph);
    out.s16(static_cast<std::int16_t>(glyph.contours.size()));
    out.s16(box.xMin);
    out.s16(box.yMin);
    out.s16(box.xMax);
    out.s16(box.yMax);
    int last = -1;
    for (const auto& contour : glyph.contours) {
        // The format stores the index of each contour's last point, counted through the whole
        // glyph: contours of 4 and 3 points give 3 and 6.
        last += static_cast<int>(contour.size());
        out.u16(static_cast<std::uint16_t>(last));
    }
    out.u16(0);  // no instructions
    // Flags: only the on-curve bit; every coordinate is a full 16-bit delta.
    for (const auto& contour : glyph.contours) {
        for (const GlyphPoint& p : contour) out.u8(p.onCurve ? 1 : 0);
    }
    // Coordinates are stored as differences from the previous point, all x before all y. The
    // running value carries over from one contour to the next and restarts only for y: x values of
    // 100, 300, 250 become 100, 200, -50.
    std::int16_t previous = 0;
    for (const auto& contour : glyph.contours) {
        for (const GlyphPoint& p : contour) { out.s16(p.x - previous); previous = p.x; }
    }
    previous = 0;
    for (const auto& contour : glyph.contours) {
        for (const GlyphPoint& p : contour) { out.s16(p.y - previous); previous = p.y; }
    }
    // Keeps every glyph's start, and so every loca offset, a multiple of four.
    out.pad4();
    return out;
}

Bytes nameTable(const std::string& family)
{
    const std::pair<std::uint16_t, std::string> names[] = {
        {1, family}, {2, "Regular"}, {3, family + " Regular"}, {4, family}, {5, "Version 1.0"},
        {6, [&] { std::string ps = family; ps.erase(std::remove(ps.begin(), ps.end(), ' '), ps.end()); return ps + "-Regular"; }()},
    };
    const std::uint16_t count = static_cast<std::uint16_t>(std::size(names));
    Bytes out, strings;
    out.u16(0);
    out.u16(count);
    // Where the strings begin: after the 6-byte header and the 12-byte records, 78 for six names.
    // Each record's own offset counts from there.
    out.u16(6 + 12 * count);
    for (const auto& [id, text] : names) {
        out.u16(3);       // Windows
        out.u16(1);       // Unicode BMP
        out.u16(0x409);   // English (US)
        out.u16(id);
        out.u16(static_cast<std::uint16_t>(text.size() * 2));
        out.u16(static_cast<std::uint16_t>(strings.data.size()));
        // Each byte becomes one 16-bit unit, so the text must be ASCII or Latin 1; UTF-8 sequences
        // would come out as separate characters.
        for (char c : text) strings.u16(static_cast<std::uint8_t>(c));
    }
    out.append(strings);
    return out;
}

// Format 4 subtable: one segment per mapped character plus the closing 0xFFFF segment.
Bytes cmapTable(const std::vector<FontGlyph>& glyphs)
{
    // The map puts the characters in ascending order, which format 4 requires of its segments. If
    // a character occurs twice, the later glyph wins. Glyph numbers start at 1 because 0 is
    // .notdef.
    std::map<std::uint16_t, std::uint16_t> charToGlyph;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        charToGlyph[static_cast<std::uint8_t>(glyphs[i].character)] = static_cast<std::uint16_t>(i + 1);
    }
    const std::uint16_t segments = static_cast<std::uint16_t>(charToGlyph.size() + 1);
    std::uint16_t searchRange = 1, entrySelector = 0;
    // Finds the largest power of two within the segment count, then doubles it for two-byte
    // entries. With 11 segments the loop stops at 8 with entrySelector 3, searchRange becomes 16,
    // and the rest is 22 - 16 = 6.
    while (searchRange * 2 <= segments) { searchRange *= 2; ++entrySelector; }
    searchRange *= 2;
    Bytes sub;
    sub.u16(4);
    sub.u16(16 + 8 * segments);
    sub.u16(0);
    sub.u16(segments * 2);
    sub.u16(searchRange);
    sub.u16(entrySelector);
    sub.u16(segments * 2 - searchRange);
    for (const auto& [c, g] : charToGlyph) sub.u16(c);
    sub.u16(0xFFFF);
    sub.u16(0);  // reserved
    for (const auto& [c, g] : charToGlyph) sub.u16(c);
    sub.u16(0xFFFF);
    // The reader adds this delta to the character modulo 65536. For '0' (48) as glyph 1 it is -47,
    // stored as 0xFFD1, and 48 + 0xFFD1 wraps to 1. The closing segment's delta of 1 takes 0xFFFF
    // to glyph 0 the same way.
    for (const auto& [c, g] : charToGlyph) sub.u16(static_cast<std::uint16_t>(g - c));
    sub.u16(1);
    // A zero range offset tells the reader to use the delta alone, so no glyph index array
    // follows.
    for (std::uint16_t i = 0; i < segments; ++i) sub.u16(0);

    Bytes out;
    out.u16(0);
    out.u16(1);
    out.u16(3);  // Windows
    out.u16(1);  // Unicode BMP
    out.u32(12);
    out.append(sub);
    return out;
}

}  // namespace

std::vector<std::uint8_t> buildTrueTypeFont(const FontInfo& info, const std::vector<FontGlyph>& inputGlyphs)
{
    // Glyph 0 goes in ahead of the given glyphs, which puts inputGlyphs[i] at i + 1, the number
    // cmapTable writes.
    std::vector<FontGlyph> glyphs = {FontGlyph{'\0', static_cast<std::uint16_t>(info.unitsPerEm / 2), {}}};
    glyphs.insert(glyphs.end(), inputGlyphs.begin(), inputGlyphs.end());
    const std::uint16_t glyphCount = static_cast<std::uint16_t>(glyphs.size());

    Bytes glyf, loca, hmtx;
    Box fontBox;
    std::uint16_t maxPoints = 0, maxContours = 0, advanceMax = 0;
    std::int16_t minLsb = 0x7FFF, minRsb = 0x7FFF, maxExtent = 0;
    for (const FontGlyph& g : glyphs) {
        // The offset is taken before the glyph is appended. A glyph's length is the gap to the
        // next offset, so an empty glyph has two equal ones, and the last glyph needs the extra
        // entry after the loop.
        loca.u32(static_cast<std::uint32_t>(glyf.data.size()));
        glyf.append(glyphData(g));
        const Box box = boundsOf(g);
        hmtx.u16(g.advance);
        hmtx.s16(box.xMin);
        advanceMax = std::max(advanceMax, g.advance);
        std::uint16_t points = 0;
        for (const auto& c : g.contours) points = static_cast<std::uint16_t>(points + c.size());
        maxPoints = std::max(maxPoints, points);
        maxContours = std::max(maxContours, static_cast<std::uint16_t>(g.contours.size()));
        // Glyphs without contours, such as .notdef, have a zero box that would distort the side
        // bearings.
        if (!g.contours.empty()) {
            fontBox = {std::min(fontBox.xMin, box.xMin), std::min(fontBox.yMin, box.yMin),
                       std::max(fontBox.xMax, box.xMax), std::max(fontBox.yMax, box.yMax)};
            minLsb = std::min(minLsb, box.xMin);
            minRsb = std::min(minRsb, static_cast<std::int16_t>(g.advance - box.xMax));
            maxExtent = std::max(maxExtent, box.xMax);
        }
    }
    loca.u32(static_cast<std::uint32_t>(glyf.data.size()));

    Bytes head;
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0);  // checksum adjustment, filled in last
    head.u32(0x5F0F3CF5);
    head.u16(0x000B);
    head.u16(info.unitsPerEm);
    head.zeros(16);  // created and modified: no dates, so the bytes never change
    head.s16(fontBox.xMin);
    head.s16(fontBox.yMin);
    head.s16(fontBox.xMax);
    head.s16(fontBox.yMax);
    head.u16(0);
    head.u16(8);
    head.s16(2);
    head.s16(1);  // long loca offsets
    head.s16(0);

    Bytes hhea;
    hhea.u32(0x00010000);
    hhea.s16(info.ascender);
    hhea.s16(info.descender);
    hhea.s16(0);
    hhea.u16(advanceMax);
    hhea.s16(minLsb);
    hhea.s16(minRsb);
    hhea.s16(maxExtent);
    hhea.s16(1);
    hhea.s16(0);
    hhea.s16(0);
    hhea.zeros(8);
    hhea.s16(0);
    // hmtx holds a full advance and bearing pair for every glyph, so this count equals the glyph
    // count.
    hhea.u16(glyphCount);

    Bytes maxp;
    maxp.u32(0x00010000);
    maxp.u16(glyphCount);
    maxp.u16(maxPoints);
    maxp.u16(maxContours);
    maxp.u16(0);
    maxp.u16(0);
    maxp.u16(2);
    maxp.zeros(16);

    Bytes os2;
    os2.u16(4);
    os2.s16(advanceMax);
    os2.u16(400);
    os2.u16(5);
    os2.u16(0);
    for (int v : {650, 600, 0, 75, 650, 600, 0, 350, 50, 300}) os2.s16(v);
    os2.s16(0);
    os2.zeros(10);  // PANOSE
    os2.zeros(16);  // Unicode ranges
    for (char c : {'Q', 'E', 'L', ' '}) os2.u8(static_cast<std::uint8_t>(c));
    os2.u16(0x40);  // regular
    std::uint16_t firstChar = 0xFFFF, lastChar = 0;
    // Goes over the given glyphs only, as .notdef's '\0' would pull firstChar down to 0. The cast
    // to an unsigned byte keeps characters above 127 from turning negative.
    for (const FontGlyph& g : inputGlyphs) {
        firstChar = std::min<std::uint16_t>(firstChar, static_cast<std::uint8_t>(g.character));
        lastChar = std::max<std::uint16_t>(lastChar, static_cast<std::uint8_t>(g.character));
    }
    os2.u16(firstChar);
    os2.u16(lastChar);
    os2.s16(info.ascender);
    os2.s16(info.descender);
    os2.s16(0);
    os2.u16(static_cast<std::uint16_t>(std::max<int>(info.ascender, fontBox.yMax)));
    // Descent is written as a positive distance here: a descender of -200 and a lowest point of
    // -250 give 250.
    os2.u16(static_cast<std::uint16_t>(std::max<int>(-info.descender, -fontBox.yMin)));
    os2.u32(1);  // Latin 1
    os2.u32(0);
    os2.s16(info.ascender / 2);
    os2.s16(info.ascender);
    os2.u16(0);
    os2.u16(' ');
    os2.u16(0);

    Bytes post;
    post.u32(0x00030000);
    post.zeros(4);
    post.s16(-100);
    post.s16(50);
    post.zeros(20);

    const Bytes cmap = cmapTable(inputGlyphs);
    const Bytes name = nameTable(info.family);
    // The table directory is sorted by tag.
    const std::pair<const char*, const Bytes*> tables[] = {
        {"OS/2", &os2}, {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
        {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}, {"name", &name}, {"post", &post},
    };
    const std::uint16_t tableCount = static_cast<std::uint16_t>(std::size(tables));

    Bytes font;
    font.u32(0x00010000);
    font.u16(tableCount);
    // This and the 3 below hold for 8 to 15 tables; a count outside that range needs new values.
    font.u16(128);  // search range: 16 · 8
    font.u16(3);
    font.u16(tableCount * 16 - 128);
    // The first table follows the 12-byte header and ten 16-byte entries, at 172.
    size_t offset = 12 + 16 * tableCount;
    size_t headOffset = 0;
    Bytes body;
    for (const auto& [tag, bytes] : tables) {
        const Bytes& table = *bytes;
        for (int i = 0; i < 4; ++i) font.u8(static_cast<std::uint8_t>(tag[i]));
        font.u32(checksum(table.data));
        font.u32(static_cast<std::uint32_t>(offset));
        // The directory gives the length without padding, while the offsets count the padded body.
        font.u32(static_cast<std::uint32_t>(table.data.size()));
        if (std::string(tag) == "head") {
            headOffset = offset;
        }
        body.append(table);
        body.pad4();
        offset = 12 + 16 * tableCount + body.data.size();
    }
    font.append(body);
    // The sum must be taken while the adjustment, 8 bytes into head, is still zero. Writing the
    // difference makes the whole file add up to 0xB1B0AFBA.
    font.putU32(headOffset + 8, 0xB1B0AFBA - checksum(font.data));
    return font.data;
}

}  // namespace qel::assets
