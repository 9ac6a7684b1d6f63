// FuzzFile: a temp folder per process (in memory where /dev/shm exists, or the one named in
// QEL_FUZZ_FOLDER) and one file rewritten for each input.
#include "FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace qel::fuzz {

namespace {

std::filesystem::path makeFolder()
{
    // scripts/fuzz names the folder, so that it can keep the input of a fuzzer it had to kill.
    if (const char* named = std::getenv("QEL_FUZZ_FOLDER"); named != nullptr && *named != '\0') {
        std::filesystem::create_directories(named);
        return named;
    }
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "qel-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temp folder below " + base.string());
    }
    return pattern;
}

}  // namespace

FuzzFile::FuzzFile(const std::string& name) : folder_(makeFolder()), path_((folder_ / name).string())
{
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
}

FuzzFile::~FuzzFile()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

const std::string& FuzzFile::write(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::abort();  // the fuzzer's own failure, not the reader's: stop at once
    }
    return path_;
}

std::string FuzzFile::contents() const
{
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace qel::fuzz
