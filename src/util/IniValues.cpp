// IniValues: inih reads the text line by line through readLine and reports every value to
// onValue, which keeps the later of two values for a key and joins a value's continuation lines.
#include "util/IniValues.h"

#include <ini.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace qel {

namespace {

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A line that opens a section: '[' first after any white space, a ']' later on.
bool isSectionHeading(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r\n\f\v");
    return first != std::string::npos && line[first] == '[' && line.find(']', first) != std::string::npos;
}

// One parse in progress. inih calls back alike for a key's own line and for each continuation
// line of its value (an indented line after it, in the same section); only the line tells them
// apart, so the text reaches inih through readLine, which keeps the line being parsed.
struct Parse {
    explicit Parse(const std::string& parsed) : text(parsed) {}

    const std::string& text;
    size_t next = 0;                 // where the next line begins in `text`
    std::string line;                // the line inih is parsing, as it sees it
    bool lineHadValue = false;       // onValue was called for `line`
    bool headingSinceValue = false;  // a section opened after the last value
    const IniValues::Values::value_type* last = nullptr;  // the value last reported
    IniValues::Values values;
};

// inih's line source, in the manner of fgets: the next line with its '\n', cut at `size` - 1
// bytes (inih parses the rest of a longer line as a line of its own).
char* readLine(char* buffer, int size, void* source)
{
    Parse& parse = *static_cast<Parse*>(source);
    assert(size > 1);
    if (parse.next >= parse.text.size()) {
        return nullptr;
    }
    if (!parse.lineHadValue && isSectionHeading(parse.line)) {
        parse.headingSinceValue = true;
    }
    const size_t end = parse.text.find('\n', parse.next);
    const size_t lineEnd = end == std::string::npos ? parse.text.size() : end + 1;
    const size_t length = std::min(lineEnd - parse.next, static_cast<size_t>(size - 1));
    std::memcpy(buffer, parse.text.data() + parse.next, length);
    buffer[length] = '\0';
    parse.next += length;
    parse.line = buffer;  // up to a NUL byte, where inih stops reading the line too
    parse.lineHadValue = false;
    return buffer;
}

int onValue(void* user, const char* section, const char* name, const char* value)
{
    Parse& parse = *static_cast<Parse*>(user);
    if (name == nullptr) {
        return 1;  // a section's start, which only some builds of inih report
    }
    const IniValues::Values::key_type key{lowerCase(section), lowerCase(name)};
    const bool continuation = parse.last != nullptr && parse.last->first == key && *name != '\0' &&
                              !parse.line.empty() && isSpace(parse.line[0]) && !parse.headingSinceValue;
    std::string& stored = parse.values[key];
    if (!continuation) {
        stored.clear();
    } else if (!stored.empty()) {
        stored += '\n';  // as INIReader joins the lines of one value
    }
    stored += value != nullptr ? value : "";
    parse.last = &*parse.values.find(key);
    parse.lineHadValue = true;
    parse.headingSinceValue = false;
    return 1;
}

// The value's text, or nullptr when the key is not there.
const std::string* lookUpValue(const IniValues::Values& values, const std::string& section, const std::string& name)
{
    const auto found = values.find({lowerCase(section), lowerCase(name)});
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace

IniValues::IniValues(const std::string& text)
{
    Parse parse(text);
    parseError_ = ini_parse_stream(readLine, &parse, onValue, &parse);
    values_ = std::move(parse.values);
}

std::string IniValues::Get(const std::string& section, const std::string& name, const std::string& fallback) const
{
    const std::string* value = lookUpValue(values_, section, name);
    return value != nullptr ? *value : fallback;
}

long IniValues::GetInteger(const std::string& section, const std::string& name, long fallback) const
{
    const std::string text = Get(section, name, "");
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    return end > text.c_str() ? value : fallback;
}

double IniValues::GetReal(const std::string& section, const std::string& name, double fallback) const
{
    const std::string text = Get(section, name, "");
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end > text.c_str() ? value : fallback;
}

bool IniValues::GetBoolean(const std::string& section, const std::string& name, bool fallback) const
{
    const std::string text = lowerCase(Get(section, name, ""));
    if (text == "true" || text == "yes" || text == "on" || text == "1") {
        return true;
    }
    if (text == "false" || text == "no" || text == "off" || text == "0") {
        return false;
    }
    return fallback;
}

}  // namespace qel
