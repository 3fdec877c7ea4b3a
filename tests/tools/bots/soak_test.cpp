// The short soak: the competent player through 30 waves in each mode without losing a life, and
// the random tapper for 10 minutes of play, every rule checked on every frame. A failure names
// the rule and the note that replays it.
#include "tools/bots/soak.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_state/game_manager.h"
#include "tests/support/test_folder.h"
#include "tools/bots/competent_player.h"
#include "tools/bots/random_tapper.h"

namespace eatery::bots {
namespace {

TEST(SoakTest, TheCompetentPlayerPlaysThirtyWavesInEachModeWithoutLosingALife) {
  for (GameManager::GameMode mode : {GameManager::GameMode::Normal, GameManager::GameMode::Extreme}) {
    const bool extreme = mode == GameManager::GameMode::Extreme;
    SCOPED_TRACE(extreme ? "Extreme" : "Normal");
    platform::test::TestFolder folder(extreme ? "soak_extreme" : "soak_normal");
    SessionOptions options;
    options.Seed = extreme ? 2 : 1;
    options.WorkDir = folder.Path();
    auto player = std::make_unique<CompetentPlayer>(mode, options.Seed);
    const CompetentPlayer& bot = *player;
    BotSession session(options, std::move(player));
    std::string error;
    ASSERT_TRUE(session.Start(&error)) << error;
    SoakGoal goal;
    goal.Waves = 30;
    const SoakResult result = RunSoak(session, goal);
    const std::string note = session.Finish();
    ASSERT_TRUE(result.Ok) << result.Problem << "\nreplay: " << note;
    EXPECT_EQ(session.Record().WavesSeated, 30);
    EXPECT_EQ(session.Record().LivesLost, 0);
    EXPECT_EQ(session.Record().GamesOver, 0);
    EXPECT_EQ(bot.GamesStarted(), 1);
    EXPECT_GT(bot.DishesSent(), 30);
    EXPECT_GT(bot.TablesCleaned(), 20);
  }
}

TEST(SoakTest, TheRandomTapperPlaysTenMinutesKeepingEveryRule) {
  platform::test::TestFolder folder("soak_random");
  SessionOptions options;
  options.Seed = 3;
  options.WorkDir = folder.Path();
  BotSession session(options, std::make_unique<RandomTapper>(options.Seed));
  std::string error;
  ASSERT_TRUE(session.Start(&error)) << error;
  SoakGoal goal;
  goal.Seconds = 600.0;
  const SoakResult result = RunSoak(session, goal);
  const std::string note = session.Finish();
  ASSERT_TRUE(result.Ok) << result.Problem << "\nreplay: " << note;
  EXPECT_EQ(session.Frames(), 36000);
  // It got about: games started, left and restarted.
  EXPECT_GT(session.Record().Restarts, 3);
}

}  // namespace
}  // namespace eatery::bots
