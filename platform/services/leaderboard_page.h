// What a leaderboard screen shows, apart from how it is drawn: the title (the leaderboard's name)
// and up to 10 rows, "1.  120" for rank and score, or the one row "No scores yet".
// A LeaderboardPresenter puts a page on screen; the game services call it from ShowLeaderboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct LeaderboardPage {
  std::string Title;
  std::vector<std::string> Rows;
};

// Scores highest first; rows past the tenth are left out.
LeaderboardPage MakeLeaderboardPage(const std::string& leaderboardName, const std::vector<std::int64_t>& scores);

inline constexpr const char* kNoScoresRow = "No scores yet";

class LeaderboardPresenter {
 public:
  virtual ~LeaderboardPresenter() = default;
  // Shows the page, replacing one already shown.
  virtual void Present(const LeaderboardPage& page) = 0;
};

}  // namespace platform
