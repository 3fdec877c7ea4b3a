// Pause and resume through the real game scene: the animations on unscaled time, the time scale
// and the last effect, the phase kept across the pause, presses that come while an animation
// plays, and leaving from the pause window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/screens/ui_controller_fixture.h"

namespace eatery::test {
namespace {

class UIControllerPauseTest : public UIControllerFixture {
 protected:
  double Unscaled() { return World().Clock().UnscaledTime; }
  void Key(const char* name) {
    Input().FeedKeyDown(name);
    Frames(1);
    Input().FeedKeyUp(name);
    Frames(1);
  }
  // Unscaled seconds until the time scale is `scale`, or -1.
  double UnscaledUntilTimeScale(float scale) {
    const double start = Unscaled();
    return RunUntil([&] { return TimeScale() == scale; }, 2.0) ? Unscaled() - start : -1.0;
  }
  // Guessing a one-customer wave.
  void Guessing() {
    Launch();
    SeatFirstWave({2});
    StartGuessing();
  }
};

TEST_F(UIControllerPauseTest, PausingFreezesTheCountdownAndTheLastEffectAndResumingCarriesOn) {
  Launch();
  SeatFirstWave({1, 4});
  UntilCountdownShows(2);
  const double twoShownAt = Time();
  ASSERT_TRUE(Sound().SourceCountdown->IsPlaying());
  Frames(6);  // 0.1 s into the 2

  Tap(kPauseButton);
  EXPECT_EQ(Phase(), GamePhase::Pause);
  EXPECT_EQ(Game().LastPhaseBeforePause, GamePhase::Memorize);
  // Play goes on for the animation (the tap's release was two frames ago), then stands still.
  const double tapAt = Unscaled() - 2.0 / 60.0;
  ASSERT_GE(UnscaledUntilTimeScale(0.0f), 0.0);
  EXPECT_NEAR(Unscaled() - tapAt, 0.35, 1.5 / 60.0);
  EXPECT_FALSE(Sound().SourceCountdown->IsPlaying()) << "the last effect is paused";
  EXPECT_TRUE(Sound().SourceGamePlayBGM->IsPlaying()) << "the music plays on";
  EXPECT_TRUE(Active(kResumeButton));
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/PauseWindow"), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(kResumeButton), 1.0f);

  const double frozenAt = Time();
  Seconds(5);
  EXPECT_EQ(Countdown(), "2");
  EXPECT_EQ(Time(), frozenAt);
  EXPECT_EQ(Phase(), GamePhase::Pause);

  Tap(kResumeButton);
  EXPECT_EQ(Phase(), GamePhase::Pause) << "until the resume animation ends";
  EXPECT_EQ(TimeScale(), 0.0f);
  ASSERT_GE(UnscaledUntilTimeScale(1.0f), 0.0);
  EXPECT_EQ(Phase(), GamePhase::Memorize);
  EXPECT_TRUE(Sound().SourceCountdown->IsPlaying());
  EXPECT_FALSE(Active(kResumeButton));
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/PauseWindow"), 0.0f);

  UntilCountdownShows(1);
  EXPECT_NEAR(Time() - twoShownAt, 1.0, 1e-6) << "the pause took no game time from the 2";
}

// Escape and Back press whichever of pause and resume the screen offers; pressed during the pause
// animation, resume first finishes the pause.
TEST_F(UIControllerPauseTest, ResumeDuringThePauseAnimationFinishesThePauseThenRestoresThePhase) {
  for (const char* key : {"Escape", "Back"}) {
    SCOPED_TRACE(key);
    Guessing();
    Key(key);
    EXPECT_EQ(Phase(), GamePhase::Pause);
    EXPECT_EQ(TimeScale(), 1.0f);
    Seconds(0.1);
    // Resume now: the pause completes at once (time scale 0) and the resume animation follows.
    Input().FeedKeyDown(key);
    Frames(1);
    const double resumedAt = Unscaled();
    EXPECT_EQ(TimeScale(), 0.0f) << "the pause's end ran before the resume";
    EXPECT_TRUE(Active(kResumeButton));
    Input().FeedKeyUp(key);
    EXPECT_EQ(Phase(), GamePhase::Pause);
    ASSERT_GE(UnscaledUntilTimeScale(1.0f), 0.0);
    EXPECT_NEAR(Unscaled() - resumedAt, 0.25, 1.5 / 60.0);
    EXPECT_EQ(Phase(), GamePhase::Guess) << "the phase before the pause, not Pause";
    EXPECT_FALSE(Active(kResumeButton));
  }
}

TEST_F(UIControllerPauseTest, PauseDuringTheResumeAnimationFinishesTheResumeAndRecordsTheRestoredPhase) {
  Guessing();
  Tap(kPauseButton);
  ASSERT_GE(UnscaledUntilTimeScale(0.0f), 0.0);
  Tap(kResumeButton);
  ASSERT_EQ(TimeScale(), 0.0f);
  // The window (and its shade) still covers the pause button: the key is the player's way.
  Input().FeedKeyDown("Escape");
  Frames(1);
  EXPECT_EQ(Phase(), GamePhase::Pause);
  EXPECT_EQ(Game().LastPhaseBeforePause, GamePhase::Guess) << "recorded after the resume restored it";
  EXPECT_EQ(TimeScale(), 1.0f) << "the resume's end ran first";
  Input().FeedKeyUp("Escape");
  ASSERT_GE(UnscaledUntilTimeScale(0.0f), 0.0);
  EXPECT_TRUE(Active(kResumeButton));
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/PauseWindow"), 1.0f);
}

// Play runs on through the pause window's opening (0.35 s): a wave that moves on then must leave
// the game paused, and the resume must return to the new phase.
TEST_F(UIControllerPauseTest, APhaseReachedWhileThePauseWindowOpensIsTheOneTheResumeReturnsTo) {
  struct Case {
    const char* what;
    std::function<void()> playUntilJustBefore;  // the write comes less than 0.35 s after the pause
    GamePhase resumesIn;
  };
  // Wave one served and cleaned up; the waitress is ready when the second wave's queue fills.
  const auto playFirstWave = [this] {
    Launch();
    SeatFirstWave({2});
    StartGuessing();
    Send(Dishes(*Bubble(2)).front(), 2);
    ASSERT_TRUE(RunUntil([&] { return !Table(2).SeatedCustomer && !Table(2).IsCleaned; }, 30.0));
    Tap(TablePath(2));
  };
  playFirstWave();
  ASSERT_TRUE(RunUntil([&] { return Phase() == GamePhase::Seating; }));
  const double secondQueueOpensAt = Time();  // the same run again reaches it at the same time
  const Case cases[] = {
      {"the second wave's queue opens",
       [&] {
         playFirstWave();
         ASSERT_TRUE(RunUntil([&] { return Time() >= secondQueueOpensAt - 0.15; }));
       },
       GamePhase::Seating},
      {"the countdown ends",
       [&] {
         Launch();
         SeatFirstWave({2});
         UntilCountdownShows(1);
         const double oneShownAt = Time();
         ASSERT_TRUE(RunUntil([&] { return Time() >= oneShownAt + 0.8; }));
       },
       GamePhase::Guess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.playUntilJustBefore();
    Tap(kPauseButton);
    ASSERT_GE(UnscaledUntilTimeScale(0.0f), 0.0);
    EXPECT_EQ(Phase(), GamePhase::Pause) << "paused, with the window open";
    EXPECT_EQ(Game().LastPhaseBeforePause, c.resumesIn) << "the write happened during the opening";
    Tap(kResumeButton);
    ASSERT_GE(UnscaledUntilTimeScale(1.0f), 0.0);
    EXPECT_EQ(Phase(), c.resumesIn);
    EXPECT_FLOAT_EQ(ScaleOf("Canvas/PauseWindow"), 0.0f);
  }
  // The resumed queue is seated as usual.
  ASSERT_EQ(Phase(), GamePhase::Guess);
  cases[0].playUntilJustBefore();
  Tap(kPauseButton);
  ASSERT_GE(UnscaledUntilTimeScale(0.0f), 0.0);
  Tap(kResumeButton);
  ASSERT_GE(UnscaledUntilTimeScale(1.0f), 0.0);
  SeatQueue({3});
  EXPECT_EQ(Phase(), GamePhase::Memorize);
}

TEST_F(UIControllerPauseTest, TheShadeOfThePauseWindowKeepsPressesFromTheGameAndTheHud) {
  Guessing();
  Tap(kPauseButton);
  ASSERT_GE(UnscaledUntilTimeScale(0.0f), 0.0);
  const int hints = Game().HintCounter;
  Tap(kHintButton);
  Tap(kPauseButton);
  Tap("Counter/Dessert-1");
  EXPECT_EQ(Game().HintCounter, hints);
  EXPECT_EQ(Game().LastPhaseBeforePause, GamePhase::Guess);
  EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1);
}

// Play runs on through the pause animation: an order running out then can take the last life.
TEST_F(UIControllerPauseTest, TheLastLifeLostWhileThePauseWindowPopsUpLeavesOnlyTheResult) {
  Guessing();
  Tap(kPauseButton);
  ASSERT_EQ(TimeScale(), 1.0f);
  Game().CurrentLife = 1;
  Game().ReduceLife();
  EXPECT_EQ(Phase(), GamePhase::GameOver);
  Seconds(UIController::kLastLookSeconds + 1);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/PauseWindow"), 0.0f);
  EXPECT_FALSE(Active(kResumeButton));
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/ResultWindow"), 1.0f);
  Input().FeedKeyDown("Escape");
  Frames(2);
  EXPECT_EQ(Phase(), GamePhase::GameOver) << "no pause over the result";
}

TEST_F(UIControllerPauseTest, RestartAndHomeFromThePauseWindowSetTheTimeScaleBackBeforeTheLoad) {
  struct Case {
    const char* button;
    int scene;
  };
  for (const Case c : {Case{"Canvas/PauseWindow/RestartButton", 1}, Case{"Canvas/PauseWindow/HomeButton", 0}}) {
    SCOPED_TRACE(c.button);
    Guessing();
    Game().CurrentScore = 40;
    Game().ReduceLife();
    Tap(kPauseButton);
    ASSERT_GE(UnscaledUntilTimeScale(0.0f), 0.0);
    const platform::Vec2 at = CentreOf(c.button);
    Input().FeedPointerDown(at.x, at.y);
    Frames(2);
    Input().FeedPointerUp(at.x, at.y);
    Frames(1);  // the click, and the load at the end of its frame
    EXPECT_EQ(World().CurrentSceneIndex(), c.scene);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(Game().IsRestart) << "the next game scene starts its game through RestartGame";
    if (c.scene == 0) StartGame();
    // A fresh game, through the new scene's HUD: lives, score and the pause button's wait.
    Frames(2);
    EXPECT_FALSE(Game().IsRestart);
    EXPECT_EQ(Game().CurrentLife, 3);
    EXPECT_EQ(Game().CurrentScore, 0);
    EXPECT_EQ(LivesShown(), 3);
    EXPECT_EQ(TextOf("Canvas/TopLeftHUD/Score/ScoreText"), "0");
    EXPECT_EQ(Phase(), GamePhase::FirstRun);
    EXPECT_FALSE(Active(kPauseButton));
    EXPECT_FLOAT_EQ(ScaleOf("Canvas/PauseWindow"), 0.0f);
    const double before = Time();
    ASSERT_TRUE(WaitForQueue());
    EXPECT_GT(Time(), before);
    EXPECT_TRUE(Active(kPauseButton)) << "shown once the first queue is ready";
  }
}

}  // namespace
}  // namespace eatery::test
