// TextLines: a program's output or a file's text cut into its lines, for tests that read them.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace qel::test {

// The lines of `text`, without their line feeds.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace qel::test
