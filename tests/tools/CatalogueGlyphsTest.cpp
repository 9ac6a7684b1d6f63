// Every translation the build's catalogues hold can be drawn: each character is one the text
// renderer has a glyph for (its range and the text font's character map), and the pictures'
// titles are also in the character map of the font the generator letters them with.
#include "effects/TextRenderer.h"
#include "support/FileBytes.h"
#include "support/TempDirectory.h"
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace qel {
namespace {

namespace fs = std::filesystem;

// One message of a compiled catalogue: its original (without a context) and its translation,
// the forms of a plural separated by '\0'.
struct Message {
    std::string original;
    std::string translation;
};

// The messages of a GNU .mo file (magic, revision, count, the originals' and the translations'
// tables of length and offset), in either byte order; nothing for a file that is not one.
std::optional<std::vector<Message>> readCatalogue(const std::string& bytes)
{
    auto word = [&](std::size_t at, bool swapped) -> std::optional<std::uint32_t> {
        if (at + 4 > bytes.size()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[at + (swapped ? i : 3 - i)]);
            value = value << 8 | byte;
        }
        return value;
    };
    const std::optional<std::uint32_t> magic = word(0, false);
    if (!magic || (*magic != 0x950412de && *magic != 0xde120495)) {
        return std::nullopt;
    }
    const bool swapped = *magic == 0xde120495;
    const auto count = word(8, swapped), originals = word(12, swapped), translations = word(16, swapped);
    if (!count || !originals || !translations) {
        return std::nullopt;
    }
    auto text = [&](std::uint32_t table, std::uint32_t index) -> std::optional<std::string> {
        const auto length = word(table + 8 * std::size_t(index), swapped);
        const auto offset = word(table + 8 * std::size_t(index) + 4, swapped);
        if (!length || !offset || std::size_t(*offset) + *length > bytes.size()) {
            return std::nullopt;
        }
        return bytes.substr(*offset, *length);
    };
    std::vector<Message> messages;
    for (std::uint32_t i = 0; i < *count; ++i) {
        std::optional<std::string> original = text(*originals, i);
        std::optional<std::string> translation = text(*translations, i);
        if (!original || !translation) {
            return std::nullopt;
        }
        // "context\4original\0plural": the first original names the message.
        original->erase(std::min(original->find('\0'), original->size()));
        if (const std::size_t context = original->find('\4'); context != std::string::npos) {
            original->erase(0, context + 1);
        }
        if (!original->empty()) {  // the empty original is the catalogue's header
            messages.push_back({*original, *translation});
        }
    }
    return messages;
}

// A font's character map, read with FreeType as the game and cairo read it.
class CharacterMap {
public:
    explicit CharacterMap(const std::string& path)
    {
        if (FT_Init_FreeType(&library_) == 0 && FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
            face_ = nullptr;
        }
    }
    ~CharacterMap()
    {
        if (face_) {
            FT_Done_Face(face_);
        }
        if (library_) {
            FT_Done_FreeType(library_);
        }
    }
    CharacterMap(const CharacterMap&) = delete;
    CharacterMap& operator=(const CharacterMap&) = delete;

    bool loaded() const { return face_ != nullptr; }
    bool has(char32_t code) const { return face_ && FT_Get_Char_Index(face_, code) != 0; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// The titles the generator letters its pictures with: what it marks with trMark in its sources,
// as xgettext collects them for the catalogues.
std::set<std::string> pictureTitles()
{
    const std::regex marked(R"re(trMark\("((?:[^"\\]|\\.)*)"\))re");
    std::set<std::string> titles;
    for (const auto& entry : fs::directory_iterator(fs::path(QEL_SOURCE_DIR) / "tools" / "src")) {
        if (entry.path().extension() != ".cpp") {
            continue;
        }
        const std::string source = test::bytesOf(entry.path());
        for (std::sregex_iterator it(source.begin(), source.end(), marked), end; it != end; ++it) {
            titles.insert(std::regex_replace((*it)[1].str(), std::regex(R"(\\(.))"), "$1"));
        }
    }
    return titles;
}

std::string codeName(char32_t code)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

// What the fonts cannot draw of the catalogue's messages, one line for each character of each
// translation: the catalogue, the translation and the character named.
std::vector<std::string> missingGlyphs(const std::string& catalogue, const std::vector<Message>& messages,
                                       const CharacterMap& textFont, const CharacterMap& pictureFont,
                                       const std::set<std::string>& titles)
{
    std::vector<std::string> missing;
    for (const Message& message : messages) {
        const bool title = titles.count(message.original) > 0;
        std::string forms = message.translation;
        for (std::size_t start = 0, end; start <= forms.size(); start = end + 1) {
            end = std::min(forms.find('\0', start), forms.size());
            const std::string form = forms.substr(start, end - start);
            for (const char32_t code : decodeUtf8(form)) {
                std::string lacks;
                if (code < kFirstPrintableCode || code > kLastTextCode) {
                    lacks = "the text renderer's U+0020-U+017F";
                } else if (!textFont.has(code)) {
                    lacks = "the text font";
                } else if (title && !pictureFont.has(code)) {
                    lacks = "the pictures' font";
                }
                if (!lacks.empty()) {
                    missing.push_back(catalogue + ": \"" + form + "\" has " + codeName(code) + " \"" +
                                      encodeUtf8(code) + "\", which is not in " + lacks);
                }
            }
        }
    }
    return missing;
}

class CatalogueGlyphs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(textFont.loaded()) << kTextFontFile;
        ASSERT_TRUE(pictureFont.loaded()) << QEL_DISPLAY_FONT;
        ASSERT_FALSE(titles.empty()) << "no trMark'd title in the generator's sources";
    }

    const CharacterMap textFont{std::string(QEL_RUN_DIR) + "/" + kTextFontFile};
    const CharacterMap pictureFont{QEL_DISPLAY_FONT};
    const std::set<std::string> titles = pictureTitles();
};

TEST_F(CatalogueGlyphs, EveryTranslationOfTheBuildsCataloguesCanBeDrawn)
{
    const fs::path folder = fs::path(QEL_RUN_DIR) / "locale";
    if (!fs::is_directory(folder)) {
        GTEST_SKIP() << "the build has no catalogues in " << folder;
    }
    for (const auto& language : fs::directory_iterator(folder)) {
        const fs::path file = language.path() / "LC_MESSAGES" / "qel.mo";
        if (!fs::exists(file)) {
            continue;
        }
        const std::optional<std::vector<Message>> messages = readCatalogue(test::bytesOf(file));
        ASSERT_TRUE(messages) << file << " is not a compiled catalogue";
        for (const std::string& line :
             missingGlyphs(language.path().filename().string(), *messages, textFont, pictureFont, titles)) {
            ADD_FAILURE() << line;
        }
    }
}

// A catalogue made for the check, compiled by msgfmt as the build compiles the real ones: each
// translation that a font or the text renderer lacks a character of is named, and only those.
TEST_F(CatalogueGlyphs, NamesTheTranslationAndTheCharacterThatCannotBeDrawn)
{
    ASSERT_TRUE(titles.count("GAME OVER")) << "the check's example title";
    struct Case {
        const char* original;
        const char* translation;
        const char* missing;  // what the line names, nullptr: nothing is missing
    };
    const Case cases[] = {
        {"Resume", "Weiter → Spiel", "\"Weiter → Spiel\" has U+2192 \"→\", which is not in the text renderer's"},
        {"Cat", "猫", "U+732B"},
        // ŉ is in the text font but not in the pictures' font: it matters only in a title.
        {"GAME OVER", "ŉ FIN", "\"ŉ FIN\" has U+0149 \"ŉ\", which is not in the pictures' font"},
        {"Name", "ŉame", nullptr},
        {"Lives", "Größe, Ŝŷŝ, ñ, œ", nullptr},
    };
    test::TempDirectory folder;
    std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\""
                     "\n\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n";
    for (const Case& c : cases) {
        po += std::string("msgid \"") + c.original + "\"\nmsgstr \"" + c.translation + "\"\n\n";
    }
    // The plural's second form holds what the font lacks.
    po += "msgid \"%d life\"\nmsgid_plural \"%d lives\"\nmsgstr[0] \"%d vie\"\nmsgstr[1] \"%d vies ♥\"\n";
    folder.writeFile("test.po", po);
    const fs::path mo = folder.path() / "test.mo";
    const std::string command = "msgfmt -o '" + mo.string() + "' '" + (folder.path() / "test.po").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::optional<std::vector<Message>> messages = readCatalogue(test::bytesOf(mo));
    ASSERT_TRUE(messages);

    const std::vector<std::string> missing = missingGlyphs("test", *messages, textFont, pictureFont, titles);
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (c.missing) {
            expected.push_back(c.missing);
        }
    }
    expected.push_back("\"%d vies ♥\" has U+2665");
    ASSERT_EQ(missing.size(), expected.size()) << ::testing::PrintToString(missing);
    for (const std::string& part : expected) {
        EXPECT_TRUE(std::any_of(missing.begin(), missing.end(),
                                [&](const std::string& line) { return line.find(part) != std::string::npos; }))
            << part << " not among " << ::testing::PrintToString(missing);
    }
}

TEST(CatalogueReader, RefusesWhatIsNotACatalogue)
{
    const std::string notCatalogues[] = {"", "\xde\x12\x04", std::string("\xde\x12\x04\x95\0\0\0\0\x05\0\0\0", 12),
                                         std::string("\xde\x12\x04\x95\0\0\0\0\1\0\0\0\x1c\0\0\0\x24\0\0\0"
                                                     "\xff\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
                                                     36)};
    for (const std::string& bytes : notCatalogues) {
        EXPECT_FALSE(readCatalogue(bytes)) << ::testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace qel
