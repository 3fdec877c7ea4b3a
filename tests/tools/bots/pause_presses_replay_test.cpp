// Players' inputs that once locked the game, replayed by object name through the real program
// (seed 1, a data folder with the tutorial done) with every rule checked on every frame.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game_state/game_manager.h"
#include "platform/scene/world.h"
#include "tests/support/test_folder.h"
#include "tools/bots/bot.h"
#include "tools/bots/bot_session.h"

namespace eatery::bots {
namespace {

using GamePhase = GameManager::GamePhase;

// Two taps on Pause 17 ms apart, the second while the window begins to open, then Resume.
constexpr const char* kDoublePause =
    "1.000 press @Canvas/NormalModeButton\n"
    "1.033 release @Canvas/NormalModeButton\n"
    "20.000 press @Canvas/TopRightHUD/PauseButton\n"
    "20.033 release @Canvas/TopRightHUD/PauseButton\n"
    "20.050 press @Canvas/TopRightHUD/PauseButton\n"
    "20.083 release @Canvas/TopRightHUD/PauseButton\n"
    "22.000 press @Canvas/PauseWindow/UnPauseButton\n"
    "22.033 release @Canvas/PauseWindow/UnPauseButton\n";

TEST(PausePressesReplayTest, TwoQuickTapsOnPauseThenResumeLeaveTheGamePlaying) {
  platform::test::TestFolder folder("double_pause");
  const std::filesystem::path script = folder.Path() / "double-pause.txt";
  std::ofstream(script) << kDoublePause;
  SessionOptions options;
  options.Seed = 1;
  options.WorkDir = folder.Path() / "run";
  options.ReplayInput = script.string();
  BotSession session(options, nullptr);
  std::string error;
  ASSERT_TRUE(session.Start(&error)) << error;

  ASSERT_TRUE(session.Run(60 * 21)) << session.Failed()->What;
  const GameManager& game = *GameManager::Of(session.World());
  ASSERT_EQ(game.CurrentGamePhase, GamePhase::Pause) << "the taps paused the game";
  EXPECT_NE(game.LastPhaseBeforePause, GamePhase::Pause);
  const GamePhase before = game.LastPhaseBeforePause;
  EXPECT_EQ(session.World().Clock().TimeScale, 0.0f);

  ASSERT_TRUE(session.Run(60 * 3)) << session.Failed()->What;
  EXPECT_EQ(game.CurrentGamePhase, before) << "resumed in the phase it was paused in";
  EXPECT_EQ(game.LastPhaseBeforePause, before);
  EXPECT_EQ(session.World().Clock().TimeScale, 1.0f);
}

}  // namespace
}  // namespace eatery::bots
