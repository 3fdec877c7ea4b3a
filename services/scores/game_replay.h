// Replaying a submitted game with the game's own code, headless, in this process, to learn how it
// ended: the same engine, scenes and components as `eatery --headless`, the recorded seed, screen
// size, starting save and input, stepped for exactly the recorded number of frames.
//
// Each replay has an engine of its own (its world, its engine context, its events), so replays may
// run on several threads at once, each with a WorkDir of its own (thread_replay_pool.h), or in
// worker processes (replay_pool.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eatery::scores {

// What a device sends to prove a score: how its run started and every input event up to the
// frame in which the score was reported.
struct RecordedGame {
  std::uint64_t Seed = 1;
  int WidthPixels = 1920;
  int HeightPixels = 1080;
  std::int64_t Frames = 0;   // fixed steps run up to and including the one that reported the score
  std::string StartingSave;  // the save file's text when the run started ("" for none)
  std::string Input;         // the recording, in the --input script format
  // The seeds the run's games were given as they began, in order (none: played on the run's own
  // seed); the last is the scored game's.
  std::vector<std::optional<std::uint64_t>> GameSeeds;
};

struct ReplayResult {
  bool Ran = false;        // false: the replay could not run (Error says why)
  std::string Error;
  bool GameOver = false;   // the game had ended at the last frame
  std::int32_t Score = 0;  // CurrentScore at the last frame
  int Mode = 0;            // CurrentGameMode at the last frame (0 Normal, 1 Extreme)
  std::int64_t FramesRun = 0;
  std::int64_t GamesBegun = 0;  // games the replay began (each took the next of GameSeeds)
};

struct ReplaySettings {
  std::filesystem::path AssetsDir;
  // A folder of this process's own for the replay's data folder and input file; emptied after.
  std::filesystem::path WorkDir;
  // Bounds checked between frames (0: none): the CPU time of the thread that replays
  // (CLOCK_THREAD_CPUTIME_ID), and the wall-clock time. A replay over either stops, Ran false.
  double CpuSecondsLimit = 0;
  double WallSecondsLimit = 0;
};

// The refusals for a replay over its bounds, worded alike by the thread and the process pools.
std::string CpuLimitReason(double seconds);
std::string WallLimitReason(double seconds);

// Runs the game. Never throws for bad input; a broken recording gives Ran false.
ReplayResult ReplayGame(const RecordedGame& game, const ReplaySettings& settings);

}  // namespace eatery::scores
