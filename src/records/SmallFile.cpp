/*
 * Translates the status of readRegularFile() into the records' own three states, handing on bytes
 * only for a complete read, so the other two states come with an empty string.
 */
#include "records/SmallFile.h"

#include "util/RegularFile.h"

namespace qel {

SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    RegularFileRead read = readRegularFile(path.string(), maxBytes);
    switch (read.status) {
    case RegularFileRead::Status::read:
        return {SmallFileRead::State::read, std::move(read.bytes)};
    case RegularFileRead::Status::absent:
        return {SmallFileRead::State::missing, {}};
    case RegularFileRead::Status::unreadable:
        break;
    }
    return {SmallFileRead::State::unreadable, {}};
}

}  // namespace qel
