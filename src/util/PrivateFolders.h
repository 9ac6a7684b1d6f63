// PrivateFolders: makes the folders a per-user file lives in, readable by that user alone, as
// the desktop's own config and data folders are.
#pragma once

#include <filesystem>

namespace qel {

// Creates every missing folder on the way to `folder` with mode 0700 (less the umask); folders
// already there are left as they are. True when `folder` is a folder at the end.
bool createPrivateFolders(const std::filesystem::path& folder);

}  // namespace qel
