// Two whole games replayed on two threads at once, each engine driven by its own thread, trace
// byte for byte as they do replayed one after the other: no state of the engine or the game is
// shared between the two.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "game_state/game_manager.h"
#include "tests/support/test_folder.h"
#include "tools/bots/bot_session.h"
#include "tools/bots/competent_player.h"
#include "tools/bots/random_tapper.h"

namespace eatery::bots {
namespace {

constexpr std::int64_t kFrames = 60 * 60;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Game {
  std::uint64_t seed;
  std::filesystem::path input;
};

// Plays `bot` for kFrames and keeps its input.
Game Record(const std::filesystem::path& dir, std::uint64_t seed, std::unique_ptr<Bot> bot) {
  SessionOptions options;
  options.Seed = seed;
  options.WorkDir = dir;
  BotSession session(options, std::move(bot));
  std::string error;
  EXPECT_TRUE(session.Start(&error)) << error;
  EXPECT_TRUE(session.Run(kFrames));
  EXPECT_EQ(session.Finish(/*keepInput=*/true), "");
  return Game{seed, dir / "input.txt"};
}

// The trace of `game` replayed for kFrames in `dir`.
std::string Replay(const Game& game, const std::filesystem::path& dir) {
  SessionOptions options;
  options.Seed = game.seed;
  options.WorkDir = dir;
  options.ReplayInput = game.input.string();
  options.TraceFile = (dir.parent_path() / (dir.filename().string() + ".jsonl")).string();
  {
    BotSession session(options, nullptr);
    std::string error;
    if (!session.Start(&error)) return "could not start: " + error;
    if (!session.Run(kFrames)) return "stopped early";
  }
  return ReadAll(options.TraceFile);
}

TEST(ThreadedReplayTest, TwoGamesReplayedOnTwoThreadsAtOnceTraceAsOneAfterTheOther) {
  platform::test::TestFolder folder("threaded_replay");
  const Game competent = Record(folder.Path() / "competent", 31,
                                std::make_unique<CompetentPlayer>(GameManager::GameMode::Normal, 31));
  const Game tapper = Record(folder.Path() / "tapper", 32, std::make_unique<RandomTapper>(32));

  const std::string competentAlone = Replay(competent, folder.Path() / "competent-alone");
  const std::string tapperAlone = Replay(tapper, folder.Path() / "tapper-alone");
  ASSERT_NE(competentAlone.find("OnScoreChanged"), std::string::npos) << competentAlone.substr(0, 2000);
  ASSERT_GT(tapperAlone.size(), 1000u) << tapperAlone;

  std::string competentTogether;
  std::string tapperTogether;
  std::thread first([&] { competentTogether = Replay(competent, folder.Path() / "competent-together"); });
  std::thread second([&] { tapperTogether = Replay(tapper, folder.Path() / "tapper-together"); });
  first.join();
  second.join();
  EXPECT_TRUE(competentTogether == competentAlone) << "the competent player's game traced differently on its thread";
  EXPECT_TRUE(tapperTogether == tapperAlone) << "the tapper's game traced differently on its thread";
}

}  // namespace
}  // namespace eatery::bots
