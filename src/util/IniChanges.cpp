// IniChanges: the text is cut into lines classed as inih classes them (blank, comment, section
// heading, entry, continuation of the entry above, or a line it rejects), each change is a
// splice into those lines, and the edited text is read back through IniValues before it is
// kept, so that no change can move another key's value.
#include "util/IniChanges.h"

#include "util/IniValues.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace qel {

namespace {

// inih passes over a UTF-8 byte order mark at the start of the text; so does the editing, and
// the mark is given back in front of the result.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkBytes = 3;

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// As inih looks for a separator: the first of `chars` (none when null) in [from, end), or an
// inline comment (';' after white space), whichever comes first; `end` when neither does.
std::size_t findCharsOrComment(const std::string& text, std::size_t from, std::size_t end, const char* chars)
{
    bool wasSpace = false;
    for (std::size_t i = from; i < end; ++i) {
        const char c = text[i];
        if ((chars != nullptr && c != '\0' && std::strchr(chars, c) != nullptr) || (wasSpace && c == ';')) {
            return i;
        }
        wasSpace = isSpace(c);
    }
    return end;
}

enum class LineKind {
    blank,
    comment,       // ';' or '#' first
    heading,       // "[section]"
    entry,         // "key = value" or "key: value"
    continuation,  // an indented line after an entry: more of that entry's value
    rejected,      // a line inih cannot read, and passes over
};

// One line of the text: offsets into it, and what inih makes of the line.
struct Line {
    std::size_t begin = 0;  // the line's first byte
    std::size_t end = 0;    // its '\n', or the end of the text
    std::size_t next = 0;   // the next line's first byte
    LineKind kind = LineKind::rejected;
    std::string section;    // the section it lies in, in lower case (a heading: the one it opens)
    std::string key;        // an entry's or continuation's key, in lower case
    // An entry's parts: where its name ends, its separator, and the value as the reader takes it.
    std::size_t nameEnd = 0;
    std::size_t separator = 0;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// Reads the section heading or entry that starts at `start` (the line's first non-space byte)
// and ends before `stop` (its last non-space byte + 1) into `line`.
void classifyContent(const std::string& text, std::size_t start, std::size_t stop, Line& line)
{
    if (text[start] == '[') {
        const std::size_t close = findCharsOrComment(text, start + 1, stop, "]");
        if (close < stop && text[close] == ']') {
            line.kind = LineKind::heading;
            // inih keeps the first kMaxIniNameBytes bytes of a section's name.
            line.section = lowerCase(text.substr(start + 1, std::min(close - start - 1, kMaxIniNameBytes)));
        }
        return;
    }
    const std::size_t separator = findCharsOrComment(text, start, stop, "=:");
    if (separator == stop || (text[separator] != '=' && text[separator] != ':')) {
        return;
    }
    line.kind = LineKind::entry;
    line.separator = separator;
    line.nameEnd = separator;
    while (line.nameEnd > start && isSpace(text[line.nameEnd - 1])) {
        --line.nameEnd;
    }
    line.key = lowerCase(text.substr(start, line.nameEnd - start));
    line.valueEnd = findCharsOrComment(text, separator + 1, stop, nullptr);
    line.valueBegin = separator + 1;
    while (line.valueBegin < line.valueEnd && isSpace(text[line.valueBegin])) {
        ++line.valueBegin;
    }
    while (line.valueEnd > line.valueBegin && isSpace(text[line.valueEnd - 1])) {
        --line.valueEnd;
    }
}

// The text's lines, classed in inih's order of tests: a comment (or blank line) first, then a
// continuation (an indented line while an entry is open: blank lines, comments and rejected
// lines leave it open, a heading closes it), then a heading, then an entry.
std::vector<Line> scanLines(const std::string& text)
{
    std::vector<Line> lines;
    std::string section;
    std::string openKey;  // the key an indented line would continue; empty when none
    for (std::size_t begin = 0; begin < text.size();) {
        Line line;
        line.begin = begin;
        const std::size_t newline = text.find('\n', begin);
        line.end = newline == std::string::npos ? text.size() : newline;
        line.next = newline == std::string::npos ? text.size() : newline + 1;
        std::size_t start = begin;
        while (start < line.end && isSpace(text[start])) {
            ++start;
        }
        std::size_t stop = line.end;
        while (stop > start && isSpace(text[stop - 1])) {
            --stop;
        }
        line.section = section;
        if (start == stop) {
            line.kind = LineKind::blank;
        } else if (text[start] == ';' || text[start] == '#') {
            line.kind = LineKind::comment;
        } else if (!openKey.empty() && start > begin) {
            line.kind = LineKind::continuation;
            line.key = openKey;
        } else {
            classifyContent(text, start, stop, line);
            if (line.kind == LineKind::heading) {
                section = line.section;
                openKey.clear();
            } else if (line.kind == LineKind::entry) {
                openKey = line.key;
            }
        }
        lines.push_back(std::move(line));
        begin = lines.back().next;
    }
    return lines;
}

// The text's line end: "\r\n" when its first line ends so, "\n" otherwise.
std::string lineEndOf(const std::string& text)
{
    const std::size_t newline = text.find('\n');
    return newline != std::string::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

// True when a line of `contentBytes` bytes before its '\n' reaches the reader whole.
bool lineFits(std::size_t contentBytes)
{
    return contentBytes + 1 <= kMaxIniLineBytes;
}

bool isBlankCharacter(char c)
{
    return c == ' ' || c == '\t';
}

bool hasControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    });
}

