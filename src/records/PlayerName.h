// PlayerName: the name a win is recorded under, cleaned so that it fits on one line of the
// times file, in the ghost's header and on the win screen.
#pragma once

#include <string>
#include <string_view>

namespace qel {

// The longest name kept, in characters (not bytes).
inline constexpr std::size_t kMaxPlayerNameCharacters = 24;
// The name given when nothing printable is left.
inline constexpr const char* kFallbackPlayerName = "Player";

// `raw` made a name: printable ASCII and well-formed UTF-8 characters are kept; control
// characters (C0, DEL, C1), tabs, line and paragraph separators and bytes that are not
// well-formed UTF-8 are dropped; spaces around it are trimmed; it is cut to
// kMaxPlayerNameCharacters. Empty after that: kFallbackPlayerName.
std::string cleanPlayerName(std::string_view raw);

// True when `name` is already a clean name (cleaning leaves it as it is): what the readers of
// the times and the ghost accept.
bool isCleanPlayerName(std::string_view name);

// The login name of this process's user from the password database, cleaned; the fallback
// when there is no entry.
std::string defaultPlayerName();

}  // namespace qel
