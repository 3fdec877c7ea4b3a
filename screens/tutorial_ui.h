// The panel of "how to play" pages in the game scene, with Next and Prev buttons.
//
// On a device where the tutorial was never completed the game scene's queue asks the game manager
// to raise OnFirstTutorial instead of spawning the first wave; this panel then opens at page 0
// (ShowTut), and paging past the last page closes it and completes the tutorial (the flag is
// saved and the first wave comes in). Any button may open it again later (ShowTut works mid-game
// and while paused); once the tutorial is completed, closing only hides it.
//
// A page is a UIRect whose UIImage is its picture: a page shows while that image is enabled.
// UIText captions on the page or under it show and hide with the picture.
//
// Opening: scale to 1.15 over 0.1 s, then to 1 over 0.15 s; closing: to 1.15, then to 0 over
// 0.15 s; both in-out bounce on unscaled time, so they play the same while the game is paused.
// The panel starts at scale 0 (set on the scene), with the buttons' interactable states as the
// scene sets them. The panel takes no press while either animation plays (a UIGroup on its
// object, blocked for the animation's length). An opening stops the closing still playing (its
// completion skipped); a closing asked for again while one plays is ignored, so repeated taps on
// a close button cannot keep the panel from closing.
//
// A UIPanel on the same object, when there is one, is enabled while the pages are open (Escape,
// the back button or a press outside close it the usual ways; bind its OnClose to CloseTut) and
// disabled when the closing ends, so a closed tutorial takes no keys or presses and a closing one
// still holds them (the pause window's Escape under it waits until it has gone).
//
// Listens to GameManager::OnFirstTutorial from creation until its object goes. Reads and
// completes the tutorial flag through the world's GameManager (nothing happens without one).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/check_context.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/tween/sequence_handle.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"

namespace eatery {

class GameManager;

class TutorialUI : public platform::Component {
  PLATFORM_COMPONENT(TutorialUI)
 public:
  using Needs = platform::Needs<GameManager>;

  // The pages, in order; each carries a UIImage.
  std::vector<platform::ComponentRef<platform::UIRect>> TutScreen;
  // The page shown (the page count once Next has gone past the last one).
  std::int32_t CurrentIndexTut = 0;
  platform::ComponentRef<platform::UIButton> NextButton;
  platform::ComponentRef<platform::UIButton> PrevButton;
  // Optional: the button bound to CloseTut. ShowTut shows it only once the tutorial is completed
  // (on the first run CloseTut does nothing, so it is hidden).
  platform::ComponentRef<platform::UIButton> CloseButton;

  static void Describe(platform::FieldList<TutorialUI>& f);
  // At least one page, every page with a UIImage, both buttons set.
  static void Check(const TutorialUI& tutorial, platform::CheckContext& context);

  void OnCreate() override;

  // Logs "Show Tutorial", shows page 0 alone and plays the opening. Leaves the Next and Prev
  // buttons as they are.
  void ShowTut();
  // The next page; past the last one, CloseFirstTut. Leaves the buttons as they are.
  void NextTut();
  // The previous page (none before page 0), then the buttons' states for the page shown.
  void PrevTut();
  // Plays the closing; when it ends (0.25 s of unscaled time) completes the tutorial unless it
  // was completed already.
  void CloseFirstTut();
  // Plays the closing, once the tutorial is completed; before that it does nothing.
  void CloseTut();

 private:
  void HideAllTut();
  // Next is interactable except on the last page, Prev except on page 0.
  void CheckButtonState();
  void SetPageShown(platform::UIRect* page, bool shown);
  // Stops the running opening or closing and starts the closing (disabling the sibling UIPanel).
  platform::SequenceHandle PlayClosing();
  void SetPanelOpen(bool open);
  std::int32_t PageCount() const { return static_cast<std::int32_t>(TutScreen.size()); }

  platform::SequenceHandle tutSeq;
  bool IsClosing() const { return closing && tutSeq.IsPlaying(); }

  // From the start of a closing until the next opening.
  bool closing = false;
};

}  // namespace eatery