bool hasBlankAtAnEnd(const std::string& text)
{
    return !text.empty() && (isBlankCharacter(text.front()) || isBlankCharacter(text.back()));
}

bool hasCommentAfterBlank(const std::string& text)
{
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == ';' && isBlankCharacter(text[i - 1])) {
            return true;
        }
    }
    return false;
}

// Shared by section and key names: short enough to be kept whole, one line, nothing trimmed
// off, no inline comment.
bool isPlainName(const std::string& name)
{
    return name.size() <= kMaxIniNameBytes && !hasControlCharacter(name) && !hasBlankAtAnEnd(name) &&
           !hasCommentAfterBlank(name);
}

bool isSectionName(const std::string& section)
{
    return isPlainName(section) && section.find_first_of("[]") == std::string::npos;
}

bool isKeyName(const std::string& key)
{
    return !key.empty() && isPlainName(key) && key.find_first_of("=:") == std::string::npos &&
           key.front() != ';' && key.front() != '#' && key.front() != '[';
}

// One cut in the text: `length` bytes at `at` replaced by `with`.
struct Splice {
    std::size_t at;
    std::size_t length;
    std::string with;
};

std::string applySplices(std::string text, std::vector<Splice> splices)
{
    // From the back, so that each cut's offsets still hold when it is made.
    std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.at > b.at; });
    for (const Splice& splice : splices) {
        text.replace(splice.at, splice.length, splice.with);
    }
    return text;
}

// The new value in place of the entry's old one, and the old value's continuation lines gone
// (any blank or comment lines among them stay). Nothing when the line would grow too long.
std::optional<std::string> replaceValue(const std::string& text, const std::vector<Line>& lines,
                                        std::size_t index, const std::string& value)
{
    const Line& entry = lines[index];
    std::string piece = value;
    if (!value.empty() && entry.valueBegin == entry.valueEnd) {
        // An empty value: spaced from '=' as the name is, and from an inline comment after it.
        if (entry.valueBegin == entry.separator + 1 && entry.nameEnd < entry.separator) {
            piece.insert(0, " ");
        }
        if (entry.valueEnd < entry.end && text[entry.valueEnd] == ';') {
            piece += ' ';
        }
    }
    const std::size_t contentBytes = entry.end - entry.begin - (entry.valueEnd - entry.valueBegin) + piece.size();
    if (!lineFits(contentBytes)) {
        return std::nullopt;
    }
    std::vector<Splice> splices{{entry.valueBegin, entry.valueEnd - entry.valueBegin, piece}};
    for (std::size_t i = index + 1; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::entry || lines[i].kind == LineKind::heading) {
            break;
        }
        if (lines[i].kind == LineKind::continuation) {
            splices.push_back({lines[i].begin, lines[i].next - lines[i].begin, {}});
        }
    }
    return applySplices(text, std::move(splices));
}

// "key = value", spaced around the separator as `model` (an entry of the text) is, or with
// " = " when there is none.
std::string entryLine(const std::string& text, const Line* model, const IniChange& change)
{
    if (model == nullptr) {
        return change.key + " = " + change.value;
    }
    const bool spaceBefore = model->nameEnd < model->separator;
    const bool spaceAfter = model->separator + 1 < model->end && isBlankCharacter(text[model->separator + 1]);
    return change.key + (spaceBefore ? " " : "") + text[model->separator] + (spaceAfter ? " " : "") + change.value;
}

