// One headless run of the real program driven by a bot (or by a recorded input script, to
// replay a failure), with the rules checked after every frame.
//
// The engine runs as `eatery --headless` does: the fixed 1/60 s step, the seed, the screen size,
// its own data folder (WorkDir/data, saved with the tutorial done and the sound muted). The bot
// decides before a frame whenever its hands are idle; its hands feed the frame's events and
// write them to WorkDir/input.txt. When a rule breaks, Finish keeps that script as
// failure-<seed>.input.txt with a note (failure-<seed>.txt: the rule, the frame, the command
// lines that replay it) and a fresh data folder (replay-data/) to replay with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/bots/invariant_checker.h"

namespace platform {
class Engine;
class World;
}  // namespace platform

namespace eatery::bots {

class Bot;
class BotHands;

struct SessionOptions {
  std::uint64_t Seed = 1;
  int Width = 1920;
  int Height = 1080;
  // Made if missing; holds data/, input.txt and what a failure leaves.
  std::filesystem::path WorkDir;
  std::string AssetsDir;  // empty: the assets of the source tree this was built from
  std::string TraceFile;  // empty: no trace
  // Replay this input script instead of asking a bot.
  std::string ReplayInput;
  // Set for a game that goes to the score service: the run plays as an online run does (a quiet
  // sign-in at the start, these seeds for its games; ProgramOptions::OnlineGameSeeds).
  std::optional<std::vector<std::optional<std::uint64_t>>> OnlineGameSeeds;
  InvariantChecker::Limits Limits;
};

// What the run has seen of the games played.
struct PlayRecord {
  std::int64_t WavesSeated = 0;  // waves whose orders opened (Memorize), over every game
  std::int64_t WavesSeatedThisGame = 0;
  std::int64_t LivesLost = 0;
  std::int64_t GamesOver = 0;
  std::int64_t Restarts = 0;  // game scenes loaded after the first
  // Waves seated in the current game before its first life was lost (-1: none lost yet).
  std::int64_t WavesBeforeFirstLifeLost = -1;
};

struct Failure {
  std::int64_t Frame = 0;
  double GameSeconds = 0.0;
  std::string What;
};

class BotSession {
 public:
  BotSession(SessionOptions options, std::unique_ptr<Bot> bot);
  ~BotSession();
  BotSession(const BotSession&) = delete;
  BotSession& operator=(const BotSession&) = delete;

  bool Start(std::string* error);
  // One frame: the bot's input, the frame, the checks. false once a rule broke or the run ended
  // (a replayed script's program quit or failed).
  bool Step();
  // Steps until `frames` more have run or Step is false; false if it stopped early.
  bool Run(std::int64_t frames);

  // Closes the input script. On a failure: keeps it, writes the note and the replay data
  // folder, and returns the note's path; otherwise "" (the script is removed unless kept).
  std::string Finish(bool keepInput = false);

  // Marks the run broken by a rule checked outside the session (a soak's progress).
  void Fail(std::string what);
  const std::optional<Failure>& Failed() const { return failure; }
  InvariantChecker& Checker() { return checker; }
  platform::World& World();
  Bot* GetBot() { return bot.get(); }
  const PlayRecord& Record() const { return record; }
  std::int64_t Frames() const { return frames; }
  std::int64_t EventsFed() const;
  std::filesystem::path InputFile() const { return options.WorkDir / "input.txt"; }
  // The last lines the game logged (the engine's log is kept off the terminal during a run).
  const std::vector<std::string>& LastLogLines() const { return logLines; }

  // The save file every session starts from: tutorial done, sound muted.
  static void WriteStartingSave(const std::filesystem::path& dataDir);

 private:
  void Observe();

  SessionOptions options;
  std::unique_ptr<Bot> bot;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<BotHands> hands;
  InvariantChecker checker;
  std::optional<Failure> failure;
  PlayRecord record;
  std::int64_t frames = 0;
  bool running = false;
  bool finished = false;
  std::vector<std::string> logLines;
  // For the play record.
  int lastPhase = -1;
  int lastLives = -1;
  int lastScene = -1;
  std::int64_t gameScenesLoaded = 0;
};

}  // namespace eatery::bots
