// The memorize countdown through the real game scene: the numbers, the countdown sound, the skip
// button, and guessing started by either.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/screens/ui_controller_fixture.h"

namespace eatery::test {
namespace {

class UIControllerCountdownTest : public UIControllerFixture {};

TEST_F(UIControllerCountdownTest, CountsTenToOneASecondEachWithTheSoundAtThreeThenGuessingStarts) {
  Launch();
  SetOneDishWaves(2);
  StartGame();
  double memorizeStart = -1.0;
  std::map<std::string, double> shownAt;  // game time each number first showed
  double soundAt = -1.0;
  std::string shownAtStart;
  // Connected after the HUD, so it hears the announcement after the HUD has started counting.
  platform::Connection started = GameManager::OnMemorizeStart.In(World()).Connect([&] {
    memorizeStart = Time();
    shownAtStart = Countdown();
  });
  SeatQueue({1, 4});
  ASSERT_GE(memorizeStart, 0.0);
  EXPECT_TRUE(Active(kSkipButton));
  EXPECT_TRUE(Hud().ClockHUD->Enabled);
  ASSERT_TRUE(RunUntil([&] {
    if (!Countdown().empty() && !shownAt.count(Countdown())) shownAt[Countdown()] = Time();
    if (soundAt < 0 && Sound().SourceCountdown->IsPlaying()) soundAt = Time();
    return Phase() == GamePhase::Guess;
  }, 15.0));
  const double guessAt = Time();

  EXPECT_EQ(shownAtStart, "10");
  for (int n = 9; n >= 1; --n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(shownAt.count(std::to_string(n)));
    EXPECT_NEAR(shownAt[std::to_string(n)], memorizeStart + (10 - n), 1e-6);
  }
  EXPECT_NEAR(soundAt, shownAt["3"], 1e-9) << "the countdown sound starts as 3 shows";
  EXPECT_NEAR(guessAt - memorizeStart, 10.0, 1e-6);
  EXPECT_EQ(Countdown(), "");
  EXPECT_FALSE(Active(kSkipButton));
  EXPECT_FALSE(Hud().ClockHUD->Enabled);
}

TEST_F(UIControllerCountdownTest, SkipStartsGuessingAtOnceAndStopsTheCountdownSoundOnlyOnceItPlays) {
  struct Case {
    int skipAt;           // the number shown when skip is pressed
    bool soundBeforeSkip; // the countdown sound plays by then
  };
  for (const Case c : {Case{5, false}, Case{2, true}}) {
    SCOPED_TRACE(c.skipAt);
    Launch();
    SeatFirstWave({2});
    UntilCountdownShows(c.skipAt);
    EXPECT_EQ(Sound().SourceCountdown->IsPlaying(), c.soundBeforeSkip);
    Tap(kSkipButton);
    EXPECT_EQ(Phase(), GamePhase::Guess);
    EXPECT_FALSE(Sound().SourceCountdown->IsPlaying());
    EXPECT_EQ(Sound().LastAudioFX, Sound().SourceCountdown) << "stopping makes it the last effect, played or not";
    EXPECT_EQ(Countdown(), "");
    EXPECT_FALSE(Active(kSkipButton));
    EXPECT_FALSE(Hud().ClockHUD->Enabled);
    // The stopped countdown neither shows another number nor starts guessing again, and no
    // countdown sound comes later.
    int startsAfter = 0;
    platform::Connection again = GameManager::OnStartGame.In(World()).Connect([&] { ++startsAfter; });
    bool soundLater = false;
    for (int i = 0; i < 12 * 60; ++i) {
      Frames(1);
      soundLater = soundLater || Sound().SourceCountdown->IsPlaying();
    }
    EXPECT_EQ(Countdown(), "");
    EXPECT_EQ(startsAfter, 0);
    EXPECT_FALSE(soundLater);
  }
}

TEST_F(UIControllerCountdownTest, AMemorizeTimeOfZeroStartsGuessingAtOnce) {
  Launch();
  GameManager::Of(World())->MemorizeTime = 0;
  SeatFirstWave({3}, 0, /*memorize=*/false);
  // The last drag's frames after the seating are enough.
  EXPECT_EQ(Phase(), GamePhase::Guess);
  EXPECT_EQ(Countdown(), "");
  EXPECT_FALSE(Active(kSkipButton));
  GameManager::Of(World())->MemorizeTime = 10;  // it survives into the next test's launch otherwise
}

}  // namespace
}  // namespace eatery::test
