// The names players show on the leaderboards: the rule is the game's own
// (platform/services/display_name.h), so the name screen refuses what the service refuses.
// Names are unique on the service, compared without regard to ASCII case.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/display_name.h"

namespace eatery::scores {

using platform::DisplayNameProblem;
using platform::kMaxNameCharacters;
using platform::kMinNameCharacters;

// The name a new account gets until its player chooses one: "Player-" and 8 hex digits of `id`.
std::string DefaultDisplayName(std::string_view accountId);

}  // namespace eatery::scores
