// What a leaderboard screen shows, apart from how it is drawn: the title (the leaderboard's name)
// and up to 10 rows of rank, player name and score, the signed-in player's own entry marked; no
// rows at all means nobody has a score there yet.
// A LeaderboardPresenter puts a page on screen; the game services call it from ShowLeaderboard.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct LeaderboardRow {
  int Rank = 0;  // 1 for the best
  std::string PlayerName;
  std::int64_t Score = 0;
  bool IsPlayer = false;  // the signed-in player's own entry

  bool operator==(const LeaderboardRow&) const = default;
};

struct LeaderboardPage {
  std::string Title;
  std::vector<LeaderboardRow> Rows;
  // One line under the rows: why the rows may be old or incomplete ("Offline: ...", "2 scores
  // waiting to be sent"); empty for none.
  std::string Status;
  // False while nothing has been loaded (the status line says why): the screen then shows neither
  // rows nor its "no scores yet" state.
  bool RowsKnown = true;
  // The player has an online name to choose: the screen offers its name button.
  bool CanChooseName = false;
};

// A board of one player's scores, highest first, as the device keeps them: every row is
// `playerName`'s, and the best one, the score the services report as the player's own, is
// marked as theirs. Rows past the tenth are left out.
LeaderboardPage MakeLeaderboardPage(const std::string& leaderboardName, const std::vector<std::int64_t>& scores,
                                    const std::string& playerName);

// "3.  Player  120": one row on one line, for the log.
std::string DescribeRow(const LeaderboardRow& row);

class LeaderboardPresenter {
 public:
  virtual ~LeaderboardPresenter() = default;
  // Shows the page, replacing one already shown.
  virtual void Present(const LeaderboardPage& page) = 0;
  // Puts a newer page on the screen Present opened, in place, if it is still open (an answer
  // that came later); nothing otherwise.
  virtual void Refresh(const LeaderboardPage& page) { (void)page; }
  // What the screen's name button does (pages with CanChooseName); the handler's owner outlives
  // the presenter.
  virtual void SetChooseName(std::function<void()> handler) { (void)handler; }
};

}  // namespace platform
