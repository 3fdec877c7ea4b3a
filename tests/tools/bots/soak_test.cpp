// The short soak: the competent player through 30 waves in each mode without losing a life, and
// the random tapper for 10 minutes of play, every rule checked on every frame. A failure names
// the rule and the note that replays it.
#include "tools/bots/soak.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game_state/game_manager.h"
#include "platform/scene/world.h"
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

// Objects left behind by every wave (here made by the test at each wave start, as a leaking
// game would) are caught within a few waves, with the wave and the counts.
TEST(SoakTest, ObjectsLeftBehindByEveryWaveAreCaught) {
  platform::test::TestFolder folder("soak_leak");
  SessionOptions options;
  options.WorkDir = folder.Path();
  BotSession session(options, std::make_unique<CompetentPlayer>(GameManager::GameMode::Normal, 1));
  bool seating = false;
  session.Checker().AddCheck([&seating](platform::World& world) -> std::optional<std::string> {
    const bool now = GameManager::Of(world) && GameManager::Of(world)->CurrentGamePhase == GameManager::GamePhase::Seating;
    if (now && !seating)
      for (int i = 0; i < 5; ++i) world.CreateObject("Leak");
    seating = now;
    return std::nullopt;
  });
  std::string error;
  ASSERT_TRUE(session.Start(&error)) << error;
  SoakGoal goal;
  goal.Waves = 30;
  const SoakResult result = RunSoak(session, goal);
  ASSERT_FALSE(result.Ok);
  EXPECT_NE(result.Problem.find("of this game starts with"), std::string::npos) << result.Problem;
  EXPECT_LT(session.Record().WavesSeated, 10);
}

TEST(SoakTest, TheRandomTapperPlaysTenMinutesKeepingEveryRule) {
  platform::test::TestFolder folder("soak_random");
  SessionOptions options;
  options.Seed = 3;
  options.WorkDir = folder.Path();
  auto tapper = std::make_unique<RandomTapper>(options.Seed);
  const RandomTapper& bot = *tapper;
  BotSession session(options, std::move(tapper));
  std::string error;
  ASSERT_TRUE(session.Start(&error)) << error;
  SoakGoal goal;
  goal.Seconds = 600.0;
  const SoakResult result = RunSoak(session, goal);
  const std::string note = session.Finish();
  ASSERT_TRUE(result.Ok) << result.Problem << "\nreplay: " << note;
  EXPECT_EQ(session.Frames(), 36000);
  // It got about: games started, paused, resumed, left and restarted (the countdown is skipped
  // only in the rare waves it seats; the competent player skips every one).
  EXPECT_GT(session.Record().Restarts, 3);
  for (const char* operation : {"StartGame", "PauseGame", "UnPauseGame", "RestartGame", "BackHome", "MuteAudio"})
    EXPECT_GT(bot.OperationsTapped().count(operation), 0u) << operation;
}

}  // namespace
}  // namespace eatery::bots
