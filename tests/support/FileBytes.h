// The whole of a file as bytes, for tests that compare what was written or left alone.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qel::test {

// Empty when the file cannot be read.
inline std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace qel::test
