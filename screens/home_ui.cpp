/*
 * Connects the home screen's buttons to the game state, the sound manager and the game services,
 * and keeps its status line current. A leaderboard press either opens the board at once or starts
 * a sign-in, whose outcome comes back through two listeners; SelectedLeaderboard carries the
 * choice across that gap. Messages go through ShowStatus, which keeps one routine at a time: the
 * endless spinner or the timed hide. Widgets left unset are skipped.
 */
#include "screens/home_ui.h"

#include <string_view>

#include "game_state/game_manager.h"
#include "platform/scene/world.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "screens/current_bundle_version.h"
#include "screens/sound/sound_manager.h"

namespace eatery {
namespace {

}  // namespace

void HomeUI::Describe(platform::FieldList<HomeUI>& f) {
  f.Field("TolumoLogo", &HomeUI::TolumoLogo)
      .Field("NormalModeButton", &HomeUI::NormalModeButton)
      .Field("ExtremeModeButton", &HomeUI::ExtremeModeButton)
      .Field("NormalModeLdButton", &HomeUI::NormalModeLdButton)
      .Field("ExtremeModeLdButton", &HomeUI::ExtremeModeLdButton)
      .Field("CreditPage", &HomeUI::CreditPage)
      .Field("MuteButtonOn", &HomeUI::MuteButtonOn)
      .Field("MuteButtonOff", &HomeUI::MuteButtonOff)
      .Field("MuteButtonImage", &HomeUI::MuteButtonImage)
      .Field("CopyrightText", &HomeUI::CopyrightText)
      .Field("CreditScrollBar", &HomeUI::CreditScrollBar)
      .Field("CopyrightNotice", &HomeUI::CopyrightNotice)
      .Field("StorePageAddress", &HomeUI::StorePageAddress)
      .Field("StatusLine", &HomeUI::StatusLine)
      .Field("StatusText", &HomeUI::StatusText)
      .Field("StatusSpinner", &HomeUI::StatusSpinner)
      .Field("SpinnerFrames", &HomeUI::SpinnerFrames)
      .Field("SpinnerFrameSeconds", &HomeUI::SpinnerFrameSeconds)
      .Field("MessageSeconds", &HomeUI::MessageSeconds)
      .Operation("StartGame", &HomeUI::StartGame)
      .Operation("MuteButton", &HomeUI::MuteButton)
      .Operation("OpenLeaderboard", &HomeUI::OpenLeaderboard)
      .Operation("OpenPradeloPage", &HomeUI::OpenPradeloPage)
      .Operation("OpenCreditPage", &HomeUI::OpenCreditPage)
      .Operation("CloseCreditPage", &HomeUI::CloseCreditPage);
}

void HomeUI::OnCreate() {
  // The constructor could copy only the default address; without this second copy the link would
  // ignore the one set on the scene.
  PradeloUrl = StorePageAddress;
  platform::GameServices& services = Needed<platform::GameServices>();
  Listen(services.OnLoginSucceeded, &HomeUI::OnUserLoginSucceeded);
  Listen(services.OnLoginFailed, &HomeUI::OnUserLoginFailed);
}

void HomeUI::OnStart() {
  // Here, not when created: the managers read below may come later in the scene file.
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  for (platform::UIRect* button : {NormalModeButton, ExtremeModeButton, NormalModeLdButton, ExtremeModeLdButton}) {
    if (!button) continue;
    tweens.ScaleTo(button->Object(), platform::Vec3{0.975f, 1.025f, 1.0f}, 1.0f)
        .SetEase(platform::Ease::OutSine)
        .SetLoops(platform::kEndlessLoops, platform::LoopType::Yoyo);
  }

  SoundManager& sound = Needed<SoundManager>();
  ShowMutePicture(sound.IsAudioMuted);
  sound.PlayMenuBGM();

  if (CopyrightText) CopyrightText->SetText(CopyrightNotice + "\tVer " + CurrentBundleVersion::version);
  // Hides the status line even if the scene has it active at the start.
  ShowStatus("", false);
}

void HomeUI::StartGame(std::int32_t gameMode) {
  GameManager& game = Needed<GameManager>();
  // The mode is stored before StartPlay runs and before the scene load is asked for, so both find
  // the chosen mode in place.
  game.CurrentGameMode = gameMode != 0 ? GameManager::GameMode::Extreme : GameManager::GameMode::Normal;
  game.StartPlay();
  Needed<SoundManager>().StopMenuBGM();
  GetWorld().LoadScene(1);
}

void HomeUI::MuteButton() {
  SoundManager& sound = Needed<SoundManager>();
  // The new value is worked out once and handed to both the setting and the picture, so the two
  // agree.
  const bool muted = !sound.IsAudioMuted;
  sound.SetMuteStatus(muted);
  ShowMutePicture(muted);
}

void HomeUI::OpenLeaderboard(std::int32_t id) {
  // Stored before the sign-in check because OnUserLoginSucceeded gets no argument and reads it
  // later. A second press during the sign-in overwrites it: 0 and then 1 opens the Extreme board.
  SelectedLeaderboard = id;
  platform::GameServices& services = Needed<platform::GameServices>();
  if (services.IsInitialized()) {
    OpenLeaderboardUI();
  } else {
    services.Initialize();
    ShowStatus(kSigningIn, true);
  }
}

void HomeUI::OpenPradeloPage() {
  if (Needed<platform::GameServices>().OpenUrl(PradeloUrl)) return;
  // The services say why on the log; the player gets the address to type in elsewhere.
  std::string shown = PradeloUrl;
  // Searching backwards from position 0 can match only at the very start, so a scheme further
  // inside the address stays. PradeloUrl itself is untouched, as the cut is made on a copy.
  for (const char* scheme : {"https://", "http://"})
    if (shown.rfind(scheme, 0) == 0) shown.erase(0, std::string_view(scheme).size());
  ShowStatus(kStoreNotOpened + shown, false);
}

void HomeUI::OpenCreditPage() {
  if (CreditPage) CreditPage->Object().SetActive(true);
  // Reset on each opening, so the credits do not come up where the player last left them.
  if (CreditScrollBar) CreditScrollBar->SetValue(1.0f);
}

void HomeUI::CloseCreditPage() {
  if (CreditPage) CreditPage->Object().SetActive(false);
}

void HomeUI::OpenLeaderboardUI() {
  Needed<platform::GameServices>().ShowLeaderboard(GameManager::LeaderboardName(SelectedLeaderboard != 0 ? GameManager::GameMode::Extreme
                                                                                     : GameManager::GameMode::Normal));
}

void HomeUI::OnUserLoginSucceeded() {
  ShowStatus("", false);
  OpenLeaderboardUI();
}

void HomeUI::OnUserLoginFailed() {
  // The alert tells it now: the line that said it was signing in goes.
  ShowStatus("", false);
  Needed<platform::GameServices>().ShowAlert("Failed", "Failed to open leaderboard");
}

std::string HomeUI::StatusShown() const {
  if (!StatusLine || !StatusLine->Object().ActiveSelf() || !StatusText) return {};
  return StatusText->Text;
}

void HomeUI::ShowStatus(const std::string& text, bool waiting) {
  // The old routine has to stop first. With a 4 s limit, a message replaced after 3 s would
  // otherwise have its timer blank the new one 1 s later, and an old spinner would go on turning.
  // Empty text starts no routine, since there is nothing to animate or hide.
  StopRoutine(statusRoutine);
  SetStatus(text, waiting);
  if (!text.empty()) statusRoutine = StartRoutine(waiting ? TurnSpinner() : HideStatusLater(MessageSeconds));
}

void HomeUI::SetStatus(const std::string& text, bool waiting) {
  if (StatusText) StatusText->SetText(text);
  if (StatusSpinner) StatusSpinner->Object().SetActive(waiting);
  if (StatusLine) StatusLine->Object().SetActive(!text.empty());
}

platform::Routine HomeUI::TurnSpinner() {
  for (std::size_t frame = 0;; ++frame) {
    // The counter keeps growing and the remainder wraps it: with 8 pictures, frame 9 shows picture
    // 1. The test for an empty list also keeps the remainder from dividing by zero. The loop has
    // no end of its own and runs until ShowStatus stops it.
    if (StatusSpinner && !SpinnerFrames.empty()) StatusSpinner->Sprite = SpinnerFrames[frame % SpinnerFrames.size()];
    co_await platform::WaitSeconds(SpinnerFrameSeconds, true);
  }
}

platform::Routine HomeUI::HideStatusLater(float seconds) {
  // Waits on unscaled time, so slowing or stopping the game clock does not keep the message up
  // longer.
  co_await platform::WaitSeconds(seconds, true);
  SetStatus("", false);  // not ShowStatus: that would stop this very routine
}

void HomeUI::ShowMutePicture(bool muted) {
  if (MuteButtonImage) MuteButtonImage->Sprite = muted ? MuteButtonOff : MuteButtonOn;
}

}  // namespace eatery
