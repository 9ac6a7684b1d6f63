// IniValues: the values of one INI text, parsed by inih under its own rules (comments, sections,
// whitespace, continuation lines) and looked up as inih's INIReader looks them up. A key given
// twice keeps its later value, as git's and systemd's files do; INIReader would join the two.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace qel {

class IniValues {
public:
    // Parses `text`; a malformed line is passed over and the well-formed ones are kept.
    explicit IniValues(const std::string& text);

    // inih's result: 0, the number of the first malformed line, or negative when inih could not
    // parse at all (it ran out of memory).
    int ParseError() const { return parseError_; }

    // INIReader's lookups, under its names: section and key names in any case; the value, or
    // `fallback` when the key is not there or its value does not parse (integers by strtol in
    // any base, reals by strtod, each counting when at least one leading character parses;
    // booleans true/yes/on/1 and false/no/off/0 in any case).
    std::string Get(const std::string& section, const std::string& name, const std::string& fallback) const;
    long GetInteger(const std::string& section, const std::string& name, long fallback) const;
    double GetReal(const std::string& section, const std::string& name, double fallback) const;
    bool GetBoolean(const std::string& section, const std::string& name, bool fallback) const;

    // Values by section and key name, both in lower case.
    using Values = std::map<std::pair<std::string, std::string>, std::string>;

    // Every value the text gives, for a writer that must leave the other keys as they read.
    const Values& values() const { return values_; }

private:
    Values values_;
    int parseError_ = 0;
};

}  // namespace qel
