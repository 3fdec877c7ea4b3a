// The game scene's screen layer: the memorize countdown and its skip button, the lives, score and
// hints left, the hint, mute, pause, resume, restart, home and leaderboard buttons, and the result
// window when the last life is lost.
//
// Start-up (when it first becomes active, once the whole scene exists): restarts the game through
// GameManager::RestartGame when IsRestart is set, shows the lives, starts the in-game music, loads
// the mode's best score and hides the pause button until the first queue is ready.
//
// Countdown: from GameManager::OnMemorizeStart, MemorizeTime whole seconds (each number shown for
// a second, the countdown sound from 3), then guessing; a MemorizeTime of 0 or less starts
// guessing in the next frame. The skip button ends it at once.
//
// Time: the countdown and the result window run on game time; the pause (0.35 s) and resume
// (0.25 s) animations run on unscaled time. The pause sets the time scale to 0 at the end of its
// animation and pauses the sound manager's LastAudioFX; the resume sets it back to 1 at the end
// of its own and only then restores the phase from before the pause. Pause while the window
// opens or is open, and resume while it closes, are ignored (an action under way does not
// stack), so Pause is never the phase to resume in. The pause and result windows take no press
// while their animations play (a UIGroup on each, blocked for the animation's length).
//
// Beyond the buttons: losing the window's focus, being minimised or going to the background
// pauses the game exactly as the pause button would, while the pause button shows and the game is
// neither paused (nor resuming) nor over; it stays paused on return. Escape and the phone's back
// key ("Back") press the pause button, or the resume button while the pause window is open; they
// are left alone in a frame after a UI panel (the tutorial) was open, which they close instead.
// While the first wave walks in (before the pause button shows) both pause the game too, with
// game time stopped at once: the queue opens only from the FirstRun phase, which the resume
// restores.
//
// Game over: the pause, hint and mute buttons go at once; the result window opens after
// kLastLookSeconds of game time, so the last mistake stays in sight; a new best score shows the
// NewBestBadge.
//
// Reaches GameManager, SoundManager and the game services through their instances (each skipped
// when absent). Load-time check: LifeIcons holds at least the scene's MaxLife images.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/field_list.h"
#include "platform/scene/routine.h"
#include "platform/services/game_services.h"
#include "platform/tween/sequence_handle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace eatery {

class GameManager;
class QueueManager;
class SoundManager;

class UIController : public platform::Component {
  PLATFORM_COMPONENT(UIController)
 public:
  using Needs = platform::Needs<QueueManager, GameManager, SoundManager, platform::GameServices>;

  platform::UIImage* ClockHUD = nullptr;
  platform::UIText* MemorizeTimer = nullptr;
  std::vector<platform::UIImage*> LifeIcons;
  platform::UIText* ScoreText = nullptr;
  platform::SceneObject* MemorizeSkipButton = nullptr;
  platform::UIRect* ResultWindow = nullptr;
  platform::UIText* ResultScore = nullptr;
  platform::UIText* ResultHighScore = nullptr;
  platform::UIRect* PauseWindow = nullptr;
  platform::UIRect* UnPauseButton = nullptr;
  platform::SceneObject* TopLeftHUD = nullptr;
  platform::SceneObject* TopRightHUD = nullptr;
  platform::UIText* HintCounter = nullptr;
  platform::SceneObject* PauseButton = nullptr;
  platform::SceneObject* ExtremeStamp = nullptr;
  // Optional: shown on the result window when the game beat the best score.
  platform::SceneObject* NewBestBadge = nullptr;
  // After the last life is lost, the room stays in sight this long before the result window.
  static constexpr float kLastLookSeconds = 1.0f;

  static void Describe(platform::FieldList<UIController>& f);
  static void Check(const UIController& ui, platform::CheckContext& c);

  // Listens to the game events, the queue, the sign-in outcome and the application's focus.
  void OnCreate() override;
  void OnStart() override;
  // Escape and Back.
  void OnUpdate() override;

  // Handlers of the game events.
  void StartMemorizeTime();
  void UpdateLifes();
  void UpdateScore();

  // Buttons.
  void SkipTimer();
  void MuteAudio();
  void UseHint();
  void PauseGame();
  void UnPauseGame();
  void RestartGame();
  void BackHome();
  void OpenLeaderboard();
  // Ends the countdown: hides the clock and skip button and starts guessing.
  void StartGame();

  // Whether the pause window is up or on its way up (not resuming, not hidden).
  bool IsPauseWindowOpen() const { return paused && !resuming; }

 private:
  void ShowPauseButton();
  void HidePauseButton();
  platform::Routine MemorizeTimeCounter();
  void ShowResult();
  platform::Routine ResultAfterLastLook();
  void ShowResultScores();
  void OpenLeaderboardUI();
  void OnUserLoginSucceeded();
  void OnUserLoginFailed();
  void OnApplicationFocus(bool focused);
  void OnApplicationPause(bool background);
  // The pause the window's focus and background events ask for, when the pause button could be
  // pressed now.
  void PauseFromOutside();
  bool CanPause() const;
  // The first wave of the game is walking in: its queue is not ready, so the pause button is not
  // shown yet, but Escape and leaving the window pause the game all the same.
  bool IsFirstWaveEntering() const;
  void LoadScene(int sceneIndex);

  platform::RoutineHandle LastRoutine;
  platform::SequenceHandle PauseSequence;
  // Between PauseGame and the end of the resume animation; resuming: the resume animation plays.
  bool paused = false;
  bool resuming = false;
  // A UI panel was open at the end of the last frame's update: its Escape is not ours.
  bool panelWasOpen = false;
  // This HUD's leaderboard button started the sign-in under way.
  bool leaderboardAsked = false;
};

}  // namespace eatery
