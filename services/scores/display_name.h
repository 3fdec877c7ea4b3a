// The names players show on the leaderboards. A name is 3 to 20 characters of letters (ASCII and
// the Latin letters from U+00C0 to U+024F), digits, spaces and the marks - _ . ', with no space
// at either end and never two in a row. Anything else (markup, control characters, quotes, other
// scripts' look-alikes) is refused with a reason, so no client has to escape what it shows.
// Names are unique on the service, compared without regard to ASCII case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eatery::scores {

inline constexpr int kMinNameCharacters = 3;
inline constexpr int kMaxNameCharacters = 20;

// Why `name` cannot be shown, or nothing when it can.
std::optional<std::string> DisplayNameProblem(std::string_view name);

// The name a new account gets until its player chooses one: "Player-" and 8 hex digits of `id`.
std::string DefaultDisplayName(std::string_view accountId);

}  // namespace eatery::scores
