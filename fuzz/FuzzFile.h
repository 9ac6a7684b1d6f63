// FuzzFile: the file a fuzz target hands to the game's reader, so that every input goes through
// the same path-based entry point the game uses. Owns a private temp folder, removed at the end:
// the one named in QEL_FUZZ_FOLDER when that is set, so that the input of a killed fuzzer stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qel::fuzz {

class FuzzFile {
public:
    // `name` is the file's path below the folder; its extension is kept, since some readers
    // (the model importer) choose their format by it.
    explicit FuzzFile(const std::string& name);
    ~FuzzFile();
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    // Replaces the file's contents with the input and returns its path.
    const std::string& write(const std::uint8_t* data, std::size_t size);

    // The file's bytes as they are now, for targets that check what a writer left in it.
    std::string contents() const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::string path_;
};

}  // namespace qel::fuzz
