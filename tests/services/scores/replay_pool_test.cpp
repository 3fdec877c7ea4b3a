// The replay workers' bounds, on real worker processes (no database needed).
#include <gtest/gtest.h>

#include "services/scores/replay_pool.h"
#include "tests/services/scores/bot_game.h"
#include "tests/support/test_folder.h"

namespace eatery::scores::testing {
namespace {

// With a single worker, a second replay in the same pool cannot be served by some other worker
// that was idle, so it shows that the pool recovers. `name` keeps the pools' work folders apart.
ReplayPoolSettings Pool(const std::string& name) {
  ReplayPoolSettings settings;
  settings.Program = EATERY_SCORES_PROGRAM;
  settings.AssetsDir = EATERY_SOURCE_DIR "/assets";
  settings.WorkDir = platform::test::MakeUniqueTempFolder("replay-pool-" + name);
  settings.Workers = 1;
  return settings;
}

// Played on first use and then shared by the tests of this process, since a whole bot game is slow
// to make. Tests that change the recording do so on a copy.
const BotGame& Game() {
  static const BotGame game = PlayBotGame(platform::test::MakeUniqueTempFolder("replay-pool-bot"), 11, 0);
  return game;
}

TEST(ReplayPool, AReplayThatRunsOverItsCpuTimeIsEndedAndTheWorkerReplaced) {
  auto settings = Pool("cpu");
  settings.CpuSecondsPerReplay = 1;
  ReplayPool pool(settings);
  RecordedGame endless = Game().Game;
  // 60 * 60 * 60 * 10 is 2,160,000 frames. The input is unchanged, so only the frame count makes
  // the replay long.
  endless.Frames = 60 * 60 * 60 * 10;  // ten hours of frames: far more than a second of work
  const auto over = pool.Replay(endless);
  EXPECT_FALSE(over.Ran);
  EXPECT_NE(over.Error.find("more than 1 s of CPU time"), std::string::npos) << over.Error;
  // The next replay gets a fresh worker and verifies.
  const auto next = pool.Replay(Game().Game);
  EXPECT_TRUE(next.GameOver) << next.Error;
  EXPECT_EQ(next.Score, Game().Score);
}

TEST(ReplayPool, AReplayThatRunsOverItsWallTimeIsEnded) {
  auto settings = Pool("wall");
  // Only the wall limit is lowered here; the error text tells this ending from the CPU one.
  settings.WallSecondsPerReplay = 0.3;
  ReplayPool pool(settings);
  RecordedGame endless = Game().Game;
  endless.Frames = 60 * 60 * 60 * 10;
  const auto over = pool.Replay(endless);
  EXPECT_FALSE(over.Ran);
  EXPECT_NE(over.Error.find("took longer than"), std::string::npos) << over.Error;
}

TEST(ReplayPool, ARecordingNamingNoObjectIsRefusedWithTheLine) {
  ReplayPool pool(Pool("broken"));
  RecordedGame broken = Game().Game;
  // Replaces the whole input, so the missing button is the first thing the replay has to find.
  broken.Input = "0.5 press @Canvas/NoSuchButton\n";
  const auto result = pool.Replay(broken);
  EXPECT_FALSE(result.Ran);
  EXPECT_NE(result.Error.find("NoSuchButton"), std::string::npos) << result.Error;
}

}  // namespace
}  // namespace eatery::scores::testing
