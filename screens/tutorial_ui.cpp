/*
 * Shows one tutorial page at a time and animates the panel in and out. ShowTut resets to the first
 * page and opens; NextTut and PrevTut move the index and redraw; both ways of closing share
 * PlayClosing. A single sequence handle, tutSeq, holds whichever animation ran last, and together
 * with the closing flag it tells whether a closing is under way. The tutorial is marked complete
 * only from the completion of a closing started by CloseFirstTut.
 */
#include "screens/tutorial_ui.h"

#include <functional>
#include <string>

#include "game_state/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_text.h"

namespace eatery {
namespace {

// Opening and closing both swell to this scale first, then settle at 1 or 0, so each lasts 0.1 +
// 0.15 = 0.25 s.
constexpr float kPopScale = 1.15f;
constexpr float kPopSeconds = 0.1f;
constexpr float kSettleSeconds = 0.15f;

// Visits the object's own text first, then goes down through its children at any depth, so nested
// captions are found too.
void ForEachText(platform::SceneObject& object, const std::function<void(platform::UIText&)>& visit) {
  if (auto* text = object.GetComponent<platform::UIText>()) visit(*text);
  for (platform::SceneObject* child : object.Children()) ForEachText(*child, visit);
}

}  // namespace

void TutorialUI::Describe(platform::FieldList<TutorialUI>& f) {
  f.Field("TutScreen", &TutorialUI::TutScreen)
      .Field("CurrentIndexTut", &TutorialUI::CurrentIndexTut)
      .Field("NextButton", &TutorialUI::NextButton)
      .Field("PrevButton", &TutorialUI::PrevButton)
      .Field("CloseButton", &TutorialUI::CloseButton)
      .Operation("ShowTut", &TutorialUI::ShowTut)
      .Operation("NextTut", &TutorialUI::NextTut)
      .Operation("PrevTut", &TutorialUI::PrevTut)
      .Operation("CloseFirstTut", &TutorialUI::CloseFirstTut)
      .Operation("CloseTut", &TutorialUI::CloseTut);
}

void TutorialUI::Check(const TutorialUI& tutorial, platform::CheckContext& context) {
  if (tutorial.TutScreen.empty()) context.Fail("TutScreen", "needs at least one page");
  for (std::size_t i = 0; i < tutorial.TutScreen.size(); ++i) {
    const platform::UIRect* page = tutorial.TutScreen[i].Get();
    if (!page) context.At("TutScreen").At(i).Fail("needs a page (an object with a UIRect)");
    if (!page->GetSibling<platform::UIImage>())
      context.At("TutScreen").At(i).Fail("page \"" + page->Object().Name + "\" has no UIImage (its picture)");
  }
  if (!tutorial.NextButton) context.Fail("NextButton", "needs the Next button (an object with a UIButton)");
  if (!tutorial.PrevButton) context.Fail("PrevButton", "needs the Prev button (an object with a UIButton)");
}

void TutorialUI::OnCreate() { Listen(GameManager::OnFirstTutorial, &TutorialUI::ShowTut); }

void TutorialUI::ShowTut() {
  platform::Log::Info("Show Tutorial");
  CurrentIndexTut = 0;
  HideAllTut();
  if (!TutScreen.empty()) SetPageShown(TutScreen.front().Get(), true);
  // On the first run the only way out is paging through: a close button then would do nothing.
  if (platform::UIButton* close = CloseButton.Get()) {
    close->Object().SetActive(Needed<GameManager>().IsTutorialDone);
  }

  // Stops a closing that is still running before the panel is enabled again; otherwise its
  // callback would disable the panel that has just opened.
  tutSeq.Kill();
  closing = false;
  SetPanelOpen(true);
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  tutSeq = tweens.NewSequence()
               .Insert(0.0f, tweens.ScaleTo(Object(), platform::Vec3{kPopScale, kPopScale, 1.0f}, kPopSeconds)
                                 .SetEase(platform::Ease::InOutBounce))
               .Insert(kPopSeconds, tweens.ScaleTo(Object(), platform::Vec3{1.0f, 1.0f, 1.0f}, kSettleSeconds)
                                        .SetEase(platform::Ease::InOutBounce))
               .SetUnscaledTime();
  // Ties the press block to this sequence, so the panel takes presses again once the opening is
  // over.
  platform::UIGroup::On(Object()).BlockWhile(tutSeq);
}

void TutorialUI::HideAllTut() {
  for (const auto& page : TutScreen) SetPageShown(page.Get(), false);
}

// With 3 pages, Next on page 2 raises the index to 3, which equals the page count, and starts the
// closing. Page 2 is not hidden then, so it stays in the picture while the panel shrinks.
void TutorialUI::NextTut() {
  ++CurrentIndexTut;
  if (CurrentIndexTut >= PageCount()) {
    CloseFirstTut();
    return;
  }
  HideAllTut();
  SetPageShown(TutScreen[static_cast<std::size_t>(CurrentIndexTut)].Get(), true);
}

void TutorialUI::PrevTut() {
  // On page 0 the index and the page stay as they are, and only the button states are refreshed.
  if (CurrentIndexTut > 0) {
    --CurrentIndexTut;
    HideAllTut();
    // The index may stand past the last page after a closing; there is no page to show then.
    if (CurrentIndexTut < PageCount()) SetPageShown(TutScreen[static_cast<std::size_t>(CurrentIndexTut)].Get(), true);
  }
  CheckButtonState();
}

// With a single page, index 0 is both first and last, so both buttons are switched off.
void TutorialUI::CheckButtonState() {
  if (platform::UIButton* next = NextButton.Get()) next->SetInteractable(CurrentIndexTut != PageCount() - 1);
  if (platform::UIButton* prev = PrevButton.Get()) prev->SetInteractable(CurrentIndexTut != 0);
}

void TutorialUI::CloseFirstTut() {
  if (IsClosing()) return;
  // The flag is read when the closing ends, not when it starts, so replaying a finished tutorial
  // does not complete it twice. If ShowTut kills the closing first, this step does not run.
  PlayClosing().OnComplete([this] {
    GameManager& game = Needed<GameManager>();
    if (!game.IsTutorialDone) game.CompleteTutorial();
  });
}

void TutorialUI::CloseTut() {
  if (!Needed<GameManager>().IsTutorialDone || IsClosing()) return;
  PlayClosing();
}

// Switches the image and text components rather than the page object, which stays active. A null
// page is skipped, so callers can pass an unset reference.
void TutorialUI::SetPageShown(platform::UIRect* page, bool shown) {
  if (!page) return;
  if (auto* image = page->GetSibling<platform::UIImage>()) image->Enabled = shown;
  ForEachText(page->Object(), [shown](platform::UIText& text) { text.Enabled = shown; });
}

// Returns the handle so that CloseFirstTut can attach its completion to the same sequence. The
// closing flag stays true after the animation ends; IsClosing also asks whether the sequence is
// playing, so a finished closing does not count as one under way.
platform::SequenceHandle TutorialUI::PlayClosing() {
  tutSeq.Kill();
  closing = true;
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  // The panel stays the open one until it has shrunk away: a key pressed meanwhile is its own
  // (and ignored), not the pause window's under it.
  tutSeq = tweens.NewSequence()
               .Insert(0.0f, tweens.ScaleTo(Object(), platform::Vec3{kPopScale, kPopScale, 1.0f}, kPopSeconds)
                                 .SetEase(platform::Ease::InOutBounce))
               .Insert(kPopSeconds, tweens.ScaleTo(Object(), platform::Vec3{0.0f, 0.0f, 0.0f}, kSettleSeconds)
                                        .SetEase(platform::Ease::InOutBounce))
               .AppendCallback([this] { SetPanelOpen(false); })
               .SetUnscaledTime();
  platform::UIGroup::On(Object()).BlockWhile(tutSeq);
  return tutSeq;
}

void TutorialUI::SetPanelOpen(bool open) {
  if (auto* panel = GetSibling<platform::UIPanel>()) panel->Enabled = open;
}

}  // namespace eatery
