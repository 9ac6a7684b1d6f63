// Paths: the game spells some file paths with '\' and some with '/'; both separate folders.
#pragma once

#include <string>

namespace qel {

// The path in the platform's form: every '\' becomes '/'. Messages keep the game's spelling;
// only the file system sees the converted form.
std::string platformPath(const std::string& gamePath);

}  // namespace qel
