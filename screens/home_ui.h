// The home screen (scene 0): a start button and a leaderboard button per mode, the mute button
// with its on/off picture, the credits page with its scroll bar, the store-page link, and the
// notice line with the build's version ("<notice>\tVer 1.0.20").
//
// When created it listens for the game services' sign-in outcome (until the screen goes). Start-up
// (when the screen first becomes active, once the whole scene exists): sets the four mode and
// leaderboard buttons breathing (scale to (0.975, 1.025, 1) and back, 1 s each way, out-sine,
// endless, on game time), shows the mute picture for the saved setting, starts the menu music and
// writes the notice line.
//
// Buttons pass 0 for Normal and 1 (any other value) for Extreme. A leaderboard button pressed
// while not signed in starts the sign-in; when it succeeds, the leaderboard of the button pressed
// last opens; when it fails, the "Failed" alert is shown.
//
// The status line (StatusLine, with StatusText and StatusSpinner) tells the player what the
// screen is waiting for or what went wrong, and is hidden otherwise: kSigningIn with the spinner
// turning (a frame of SpinnerFrames every SpinnerFrameSeconds) from the sign-in's start to its
// outcome (a failure clears it as the alert shows), and kStoreNotOpened when the store page cannot
// be opened, for MessageSeconds (unscaled time). A newer message replaces an older one.
//
// Reaches GameManager, WaveManager and SoundManager through their instances, wherever the scene
// file lists them (they come with this scene, or are kept from an earlier one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture/sprite.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scroll_bar.h"
#include "platform/ui/ui_text.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/field_list.h"
#include "platform/scene/routine.h"
#include "platform/services/game_services.h"

namespace eatery {

class GameManager;
class SoundManager;

class HomeUI : public platform::Component {
  PLATFORM_COMPONENT(HomeUI)
 public:
  using Needs = platform::Needs<GameManager, SoundManager, platform::GameServices>;

  platform::UIImage* TolumoLogo = nullptr;
  platform::UIRect* NormalModeButton = nullptr;
  platform::UIRect* ExtremeModeButton = nullptr;
  platform::UIRect* NormalModeLdButton = nullptr;
  platform::UIRect* ExtremeModeLdButton = nullptr;
  platform::UIRect* CreditPage = nullptr;
  const platform::Sprite* MuteButtonOn = nullptr;
  const platform::Sprite* MuteButtonOff = nullptr;
  platform::UIImage* MuteButtonImage = nullptr;
  platform::UIText* CopyrightText = nullptr;
  platform::UIScrollBar* CreditScrollBar = nullptr;
  platform::UIRect* StatusLine = nullptr;
  platform::UIText* StatusText = nullptr;
  platform::UIImage* StatusSpinner = nullptr;
  std::vector<const platform::Sprite*> SpinnerFrames;
  float SpinnerFrameSeconds = 0.1f;
  float MessageSeconds = 4.0f;
  // The publisher's notice line, written before the version.
  std::string CopyrightNotice = "\xC2\xA9 Roadside Eatery Team";

  // The maker's store page: configuration, set on the scene.
  std::string StorePageAddress = "https://example.com/eatery";

  static constexpr const char* kSigningIn = "Signing in\u2026";
  // Followed by the store page's address without its "https://".
  static constexpr const char* kStoreNotOpened = "No browser could be opened here.\nThe store page is at ";

  static void Describe(platform::FieldList<HomeUI>& f);

  HomeUI() : PradeloUrl(StorePageAddress) {}  // and again when created, once the scene's value is in

  void OnCreate() override;
  void OnStart() override;

  // 0 Normal, any other value Extreme: sets the mode, starts the game state, stops the menu
  // music and loads the game scene.
  void StartGame(std::int32_t gameMode);
  void MuteButton();
  // 0 Normal, any other value Extreme.
  void OpenLeaderboard(std::int32_t id);
  void OpenPradeloPage();
  void OpenCreditPage();
  void CloseCreditPage();

  // The status line's text now, "" while it is hidden.
  std::string StatusShown() const;

 private:
  void OpenLeaderboardUI();
  void OnUserLoginSucceeded();
  void OnUserLoginFailed();
  void ShowMutePicture(bool muted);
  // Shows `text` on the status line: with the spinner until replaced, or without it for
  // MessageSeconds. "" hides the line.
  void ShowStatus(const std::string& text, bool waiting);
  void SetStatus(const std::string& text, bool waiting);
  platform::Routine TurnSpinner();
  platform::Routine HideStatusLater(float seconds);

  std::int32_t SelectedLeaderboard = 0;
  std::string PradeloUrl;
  platform::RoutineHandle statusRoutine;
};

}  // namespace eatery
