// The names players show on the online leaderboards, as the score service checks them and the
// game's name screen checks them before sending (one rule in one place). A name is 3 to 20
// characters of letters (ASCII and the Latin letters from U+00C0 to U+024F), digits, spaces and
// the marks - _ . ', with no space at either end and never two in a row. Anything else (markup,
// control characters, quotes, other scripts' look-alikes) is refused with a reason, so no client
// has to escape what it shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kMinNameCharacters = 3;
inline constexpr int kMaxNameCharacters = 20;

// Why `name` cannot be shown, or nothing when it can.
std::optional<std::string> DisplayNameProblem(std::string_view name);

}  // namespace platform
