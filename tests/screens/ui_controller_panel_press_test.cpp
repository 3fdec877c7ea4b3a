// Presses on the game scene's windows while they open or close, by taps on the buttons' objects
// on the stepped clock: none acts, none starts a second animation, and the window ends where its
// first animation takes it.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_panel.h"
#include "screens/tutorial_ui.h"
#include "tests/screens/ui_controller_fixture.h"

namespace eatery::test {
namespace {

constexpr const char* kPauseWindow = "Canvas/PauseWindow";
constexpr const char* kTutorial = "Canvas/TutorialPanel";
constexpr const char* kTutorialNext = "Canvas/TutorialPanel/Card/NextButton";
constexpr const char* kTutorialClose = "Canvas/TutorialPanel/Card/CloseButton";
// The window's opening and closing (0.25 s), in frames.
constexpr int kClosingFrames = 15;

class UIControllerPanelPressTest : public UIControllerFixture {
 protected:
  // Guessing a one-customer wave, with the pause window open and the game stood still.
  void PausedWhileGuessing() {
    Launch();
    SeatFirstWave({2});
    StartGuessing();
    Tap(kPauseButton);
    ASSERT_TRUE(RunUntil([&] { return TimeScale() == 0.0f; }, 2.0));
  }
  bool TutorialOpen() {
    return ScaleOf(kTutorial) > 0.0f || World().FindByPath(kTutorial)->GetComponent<platform::UIPanel>()->IsOpen();
  }
  bool Muted() { return Sound().IsAudioMuted; }
};

// The tap's release starts the closing; the taps after it land during the 0.25 s.
TEST_F(UIControllerPanelPressTest, ThePauseWindowsButtonsDoNothingWhileItCloses) {
  for (const char* button : {"HelpButton", "RestartButton", "HomeButton", "MuteButton"}) {
    SCOPED_TRACE(button);
    PausedWhileGuessing();
    const bool muted = Muted();
    Tap(kResumeButton);
    Tap(std::string(kPauseWindow) + "/" + button);
    ASSERT_TRUE(RunUntil([&] { return TimeScale() == 1.0f; }, 2.0));
    Frames(20);
    EXPECT_FALSE(TutorialOpen()) << "no tutorial over a running game";
    EXPECT_EQ(World().CurrentSceneIndex(), 1);
    EXPECT_FALSE(Game().IsRestart) << "no restart and no way home";
    EXPECT_EQ(Muted(), muted);
    EXPECT_EQ(Phase(), GamePhase::Guess);
    EXPECT_FLOAT_EQ(ScaleOf(kPauseWindow), 0.0f);
  }
}

TEST_F(UIControllerPanelPressTest, ASecondTapOnResumeLeavesTheClosingToEndOnTime) {
  PausedWhileGuessing();
  Tap(kResumeButton);  // clicked on its release, two frames before Tap returns
  Tap(kResumeButton);
  EXPECT_EQ(TimeScale(), 0.0f) << "the first closing still plays";
  EXPECT_EQ(Phase(), GamePhase::Pause);
  Frames(kClosingFrames - 4 + 1);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(Phase(), GamePhase::Guess);
  EXPECT_FLOAT_EQ(ScaleOf(kPauseWindow), 0.0f) << "not playing a second closing";
  EXPECT_FALSE(Active(kResumeButton));
}

// Opened from the pause window: Next during the opening does nothing, and close taps one after
// another close it 0.25 s after the first.
TEST_F(UIControllerPanelPressTest, TheTutorialTakesNoPressWhileItOpensOrCloses) {
  PausedWhileGuessing();
  Tap(std::string(kPauseWindow) + "/HelpButton");
  Tap(kTutorialNext);
  Frames(20);
  ASSERT_FLOAT_EQ(ScaleOf(kTutorial), 1.0f);
  const auto* tutorial = World().FindByPath(kTutorial)->GetComponent<TutorialUI>();
  EXPECT_EQ(tutorial->CurrentIndexTut, 0) << "Next during the opening";
  for (int i = 0; i < 3; ++i) Tap(kTutorialClose);
  Frames(kClosingFrames - 3 * 4 + 2 + 1);
  EXPECT_FLOAT_EQ(ScaleOf(kTutorial), 0.0f) << "closed 0.25 s after the first tap";
  EXPECT_FALSE(TutorialOpen());
  EXPECT_EQ(TimeScale(), 0.0f) << "the game is still paused under it";
  EXPECT_EQ(Phase(), GamePhase::Pause);
}

// Found by the random tapper: Back closed the tutorial and a second Back, during its closing,
// went to the pause window under it, so the tutorial shrank away over a running game.
TEST_F(UIControllerPanelPressTest, KeysWhileTheTutorialClosesOverThePauseWindowLeaveTheGamePaused) {
  for (const char* key : {"Escape", "Back"}) {
    SCOPED_TRACE(key);
    PausedWhileGuessing();
    Tap(std::string(kPauseWindow) + "/HelpButton");
    Frames(20);
    ASSERT_FLOAT_EQ(ScaleOf(kTutorial), 1.0f);
    for (int i = 0; i < 3; ++i) {  // the first closes the tutorial, the others come while it closes
      Input().FeedKeyDown(key);
      Frames(2);
      Input().FeedKeyUp(key);
      Frames(2);
    }
    Frames(kClosingFrames);
    EXPECT_FALSE(TutorialOpen());
    EXPECT_EQ(TimeScale(), 0.0f) << "still paused";
    EXPECT_EQ(Phase(), GamePhase::Pause);
    EXPECT_TRUE(Hud().IsPauseWindowOpen());
    EXPECT_FLOAT_EQ(ScaleOf(kPauseWindow), 1.0f);
  }
}

TEST_F(UIControllerPanelPressTest, TheResultWindowsButtonsWaitForItsOpening) {
  Launch();
  SeatFirstWave({2});
  StartGuessing();
  Game().CurrentLife = 1;
  Game().ReduceLife();
  ASSERT_EQ(Phase(), GamePhase::GameOver);
  Seconds(UIController::kLastLookSeconds);  // the last mistake in sight, then the window opens
  Frames(6);  // grown to its full size, not yet settled
  Tap("Canvas/ResultWindow/RestartButton");
  EXPECT_EQ(Phase(), GamePhase::GameOver) << "pressed while the window pops up";
  Frames(20);
  Tap("Canvas/ResultWindow/RestartButton");
  EXPECT_EQ(Phase(), GamePhase::FirstRun) << "a new game once the window stands";
}

}  // namespace
}  // namespace eatery::test
