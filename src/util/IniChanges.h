// IniChanges: edits the text of an INI file the way a careful person would by hand: each value
// asked for is changed where the reader (IniValues, on inih) takes it from, and everything else
// (comments, blank lines, unknown keys, spacing, line endings, order) stays byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qel {

// What inih, as Debian builds it, reads whole: a line of at most 199 bytes with its line end
// (a longer one is cut, and its rest read as a line of its own), and section and key names of
// at most 49 bytes (longer ones are cut short).
inline constexpr std::size_t kMaxIniLineBytes = 199;
inline constexpr std::size_t kMaxIniNameBytes = 49;
// The longest value that fits on a line with any name: name, " = ", value and "\r\n".
inline constexpr std::size_t kMaxIniValueBytes = kMaxIniLineBytes - kMaxIniNameBytes - 3 - 2;

// One value to set: `section` and `key` in any case, as the reader takes them; the empty
// section is the part of the file before its first section heading.
struct IniChange {
    std::string section;
    std::string key;
    std::string value;
};

enum class IniChangeRefusal {
    badName,       // the section or key would not read back as given (see applyIniChanges)
    badValue,      // the value would not read back whole (see readsBackWhole)
    lineTooLong,   // the line it lands on (with an inline comment kept there) would be cut
    notReadBack,   // the edited text would not read back as asked; the file is odd there
};

struct RefusedIniChange {
    std::size_t index;  // in the list of changes given
    IniChangeRefusal reason;
};

struct IniChangesResult {
    std::string text;                    // the text with every change not refused
    std::vector<RefusedIniChange> refused;  // in the order of the changes
};

// True when `value` reads back exactly as written after "key = ": at most kMaxIniValueBytes
// bytes, no line break or other control character but the tab, no space or tab at either end
// (the reader trims them), and no ';' at its start or after a space or tab (the reader takes
// the rest for a comment). Callers clean a value a player typed (a name) before they set it.
bool readsBackWhole(const std::string& value);

// Applies `changes` in order to `text` and returns the new text:
// - a key the text has gets the new value at its last occurrence in its section (the one the
//   reader keeps, whichever block of a section given twice it lies in); the lines that
//   continued its old value go, an inline comment after it stays;
// - a key the text lacks is added on a line of its own after the last entry of the section's
//   last block, spaced around '=' as that block's entries are (never indented: the reader would
//   take an indented line for a continuation of the entry above); a section the text lacks is
//   added at its end;
// - a value the text already gives changes nothing.
// A change is refused, and the text left as it was for it, when its value does not read back
// whole, when the section or key would not (longer than kMaxIniNameBytes, a control character,
// a space or tab at either end, a ';' after one; a section with '[' or ']'; an empty key, one
// with '=' or ':', or one beginning with ';', '#' or '['), when its line would be longer than
// kMaxIniLineBytes, or when the text read back would differ from the text before in any other
// value than this one, or would not give this one.
IniChangesResult applyIniChanges(const std::string& text, const std::vector<IniChange>& changes);

}  // namespace qel
