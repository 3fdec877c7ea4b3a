// The identifiers the online leaderboard service issued for the game's two leaderboards, as
// generated from the publisher's service account. The game itself addresses leaderboards by name
// ("Normal Mode Leaderboard", "Extreme Mode Leaderboard"); assets/config/game_services.json maps
// each name to the identifier below, so the two must be kept in step.
#pragma once

namespace eatery {

class GameServicesIds {
 public:
  static constexpr const char* leaderboard_normal_mode_scoreboard = "eat-normal-7Kq2Vx9";
  static constexpr const char* leaderboard_extreme_mode_scoreboard = "eat-extreme-4Wp8Zc";
};

}  // namespace eatery
