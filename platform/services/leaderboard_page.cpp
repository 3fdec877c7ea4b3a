#include "platform/services/leaderboard_page.h"

#include "platform/services/leaderboard_file.h"

namespace platform {

LeaderboardPage MakeLeaderboardPage(const std::string& leaderboardName, const std::vector<std::int64_t>& scores) {
  LeaderboardPage page;
  page.Title = leaderboardName;
  for (std::size_t i = 0; i < scores.size() && i < kKeptLeaderboardScores; ++i) {
    page.Rows.push_back(std::to_string(i + 1) + ".  " + std::to_string(scores[i]));
  }
  if (page.Rows.empty()) page.Rows.push_back(kNoScoresRow);
  return page;
}

}  // namespace platform
