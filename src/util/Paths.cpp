/*
 * Swaps separators in a copy, one for one, keeping the length.
 */
#include "util/Paths.h"

#include <algorithm>

namespace qel {

std::string platformPath(const std::string& gamePath)
{
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace qel
