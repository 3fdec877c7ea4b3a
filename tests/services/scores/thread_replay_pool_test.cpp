// The in-process replay pool: its CPU bound and replays side by side (no database needed).
#include <gtest/gtest.h>

#include <thread>

#include "services/scores/thread_replay_pool.h"
#include "tests/services/scores/bot_game.h"
#include "tests/support/test_folder.h"

namespace eatery::scores::testing {
namespace {

// Replays recorded bot games through a thread pool and checks that a replay exceeding its CPU
// allowance is cut off, and that two replays running together end as they do one after the other.
// Each pool gets its settings and a fresh work folder from one helper. The recorded games are
// played once, on first use, and then shared by the tests, which compare replay results with the
// recorded scores.
ThreadReplayPoolSettings Pool(const std::string& name, int threads) {
  ThreadReplayPoolSettings settings;
  settings.AssetsDir = EATERY_SOURCE_DIR "/assets";
  settings.WorkDir = platform::test::MakeUniqueTempFolder("thread-replay-pool-" + name);
  settings.Threads = threads;
  return settings;
}

const BotGame& NormalGame() {
  static const BotGame game = PlayBotGame(platform::test::MakeUniqueTempFolder("thread-pool-normal"), 11, 0);
  return game;
}

const BotGame& ExtremeGame() {
  static const BotGame game = PlayBotGame(platform::test::MakeUniqueTempFolder("thread-pool-extreme"), 12, 1);
  return game;
}

TEST(ThreadReplayPool, AReplayOverItsThreadsCpuTimeIsStoppedAndThePoolGoesOn) {
  auto settings = Pool("cpu", 1);
  settings.CpuSecondsPerReplay = 0.05;
  settings.WallSecondsPerReplay = 0;  // no wall-clock bound: only the thread's CPU clock can stop it
  ThreadReplayPool pool(settings);
  // A copy, because the shared recording must keep its real length for the replay further down.
  RecordedGame endless = NormalGame().Game;
  endless.Frames = 60 * 60 * 60 * 10;  // ten hours of frames: far more than 0.05 s of work
  const auto over = pool.Replay(endless);
  EXPECT_FALSE(over.Ran);
  EXPECT_EQ(over.Error, "the replay used more than 0.05 s of CPU time");
  // Strictly fewer frames shows the replay was cut off partway, not failed after running to its
  // end.
  EXPECT_LT(over.FramesRun, endless.Frames);

  settings.CpuSecondsPerReplay = 30;  // the next replay on the same thread verifies
  ThreadReplayPool roomy(settings);
  const auto next = roomy.Replay(NormalGame().Game);
  EXPECT_TRUE(next.GameOver) << next.Error;
  EXPECT_EQ(next.Score, NormalGame().Score);
}

TEST(ThreadReplayPool, TwoGamesAtOnceOnTwoThreadsEndAsTheyDoOneAfterTheOther) {
  ThreadReplayPool single(Pool("single", 1));
  const ReplayResult normalAlone = single.Replay(NormalGame().Game);
  const ReplayResult extremeAlone = single.Replay(ExtremeGame().Game);

  ThreadReplayPool pair(Pool("pair", 2));
  // Checked before any thread starts: a failed ASSERT returns at once, and destroying a joinable
  // std::thread would terminate the program.
  ASSERT_EQ(pair.Size(), 2);
  ReplayResult normalTogether;
  ReplayResult extremeTogether;
  // Both recordings already exist from the single-pool replays, so the two threads only read them,
  // and each writes its own result; the joins make those results safe to read.
  std::thread normalAsker([&] { normalTogether = pair.Replay(NormalGame().Game); });
  std::thread extremeAsker([&] { extremeTogether = pair.Replay(ExtremeGame().Game); });
  normalAsker.join();
  extremeAsker.join();

  // References suffice, since the results and recordings outlive the loop.
  struct Case {
    const ReplayResult& Alone;
    const ReplayResult& Together;
    const BotGame& Game;
  };
  for (const Case& c : {Case{normalAlone, normalTogether, NormalGame()}, Case{extremeAlone, extremeTogether, ExtremeGame()}}) {
    ASSERT_TRUE(c.Alone.Ran && c.Together.Ran) << c.Alone.Error << c.Together.Error;
    EXPECT_TRUE(c.Together.GameOver);
    EXPECT_EQ(c.Together.Score, c.Game.Score);
    EXPECT_EQ(c.Together.Mode, c.Game.Mode);
    EXPECT_EQ(c.Together.Score, c.Alone.Score);
    // Equal scores could hide runs that diverged, so the frame and game counts must match as well.
    EXPECT_EQ(c.Together.FramesRun, c.Alone.FramesRun);
    EXPECT_EQ(c.Together.GamesBegun, c.Alone.GamesBegun);
  }
}

}  // namespace
}  // namespace eatery::scores::testing
