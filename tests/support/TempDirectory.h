// TempDirectory: a fresh folder under the system's temp folder, removed with its contents
// when the object goes; optionally a working-directory switch into it for the test's span.
#pragma once

#include <filesystem>
#include <string>

namespace qel::test {

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `contents` to the file at `relative` below this folder, creating its folders.
    void writeFile(const std::string& relative, const std::string& contents) const;

private:
    std::filesystem::path path_;
};

// Makes a folder the working directory until the object goes, then restores the old one.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& directory);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace qel::test