// Adds the key to the last block of its section: after the block's last entry (and the lines
// that continue it), or when it has none after its last line the reader rejects, or else right
// after its heading. Past those lines only blank lines and comments follow in the block, so
// the new line continues nothing and nothing continues it. A section the text lacks is added
// at the end, after a blank line. Nothing when the new line would be too long.
std::optional<std::string> addEntry(const std::string& text, const std::vector<Line>& lines, const IniChange& change)
{
    const std::string section = lowerCase(change.section);
    // The block: its heading's index (none for the part before the first heading) and its end.
    std::optional<std::size_t> heading;
    bool found = section.empty();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::heading && lines[i].section == section) {
            heading = i;
            found = true;
        }
    }
    const std::string lineEnd = lineEndOf(text);
    if (!found) {
        const std::string entry = entryLine(text, nullptr, change);
        if (!lineFits(entry.size() + lineEnd.size() - 1) || !lineFits(change.section.size() + 2 + lineEnd.size() - 1)) {
            return std::nullopt;
        }
        std::string added;
        if (!text.empty() && text.back() != '\n') {
            added += lineEnd;
        }
        if (!text.empty() && !(text.back() == '\n' && lines.back().kind == LineKind::blank)) {
            added += lineEnd;
        }
        return text + added + "[" + change.section + "]" + lineEnd + entry + lineEnd;
    }
    const std::size_t first = heading ? *heading + 1 : 0;
    std::size_t last = first;
    while (last < lines.size() && lines[last].kind != LineKind::heading) {
        ++last;
    }
    std::optional<std::size_t> after = heading;
    std::optional<std::size_t> lastRejected;
    const Line* model = nullptr;
    for (std::size_t i = first; i < last; ++i) {
        if (lines[i].kind == LineKind::entry || lines[i].kind == LineKind::continuation) {
            after = i;
        }
        if (lines[i].kind == LineKind::entry) {
            model = &lines[i];
        }
        if (lines[i].kind == LineKind::rejected) {
            lastRejected = i;
        }
    }
    if (model == nullptr && lastRejected) {
        after = lastRejected;
    }
    if (model == nullptr) {
        const auto anyEntry = std::find_if(lines.rbegin(), lines.rend(),
                                           [](const Line& line) { return line.kind == LineKind::entry; });
        model = anyEntry == lines.rend() ? nullptr : &*anyEntry;
    }
    const std::string entry = entryLine(text, model, change);
    if (!lineFits(entry.size() + lineEnd.size() - 1)) {
        return std::nullopt;
    }
    if (!after) {
        return entry + lineEnd + text;
    }
    const Line& previous = lines[*after];
    const std::string before = previous.next == previous.end ? lineEnd : "";
    return applySplices(text, {{previous.next, 0, before + entry + lineEnd}});
}

// The text with one change made, or nothing when a line would grow too long.
std::optional<std::string> edit(const std::string& text, const IniChange& change)
{
    const std::vector<Line> lines = scanLines(text);
    const std::string section = lowerCase(change.section);
    const std::string key = lowerCase(change.key);
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (lines[i].kind == LineKind::entry && lines[i].section == section && lines[i].key == key) {
            return replaceValue(text, lines, i, change.value);
        }
    }
    return addEntry(text, lines, change);
}

std::optional<IniChangeRefusal> checkChange(const IniChange& change)
{
    if (!isSectionName(change.section) || !isKeyName(change.key)) {
        return IniChangeRefusal::badName;
    }
    if (!readsBackWhole(change.value)) {
        return IniChangeRefusal::badValue;
    }
    return std::nullopt;
}

}  // namespace

bool readsBackWhole(const std::string& value)
{
    return value.size() <= kMaxIniValueBytes && !hasControlCharacter(value) && !hasBlankAtAnEnd(value) &&
           (value.empty() || value.front() != ';') && !hasCommentAfterBlank(value);
}

IniChangesResult applyIniChanges(const std::string& text, const std::vector<IniChange>& changes)
{
    const bool marked = text.compare(0, kByteOrderMarkBytes, kByteOrderMark) == 0;
    std::string body = marked ? text.substr(kByteOrderMarkBytes) : text;
    IniValues::Values values = IniValues(body).values();
    IniChangesResult result;
    for (std::size_t index = 0; index < changes.size(); ++index) {
        const IniChange& change = changes[index];
        if (const std::optional<IniChangeRefusal> refusal = checkChange(change)) {
            result.refused.push_back({index, *refusal});
            continue;
        }
        const IniValues::Values::key_type key{lowerCase(change.section), lowerCase(change.key)};
        const auto current = values.find(key);
        if (current != values.end() && current->second == change.value) {
            continue;
        }
        std::optional<std::string> edited = edit(body, change);
        if (!edited) {
            result.refused.push_back({index, IniChangeRefusal::lineTooLong});
            continue;
        }
        IniValues::Values expected = values;
        expected[key] = change.value;
        IniValues::Values readBack = IniValues(*edited).values();
        if (readBack != expected) {
            result.refused.push_back({index, IniChangeRefusal::notReadBack});
            continue;
        }
        body = std::move(*edited);
        values = std::move(readBack);
    }
    result.text = marked ? kByteOrderMark + body : std::move(body);
    return result;
}

}  // namespace qel
