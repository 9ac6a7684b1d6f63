// GhostFormat: the bytes of a ghost file, best.ghost, written and read without touching any
// file: a versioned header with the player's name and the run's time, then the poses.
#pragma once

#include "records/Ghost.h"

#include <optional>
#include <string>
#include <string_view>

namespace qel {

// The layout, little-endian throughout, floats as IEEE 754 binary32:
//
//   offset      size    field
//   0           8       magic "QELGHOST"
//   8           2       format version, 1 (u16)
//   10          1       name length n in bytes, 1-96 (u8)
//   11          n       the player's name, UTF-8, a clean name (see PlayerName.h)
//   11+n        4       the run's time in milliseconds, at most 600 000 (u32)
//   15+n        4       pose count c, 1-36 000 (u32)
//   19+n        32 c    the poses, each: run clock in seconds, position x y z, orientation
//                       w x y z (8 f32)
//
// and nothing after. The clocks start at 0 or later, never go back and end at 600 s at the
// latest; every number is finite; every orientation is a unit quaternion (length within
// kGhostUnitTolerance of 1).

inline constexpr std::string_view kGhostMagic = "QELGHOST";
inline constexpr std::uint16_t kGhostVersion = 1;
inline constexpr std::size_t kMaxGhostNameBytes = 96;  // 24 characters of up to 4 bytes
inline constexpr std::uint32_t kMaxGhostMilliseconds = 600'000;
inline constexpr float kGhostUnitTolerance = 1e-3f;
inline constexpr std::size_t kGhostHeaderBytes = 8 + 2 + 1 + 4 + 4;  // without the name
inline constexpr std::size_t kGhostPoseBytes = 8 * 4;
inline constexpr std::size_t kMaxGhostFileBytes =
    kGhostHeaderBytes + kMaxGhostNameBytes + kMaxGhostPoses * kGhostPoseBytes;

// The file's bytes for `ghost`; nothing when the ghost breaks a rule above, so that the game
// never writes a file it would refuse to read.
std::optional<std::string> encodeGhost(const Ghost& ghost);

// The ghost in `bytes`; nothing unless they are a whole ghost file that keeps every rule above.
std::optional<Ghost> decodeGhost(std::string_view bytes);

}  // namespace qel
