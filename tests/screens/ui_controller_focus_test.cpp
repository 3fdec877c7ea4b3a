// The window's focus and the app's background state as the window backend reports them (SDL's
// events through its translator), in the real game scene: they pause the game exactly as the
// pause button does and it stays paused on return; the background silences every sound, on the
// home screen too.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/app/input_feed.h"
#include "platform/app/sdl_event_translator.h"
#include "platform/audio/audio_mixer.h"
#include "tests/screens/ui_controller_fixture.h"
#include "tests/support/sdl_events.h"

namespace eatery::test {
namespace {

using platform::test::WindowEvent;
using platform::test::AppEvent;

class UIControllerFocusTest : public UIControllerFixture {
 protected:
  void Deliver(const SDL_Event& event) {
    platform::InputFeed feed(Input());
    translator.Translate(event, platform::SdlWindowMetrics{1920, 1080, 1920, 1080, false}, feed);
    Frames(1);
  }
  bool SoundSuspended() { return World().Service<platform::AudioMixer>()->IsSuspended(); }
  void Guessing() {
    Launch();
    SeatFirstWave({2});
    StartGuessing();
  }

  platform::SdlEventTranslator translator;
};

struct Away {
  const char* what;
  SDL_Event leave;
  SDL_Event back;
  bool silences;  // all sound held while away
};

const Away kAways[] = {
    {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
    {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED), true},
    {"background", AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND), true},
};

TEST_F(UIControllerFocusTest, LeavingPausesAsThePauseButtonDoesAndTheGameStaysPausedOnReturn) {
  for (const Away& a : kAways) {
    SCOPED_TRACE(a.what);
    Guessing();
    Deliver(a.leave);
    EXPECT_EQ(Phase(), GamePhase::Pause);
    EXPECT_EQ(Game().LastPhaseBeforePause, GamePhase::Guess);
    EXPECT_EQ(SoundSuspended(), a.silences);
    ASSERT_TRUE(RunUntil([this] { return TimeScale() == 0.0f; }, 1.0));
    const double frozen = Time();
    Seconds(3);
    Deliver(a.back);
    EXPECT_FALSE(SoundSuspended());
    Seconds(3);
    EXPECT_EQ(Time(), frozen) << "game time stood still, and stands still after the return";
    EXPECT_EQ(Phase(), GamePhase::Pause);
    EXPECT_TRUE(Active(kResumeButton));
    EXPECT_FLOAT_EQ(ScaleOf("Canvas/PauseWindow"), 1.0f);
    Tap(kResumeButton);
    ASSERT_TRUE(RunUntil([this] { return TimeScale() == 1.0f; }, 1.0));
    EXPECT_EQ(Phase(), GamePhase::Guess);
  }
}

// While the first wave walks in, before the pause button shows, leaving the window or Escape
// pauses the game with the pause window; game time stops at once, and after the resume the
// entrance goes on and the queue opens as it would have.
TEST_F(UIControllerFocusTest, LeavingOrEscapeWhileTheFirstWaveEntersPausesItAndTheQueueStillOpens) {
  struct Case {
    const char* what;
    bool escape;
  };
  for (const Case c : {Case{"focus lost", false}, Case{"Escape", true}}) {
    SCOPED_TRACE(c.what);
    Launch();
    SetOneDishWaves(2);
    StartGame();
    Seconds(1.0);
    ASSERT_EQ(Phase(), GamePhase::FirstRun);
    ASSERT_FALSE(Active(kPauseButton));
    if (c.escape) {
      Input().FeedKeyDown("Escape");
      Frames(1);
      Input().FeedKeyUp("Escape");
      Frames(1);
    } else {
      Deliver(kAways[0].leave);
    }
    EXPECT_EQ(Phase(), GamePhase::Pause);
    EXPECT_EQ(Game().LastPhaseBeforePause, GamePhase::FirstRun);
    EXPECT_EQ(TimeScale(), 0.0f) << "at once";
    const double frozen = Time();
    if (!c.escape) Deliver(kAways[0].back);
    Seconds(2);
    EXPECT_EQ(Time(), frozen);
    EXPECT_TRUE(Active(kResumeButton));
    Tap(kResumeButton);
    ASSERT_TRUE(RunUntil([this] { return TimeScale() == 1.0f; }, 1.0));
    EXPECT_EQ(Phase(), GamePhase::FirstRun);
    ASSERT_TRUE(RunUntil([this] { return Phase() == GamePhase::Seating; }, 30.0));
    EXPECT_TRUE(Active(kPauseButton));
  }
}

TEST_F(UIControllerFocusTest, NoPauseOverTheFirstRunTutorialOnceTheGameIsOverOrWhenAlreadyPaused) {
  const Away& away = kAways[0];
  // The first-run tutorial is open and no customer walks in yet.
  Launch(false);
  StartGame();
  Deliver(away.leave);
  EXPECT_EQ(Phase(), GamePhase::FirstRun);
  Seconds(0.5);
  EXPECT_EQ(TimeScale(), 1.0f);
  Deliver(away.back);

  // Already paused: nothing is recorded over the phase from before the pause.
  Launch();
  SetOneDishWaves(1);
  StartGame();
  ASSERT_TRUE(WaitForQueue());
  SeatQueue({3});
  Tap(kPauseButton);
  ASSERT_TRUE(RunUntil([this] { return TimeScale() == 0.0f; }, 1.0));
  Deliver(away.leave);
  EXPECT_EQ(Game().LastPhaseBeforePause, GamePhase::Memorize);
  Deliver(away.back);
  Tap(kResumeButton);
  ASSERT_TRUE(RunUntil([this] { return TimeScale() == 1.0f; }, 1.0));
  EXPECT_EQ(Phase(), GamePhase::Memorize);

  // Over: the result window stays as it is.
  StartGuessing();
  Game().CurrentLife = 1;
  Game().ReduceLife();
  ASSERT_EQ(Phase(), GamePhase::GameOver);
  Deliver(away.leave);
  EXPECT_EQ(Phase(), GamePhase::GameOver);
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/PauseWindow"), 0.0f);
}

TEST_F(UIControllerFocusTest, TheHomeScreensMusicIsHeldInTheBackgroundAndCarriesOnAfter) {
  Launch();
  ASSERT_TRUE(Sound().SourceMenuBGM->IsPlaying());
  for (const Away& a : kAways) {
    if (!a.silences) continue;
    SCOPED_TRACE(a.what);
    Deliver(a.leave);
    EXPECT_TRUE(SoundSuspended());
    EXPECT_TRUE(Sound().SourceMenuBGM->IsPlaying()) << "held, not stopped";
    Deliver(a.back);
    EXPECT_FALSE(SoundSuspended());
  }
}

}  // namespace
}  // namespace eatery::test
