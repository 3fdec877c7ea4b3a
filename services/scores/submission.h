// A score submission as it arrives, checked before anything is replayed: the board, the claimed
// score, the game's version and the recorded game (game_replay.h), in one JSON object:
//
//   {"board": "Normal Mode Leaderboard", "score": 120, "version": "1.0.20", "seed": 7,
//    "width": 1920, "height": 1080, "frames": 5400, "save": "<save.json text>",
//    "input": "<the recording>", "game_seeds": [8812734, null, 90011]}
//
// "game_seeds" are the seeds the run's games were given as they began (null: a game begun with
// no seed from the service, played on the run's own); the last is the scored game's, which the
// service must have issued to the account (score_store.h). Absent: no game had one.
//
// The recording's identity (RecordingHash) is SHA-256 over the seed, the screen size, the game
// seeds and the recording's events written out again in the script format, so a copy with other
// comments, spacing or number formatting is the same recording.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/scores/game_replay.h"

namespace eatery::scores {

enum class Board { Normal = 0, Extreme = 1 };

inline constexpr std::string_view kNormalBoardName = "Normal Mode Leaderboard";
inline constexpr std::string_view kExtremeBoardName = "Extreme Mode Leaderboard";

std::optional<Board> BoardByName(std::string_view name);
std::string_view BoardName(Board board);

struct SubmissionLimits {
  std::size_t MaxInputBytes = 4 << 20;
  std::size_t MaxInputEvents = 200000;
  std::size_t MaxSaveBytes = 16 << 10;
  std::int64_t MaxFrames = 60 * 60 * 60;  // an hour of play at 60 frames a second
  int MaxSidePixels = 4096;
  std::int64_t MaxScore = 100000000;
  std::size_t MaxGameSeeds = 1000;  // games in one run
};

struct Submission {
  Board SubmittedBoard = Board::Normal;
  std::int64_t Score = 0;
  std::string Version;
  RecordedGame Game;
  std::string RecordingHash;
};

struct SubmissionCheck {
  std::optional<Submission> Accepted;
  std::string Problem;  // why not, when not
};

// Reads and checks a request body against the limits. The recording must read as an input
// script, and no event may come after the reported frame (it would never be played, and would
// only make a copy look new).
SubmissionCheck ReadSubmission(std::string_view body, const SubmissionLimits& limits);

}  // namespace eatery::scores
