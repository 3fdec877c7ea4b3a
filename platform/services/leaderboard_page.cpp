/*
 * Turns a score list that is already sorted into numbered screen rows, and formats a row for the
 * log.
 */
#include "platform/services/leaderboard_page.h"

#include "platform/services/leaderboard_file.h"

namespace platform {

LeaderboardPage MakeLeaderboardPage(const std::string& leaderboardName, const std::vector<std::int64_t>& scores,
                                    const std::string& playerName) {
  LeaderboardPage page;
  page.Title = leaderboardName;
  for (std::size_t i = 0; i < scores.size() && i < kKeptLeaderboardScores; ++i) {
    // Rank is simply position plus one, so ties get different ranks: 120, 120, 95 become 1, 2, 3.
    page.Rows.push_back({static_cast<int>(i) + 1, playerName, scores[i], i == 0});
  }
  return page;
}

std::string DescribeRow(const LeaderboardRow& row) {
  return std::to_string(row.Rank) + ".  " + row.PlayerName + "  " + std::to_string(row.Score) +
         (row.IsPlayer ? "  (you)" : "");
}

}  // namespace platform
