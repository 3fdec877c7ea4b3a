/*
 * Runs the game scene's HUD: the memorize countdown, lives, score, hints, pause window and result
 * window. Events from the game manager, the queue, the game services and the application drive it,
 * along with buttons bound to its operations and the Escape or Back key polled in OnUpdate. Losing
 * the last life leads from UpdateLifes through ShowResult and a short wait to ShowResultScores.
 * Pausing and resuming share PauseSequence and the paused and resuming flags; the clock and the
 * last effect change state when those animations complete, except that a pause during the first
 * wave's entrance stops them at once.
 */
#include "screens/ui_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "customers/queue_events.h"
#include "customers/queue_manager.h"
#include "game_state/game_manager.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/application.h"
#include "platform/scene/check_context.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "platform/services/game_services.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_system.h"
#include "screens/sound/sound_manager.h"

namespace eatery {
namespace {

using Phase = GameManager::GamePhase;
using platform::Ease;
using platform::Vec3;

// The score is appended directly, so the trailing spaces form the gap between label and number.
constexpr const char* kHighScoreLine = "HIGHSCORE       ";

}  // namespace

void UIController::Describe(platform::FieldList<UIController>& f) {
  f.Field("ClockHUD", &UIController::ClockHUD)
      .Field("MemorizeTimer", &UIController::MemorizeTimer)
      .Field("LifeIcons", &UIController::LifeIcons)
      .Field("ScoreText", &UIController::ScoreText)
      .Field("MemorizeSkipButton", &UIController::MemorizeSkipButton)
      .Field("ResultWindow", &UIController::ResultWindow)
      .Field("ResultScore", &UIController::ResultScore)
      .Field("ResultHighScore", &UIController::ResultHighScore)
      .Field("PauseWindow", &UIController::PauseWindow)
      .Field("UnPauseButton", &UIController::UnPauseButton)
      .Field("TopLeftHUD", &UIController::TopLeftHUD)
      .Field("TopRightHUD", &UIController::TopRightHUD)
      .Field("HintCounter", &UIController::HintCounter)
      .Field("PauseButton", &UIController::PauseButton)
      .Field("ExtremeStamp", &UIController::ExtremeStamp)
      .Field("NewBestBadge", &UIController::NewBestBadge)
      .Operation("SkipTimer", &UIController::SkipTimer)
      .Operation("MuteAudio", &UIController::MuteAudio)
      .Operation("UseHint", &UIController::UseHint)
      .Operation("PauseGame", &UIController::PauseGame)
      .Operation("UnPauseGame", &UIController::UnPauseGame)
      .Operation("RestartGame", &UIController::RestartGame)
      .Operation("BackHome", &UIController::BackHome)
      .Operation("OpenLeaderboard", &UIController::OpenLeaderboard)
      .Operation("StartGame", &UIController::StartGame);
}

void UIController::Check(const UIController& ui, platform::CheckContext& c) {
  // The scene's game manager is in another file: a Normal game's lives are its default MaxLife.
  const auto lives = static_cast<std::size_t>(GameManager{}.MaxLife);
  if (ui.LifeIcons.size() < lives)
    c.Fail("LifeIcons", "has " + std::to_string(ui.LifeIcons.size()) + " images, needs at least " +
                            std::to_string(lives) + " (one per life of a Normal game)");
  for (std::size_t i = 0; i < ui.LifeIcons.size(); ++i)
    if (!ui.LifeIcons[i]) c.At("LifeIcons").At(i).Fail("must name a UI image");
  // Untyped pointers let one loop test fields of different types. NewBestBadge is left out, so a
  // scene without one passes the check.
  const std::pair<const char*, const void*> required[] = {
      {"ClockHUD", ui.ClockHUD},         {"MemorizeTimer", ui.MemorizeTimer},
      {"ScoreText", ui.ScoreText},       {"MemorizeSkipButton", ui.MemorizeSkipButton},
      {"ResultWindow", ui.ResultWindow}, {"ResultScore", ui.ResultScore},
      {"ResultHighScore", ui.ResultHighScore}, {"PauseWindow", ui.PauseWindow},
      {"UnPauseButton", ui.UnPauseButton}, {"TopLeftHUD", ui.TopLeftHUD},
      {"TopRightHUD", ui.TopRightHUD},   {"HintCounter", ui.HintCounter},
      {"PauseButton", ui.PauseButton},   {"ExtremeStamp", ui.ExtremeStamp}};
  for (const auto& [name, value] : required)
    if (!value) c.Fail(name, "must be set: the HUD relies on it");
}

void UIController::OnCreate() {
  Listen(GameManager::OnMemorizeStart, &UIController::StartMemorizeTime);
  Listen(GameManager::OnLifeReduced, &UIController::UpdateLifes);
  Listen(GameManager::OnScoreChanged, &UIController::UpdateScore);
  Listen(QueueEvents::OnQueueReady, &UIController::ShowPauseButton);
  platform::GameServices& services = Needed<platform::GameServices>();
  Listen(services.OnLoginSucceeded, &UIController::OnUserLoginSucceeded);
  Listen(services.OnLoginFailed, &UIController::OnUserLoginFailed);
  Listen(platform::Application::Of(GetWorld()).OnFocusChanged, &UIController::OnApplicationFocus);
  Listen(platform::Application::Of(GetWorld()).OnPauseChanged, &UIController::OnApplicationPause);
}

void UIController::OnStart() {
  GameManager& game = Needed<GameManager>();
  // Runs before UpdateLifes below, so the icons are drawn from the life count the restart leaves
  // behind.
  if (game.IsRestart) game.RestartGame();
  PauseSequence = platform::Tweens::Of(*this).NewSequence();
  // Also takes the game-over path if the life count is 0 or less, so the count has to be positive
  // by this point.
  UpdateLifes();
  Needed<SoundManager>().PlayInGameBGM();
  game.GetHighScore();
  // The button comes back when the queue reports ready, through ShowPauseButton.
  HidePauseButton();
}

void UIController::OnUpdate() {
  platform::World& world = GetWorld();
  const platform::Input* input = world.GetSystem<platform::Input>();
  const bool panelOpen = [&world] {
    const platform::Screen& screen = platform::Screen::Of(world);
    return platform::UISystem::TopPanel(world, screen.WidthPixels(), screen.HeightPixels()) != nullptr;
  }();
  const bool asked = input && (input->KeyPressedThisFrame("Escape") || input->KeyPressedThisFrame("Back"));
  // A panel open last frame took this key (the UI closes it before components update).
  if (asked && !panelWasOpen && !panelOpen) {
    if (IsPauseWindowOpen())
      UnPauseGame();
    else
      PauseFromOutside();
  }
  // Remembered for the next frame. If Escape closes a panel before this update, panelOpen is
  // already false, but the value from the frame before is still true and keeps the same key press
  // from also opening the pause window.
  panelWasOpen = panelOpen;
}

// The handle is kept so that SkipTimer can stop this countdown.
void UIController::StartMemorizeTime() { LastRoutine = StartRoutine(MemorizeTimeCounter()); }

// Shows each number for one second and then starts guessing. With a MemorizeTime of 5 it shows 5,
// 4, 3, 2, 1 and calls StartGame after 5 seconds. The countdown sound begins when 3 is shown, so a
// time of 2 never plays it.
platform::Routine UIController::MemorizeTimeCounter() {
  if (MemorizeSkipButton) MemorizeSkipButton->SetActive(true);
  if (ClockHUD) ClockHUD->Enabled = true;
  const GameManager& game = Needed<GameManager>();
  int n = game.MemorizeTime;
  while (n > 0) {
    if (n == 3) Needed<SoundManager>().PlayCountdown();
    if (MemorizeTimer) MemorizeTimer->SetText(std::to_string(n));
    co_await platform::WaitSeconds(1.0f);
    n = n - 1;
  }
  // The seating that announced the memorize phase writes the phase just after announcing it: with
  // no countdown at all, guessing waits for the next frame so it is not written over.
  if (game.MemorizeTime <= 0) co_await platform::NextFrame();
  StartGame();
}

void UIController::SkipTimer() {
  Needed<SoundManager>().StopCountdown();
  // Without this the countdown would run on and call StartGame a second time when it reached 0.
  StopRoutine(LastRoutine);
  StartGame();
}

// Both the end of the countdown and SkipTimer come through here, so the memorize controls are
// cleared the same way in either case.
void UIController::StartGame() {
  if (MemorizeSkipButton) MemorizeSkipButton->SetActive(false);
  if (MemorizeTimer) MemorizeTimer->SetText("");
  if (ClockHUD) ClockHUD->Enabled = false;
  Needed<GameManager>().StartGame();
}

void UIController::UpdateScore() {
  if (ScoreText) ScoreText->SetText(std::to_string(Needed<GameManager>().CurrentScore));
}

void UIController::UpdateLifes() {
  GameManager& game = Needed<GameManager>();
  for (platform::UIImage* icon : LifeIcons) icon->Enabled = false;
  // Clamps the count at both ends. With 3 icons, a life count of -1 shows none and a count of 5
  // shows 3. The lower clamp comes before the cast, because a negative number turned into size_t
  // would become huge and light every icon.
  const auto shown = std::min(static_cast<std::size_t>(std::max(game.CurrentLife, 0)), LifeIcons.size());
  for (std::size_t i = 0; i < shown; ++i) LifeIcons[i]->Enabled = true;
  if (game.CurrentLife > 0) return;
  // Stops animations across the whole world without running their completions, so a pause pop-up
  // cut off here cannot stop the clock afterwards.
  platform::Tweens::Of(GetWorld()).KillAll(false);
  // A life can go while the pause window pops up (play runs on for its 0.35 s): the killed
  // animation would leave it half drawn over the result.
  if (paused) {
    if (PauseWindow) PauseWindow->Object().LocalScale = Vec3{0.0f, 0.0f, 0.0f};
    if (UnPauseButton) {
      UnPauseButton->Object().LocalScale = Vec3{0.0f, 0.0f, 0.0f};
      UnPauseButton->Object().SetActive(false);
    }
    // The killed sequence can no longer clear these flags, so they are reset by hand.
    paused = resuming = false;
  }
  game.EndGame();
  ShowResult();
}

void UIController::ShowResult() {
  // The buttons go at once; the room, the lives and the score stay in sight for a moment so the
  // player sees what went wrong (the mark, the customer, the heart breaking) before the window.
  if (TopRightHUD) TopRightHUD->SetActive(false);
  StartRoutine(ResultAfterLastLook());
}

// The game music plays on through the wait and is stopped just before the result sound. The scores
// are filled in only when the window has finished opening, 0.25 s later, and the window takes no
// presses until then.
platform::Routine UIController::ResultAfterLastLook() {
  co_await platform::WaitSeconds(kLastLookSeconds);
  SoundManager& sound = Needed<SoundManager>();
  sound.StopInGameBGM();
  sound.PlayResult();
  if (TopLeftHUD) TopLeftHUD->SetActive(false);
  if (!ResultWindow) co_return;
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  platform::SceneObject& window = ResultWindow->Object();
  const platform::SequenceHandle opening =
      tweens.NewSequence()
          .Insert(0.0f, tweens.ScaleTo(window, Vec3{1.15f, 1.15f, 1.0f}, 0.1f).SetEase(Ease::InOutBounce))
          .Insert(0.1f, tweens.ScaleTo(window, Vec3{1.0f, 1.0f, 1.0f}, 0.15f).SetEase(Ease::InOutBounce))
          .OnComplete([this] { ShowResultScores(); });
  platform::UIGroup::On(window).BlockWhile(opening);
}

void UIController::ShowResultScores() {
  GameManager& game = Needed<GameManager>();
  if (ResultScore) ResultScore->SetText(std::to_string(game.CurrentScore));
  // Only a strictly higher score counts as a new best. With a best of 120, a score of 120 takes
  // the other branch and shows 120 without the badge, while 121 is shown, saved and given the
  // badge.
  if (game.CurrentScore > game.HighestScore) {
    if (ResultHighScore) ResultHighScore->SetText(kHighScoreLine + std::to_string(game.CurrentScore));
    game.SetHighScore();
    if (NewBestBadge) {
      NewBestBadge->SetActive(true);
      // The badge is made active at zero width and height, so it grows from nothing to 1.25 in
      // 0.15 s and settles at 1 after another 0.1 s.
      NewBestBadge->LocalScale = Vec3{0.0f, 0.0f, 1.0f};
      const platform::TweenMaker tweens = platform::Tweens::Of(*this);
      tweens.NewSequence()
          .Insert(0.0f, tweens.ScaleTo(*NewBestBadge, Vec3{1.25f, 1.25f, 1.0f}, 0.15f).SetEase(Ease::OutSine))
          .Insert(0.15f, tweens.ScaleTo(*NewBestBadge, Vec3{1.0f, 1.0f, 1.0f}, 0.1f).SetEase(Ease::InOutBounce));
    }
  } else if (ResultHighScore) {
    ResultHighScore->SetText(kHighScoreLine + std::to_string(game.HighestScore));
  }
  // Everything below belongs to Extreme mode alone, so steps meant for both modes have to come
  // before this return.
  if (game.CurrentGameMode != GameManager::GameMode::Extreme || !ExtremeStamp) return;
  ExtremeStamp->SetActive(true);
  // Starts oversized and shrinks to 1 over 0.5 s. The InExpo ease moves slowly at first and
  // fastest at the end, so the stamp seems to slam down.
  ExtremeStamp->LocalScale = Vec3{1.5f, 1.5f, 1.5f};
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  tweens.ScaleTo(*ExtremeStamp, Vec3{1.0f, 1.0f, 1.0f}, 0.5f).SetEase(Ease::InExpo);
  // Over the same 0.5 s the image goes from its present colour to opaque white, which leaves the
  // picture untinted. A stamp without an image still gets the scaling.
  if (platform::UIImage* image = ExtremeStamp->GetComponent<platform::UIImage>())
    tweens
        .ColorTo(
            ExtremeStamp, [image] { return image->Color; }, [image](platform::Color c) { image->Color = c; },
            platform::Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.5f)
        .SetEase(Ease::InExpo);
}

void UIController::UseHint() {
  GameManager& game = Needed<GameManager>();
  // A hint is spent only while guessing, with at least one hint left and at least one active
  // order; otherwise the press does nothing.
  if (game.CurrentGamePhase != Phase::Guess || game.HintCounter <= 0 || game.CurrentActiveOrder <= 0) return;
  game.UseHint();
  // Read after the hint is used, so the text shows the count that is left.
  if (HintCounter) HintCounter->SetText(std::to_string(game.HintCounter));
}

void UIController::MuteAudio() {
  SoundManager& sound = Needed<SoundManager>();
  sound.SetMuteStatus(!sound.IsAudioMuted);
}

void UIController::PauseGame() {
  // Already pausing or paused: a second press would record Pause as the phase to resume in.
  if (IsPauseWindowOpen()) return;
  // A resume still animating is run to its end first. Its completion calls Resume and clears both
  // flags, so it has to finish before Pause records the phase and the flags are set below.
  if (PauseSequence.IsPlaying()) PauseSequence.Kill(true);
  Needed<GameManager>().Pause();
  paused = true;
  resuming = false;
  if (!PauseWindow || !UnPauseButton) return;
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  platform::SceneObject& window = PauseWindow->Object();
  platform::SceneObject& resume = UnPauseButton->Object();
  // The window swells to 1.15 by 0.1 s and settles at 1 by 0.25 s; the resume button, made active
  // at 0.1 s, grows until 0.35 s. Unscaled time lets this finish even when the clock is already at
  // 0, as it is after a pause during the first wave's entrance.
  PauseSequence =
      tweens.NewSequence()
          .Insert(0.0f, tweens.ScaleTo(window, Vec3{1.15f, 1.15f, 1.0f}, 0.1f)
                            .SetEase(Ease::InOutBounce)
                            .OnComplete([&resume] { resume.SetActive(true); }))
          .Insert(0.1f, tweens.ScaleTo(window, Vec3{1.0f, 1.0f, 1.0f}, 0.15f).SetEase(Ease::InOutBounce))
          .Insert(0.25f, tweens.ScaleTo(resume, Vec3{1.0f, 1.0f, 1.0f}, 0.1f).SetEase(Ease::InOutBounce))
          .SetUnscaledTime()
          .OnComplete([this] {
            // Game time runs on until this point, 0.35 s after the press, so play can still change
            // while the window pops up.
            GetWorld().Clock().TimeScale = 0.0f;
            if (platform::AudioSource* fx = Needed<SoundManager>().LastAudioFX) fx->Pause();
          });
  platform::UIGroup::On(window).BlockWhile(PauseSequence);
}

void UIController::UnPauseGame() {
  // Not paused, or the resume already under way: nothing to start again.
  if (!paused || resuming) return;
  // Completes a pop-up that is still playing, so its step that stops the clock happens now and
  // cannot follow the resume.
  if (PauseSequence.IsPlaying()) PauseSequence.Kill(true);
  resuming = true;
  if (!PauseWindow || !UnPauseButton) return;
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  platform::SceneObject& window = PauseWindow->Object();
  platform::SceneObject& resume = UnPauseButton->Object();
  // Runs on unscaled time because the clock normally stands at 0 here, and a sequence on game time
  // would not advance. The window and button are gone after 0.25 s, and only then does play go on.
  PauseSequence = tweens.NewSequence()
                      .Insert(0.0f, tweens.ScaleTo(window, Vec3{1.15f, 1.15f, 1.0f}, 0.1f).SetEase(Ease::InOutBounce))
                      .Insert(0.1f, tweens.ScaleTo(window, Vec3{0.0f, 0.0f, 0.0f}, 0.15f).SetEase(Ease::InOutBounce))
                      .Insert(0.1f, tweens.ScaleTo(resume, Vec3{0.0f, 0.0f, 0.0f}, 0.1f).SetEase(Ease::InOutBounce))
                      .SetUnscaledTime()
                      .OnComplete([this, &resume] {
                        GetWorld().Clock().TimeScale = 1.0f;
                        if (platform::AudioSource* fx = Needed<SoundManager>().LastAudioFX) fx->UnPause();
                        resume.SetActive(false);
                        Needed<GameManager>().Resume();
                        // Both flags hold until the whole resume is done, so further presses
                        // during the animation are turned away at the top of this method.
                        paused = false;
                        resuming = false;
                      });
  platform::UIGroup::On(window).BlockWhile(PauseSequence);
}

void UIController::LoadScene(int sceneIndex) {
  // Leaving from the pause window would otherwise carry a stopped clock into the next scene.
  GetWorld().Clock().TimeScale = 1.0f;
  // Completions are skipped, so a half-finished pause or resume cannot change the clock or the
  // phase during the scene change.
  platform::Tweens::Of(GetWorld()).KillAll(false);
  Needed<GameManager>().PrepareSceneReload();
  GetWorld().LoadScene(sceneIndex);
}

void UIController::RestartGame() { LoadScene(1); }

void UIController::BackHome() { LoadScene(0); }

void UIController::OpenLeaderboard() {
  platform::GameServices& services = Needed<platform::GameServices>();
  if (services.IsInitialized()) {
    OpenLeaderboardUI();
  } else {
    // Set before Initialize, so the request is already recorded even if the sign-in answers during
    // the call. OnUserLoginSucceeded then opens the leaderboard.
    leaderboardAsked = true;
    services.Initialize();
  }
}

void UIController::OpenLeaderboardUI() {
  Needed<platform::GameServices>().ShowLeaderboard(Needed<GameManager>().CurrentLeaderboardName());
}

// Saves the current score if it beats the stored best, whoever asked for the sign-in. The request
// flag is read and cleared in one step, so one press on the leaderboard button opens it at most
// once.
void UIController::OnUserLoginSucceeded() {
  platform::Log::Info("User logged in successfully.");
  if (GameManager& game = Needed<GameManager>(); game.HighestScore < game.CurrentScore) game.SetHighScore();
  // A sign-in asked for elsewhere (the home screen, the last game's result) ends here too: its
  // leaderboard would open over this game.
  if (std::exchange(leaderboardAsked, false)) OpenLeaderboardUI();
}

void UIController::OnUserLoginFailed() {
  platform::Log::Info("User login failed.");
  Needed<platform::GameServices>().ShowAlert("Failed", "Failed to open leaderboard");
}

void UIController::ShowPauseButton() {
  if (PauseButton) PauseButton->SetActive(true);
}

void UIController::HidePauseButton() {
  if (PauseButton) PauseButton->SetActive(false);
}

// Pausing needs either a visible pause button or the first wave walking in, when the button may
// still be hidden. It is refused after the game is over and while the pause window is open.
bool UIController::CanPause() const {
  if (Needed<GameManager>().CurrentGamePhase == Phase::GameOver) return false;
  if (IsPauseWindowOpen()) return false;
  return (PauseButton && PauseButton->ActiveInHierarchy()) || IsFirstWaveEntering();
}

bool UIController::IsFirstWaveEntering() const {
  const QueueManager& queue = Needed<QueueManager>();
  return Needed<GameManager>().CurrentGamePhase == Phase::FirstRun && queue.CustomerWaiting && !queue.QueueList.empty();
}

void UIController::PauseFromOutside() {
  if (!CanPause()) return;
  // Read before PauseGame, because pausing changes the phase this test depends on.
  const bool entering = IsFirstWaveEntering();
  PauseGame();
  // The first queue opens only in the FirstRun phase: while the first wave walks in, game time
  // stops with the pause instead of after its animation, so the entrance cannot end meanwhile.
  if (entering) {
    // The window still pops up, since its animation uses unscaled time. The effect is paused here
    // too, so it stops together with the clock.
    GetWorld().Clock().TimeScale = 0.0f;
    if (platform::AudioSource* fx = Needed<SoundManager>().LastAudioFX) fx->Pause();
  }
}

// Only losing focus matters. Getting it back does not resume the game; the player does that from
// the pause window.
void UIController::OnApplicationFocus(bool focused) {
  if (!focused) PauseFromOutside();
}

void UIController::OnApplicationPause(bool background) {
  if (background) PauseFromOutside();
}

}  // namespace eatery
