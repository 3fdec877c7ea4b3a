/*
 * Turns pointer, wheel and key input into button clicks, scrolling and panel closing. Claim runs
 * as a callback from Input when a press needs an owner: it decides whether the UI takes it and
 * remembers the target. OnBeforeUpdate then carries that gesture on frame by frame until the
 * pointer is released. The two share gestureActive, gestureTarget and panelToClose; a gesture may
 * be active without a target, which means the press was swallowed and acts on nothing.
 */
#include "platform/ui/ui_system.h"

#include <utility>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_scroll_bar.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// The nearest object at or above `hit` with an active button, scroll bar or scroll view.
SceneObject* Handler(SceneObject* hit) {
  // On one object a button wins over a scroll bar, and a bar over a view. Only IsActive is tested,
  // so an element that is not Interactable still ends the climb and its ancestors do not get the
  // press in its place.
  for (SceneObject* o = hit; o; o = o->Parent()) {
    if (auto* button = o->GetComponent<UIButton>(); button && button->IsActive()) return o;
    if (auto* bar = o->GetComponent<UIScrollBar>(); bar && bar->IsActive()) return o;
    if (auto* view = o->GetComponent<UIScrollView>(); view && view->IsActive()) return o;
  }
  return nullptr;
}

// The nearest active scroll view at or above `hit`, buttons and all in between.
UIScrollView* ScrollViewAt(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->Parent())
    if (auto* view = o->GetComponent<UIScrollView>(); view && view->IsActive()) return view;
  return nullptr;
}

// The ancestor counts as within itself; a null object is within nothing.
bool IsWithin(const SceneObject* object, const SceneObject& ancestor) {
  for (const SceneObject* o = object; o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

}  // namespace

UIPanel* UISystem::TopPanel(World& world, int screenWidth, int screenHeight) {
  std::vector<UIElement> elements;
  UILayout::Collect(world, screenWidth, screenHeight, elements);
  // Collect lists elements in drawing order, so walking it backwards meets the topmost open panel
  // first.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (auto* panel = it->Object->GetComponent<UIPanel>(); panel && panel->IsOpen()) return panel;
  return nullptr;
}

void UISystem::OnFrameBegin(World& world) {
  // Registers the claimer once, and tries again on later frames while the world has no Input
  // system. The callback keeps this system and the world by reference, so both must outlive its
  // use.
  if (claimerAdded) return;
  input = world.GetSystem<Input>();
  if (!input) return;
  input->AddPointerClaimer(this, [this, &world](Vec2 screenPixels) { return Claim(world, screenPixels); });
  claimerAdded = true;
}

UIButton* UISystem::PressedButton() const {
  SceneObject* target = gestureTarget.Get();
  return target ? target->GetComponent<UIButton>() : nullptr;
}

UIScrollBar* UISystem::DraggedBar() const {
  SceneObject* target = gestureTarget.Get();
  return target ? target->GetComponent<UIScrollBar>() : nullptr;
}

UIScrollView* UISystem::DraggedView() const {
  SceneObject* target = gestureTarget.Get();
  return target ? target->GetComponent<UIScrollView>() : nullptr;
}

// Gives the bar's rectangle and the pointer in the units of the bar's own canvas, as BeginDrag and
// Drag expect. On false, neither output has been written.
bool UISystem::TrackAndPoint(const UIScrollBar& bar, Vec2 screenPixels, UIBox& track, Vec2& point) const {
  const Screen& screen = Screen::Of(bar.GetWorld());
  const int width = screen.WidthPixels();
  const int height = screen.HeightPixels();
  const auto placement = UILayout::Resolve(bar.Object(), width, height);
  if (!placement) return false;
  track = placement->Drawn;
  point = UILayout::FromScreen(*placement->Owner, screenPixels, width, height);
  return true;
}

bool UISystem::Claim(World& world, Vec2 screenPixels) {
  // Drops what an earlier gesture left behind. The pressed flag has to go first, since
  // PressedButton finds the button through gestureTarget.
  if (UIButton* previous = PressedButton()) previous->pressed = false;
  gestureActive = false;
  gestureTarget = ObjectHandle();

  const Screen& screen = Screen::Of(world);
  const int width = screen.WidthPixels();
  const int height = screen.HeightPixels();
  SceneObject* hit = UILayout::HitTest(world, screenPixels, width, height);
  // Tested before the null check on hit, because a press over no UI at all must also count as
  // outside the panel.
  if (UIPanel* panel = TopPanel(world, width, height); panel && panel->CloseOnOutsidePress) {
    const auto placement = UILayout::Resolve(panel->Object(), width, height);
    const bool inside = placement && placement->Drawn.Contains(UILayout::FromScreen(*placement->Owner, screenPixels, width, height));
    // The hierarchy test covers descendants that stick out of the panel's rectangle.
    if (!inside && !IsWithin(hit, panel->Object())) {
      // A panel still opening or closing keeps the press from what is behind but stays as it is.
      if (UIGroup::AllowsPresses(panel->Object())) panelToClose = ObjectHandle(&panel->Object());
      // Active with no target: the press is held until release but drags and clicks nothing.
      gestureActive = true;
      return true;
    }
  }
  if (!hit) return false;
  gestureActive = true;
  // In a group taking no presses (a panel opening or closing) the press is taken and goes nowhere.
  if (SceneObject* handler = Handler(hit); handler && UIGroup::AllowsPresses(*handler)) {
    // Set before the branches below, which look up their component through it.
    gestureTarget = ObjectHandle(handler);
    if (UIButton* button = PressedButton()) {
      button->pressed = true;
    } else if (UIScrollBar* bar = DraggedBar(); bar && bar->Interactable) {
      UIBox track;
      Vec2 point;
      if (TrackAndPoint(*bar, screenPixels, track, point)) bar->BeginDrag(point, track);
    } else if (UIScrollView* view = DraggedView()) {
      if (const auto placement = UILayout::Resolve(view->Object(), width, height))
        view->BeginDrag(UILayout::FromScreen(*placement->Owner, screenPixels, width, height));
    }
  }
  return true;
}

void UISystem::OnBeforeUpdate(World& world) {
  if (!input) return;
  // The close requested in Claim happens here. The handle is emptied before Close runs, so one
  // press closes at most once, and an outside press takes precedence over Escape or Back in the
  // same frame.
  if (SceneObject* outside = std::exchange(panelToClose, ObjectHandle()).Get()) {
    if (auto* panel = outside->GetComponent<UIPanel>()) panel->Close();
  } else if (input->KeyPressedThisFrame("Escape") || input->KeyPressedThisFrame("Back")) {
    const Screen& screen = Screen::Of(world);
    if (UIPanel* panel = TopPanel(world, screen.WidthPixels(), screen.HeightPixels());
        panel && panel->CloseOnBack && UIGroup::AllowsPresses(panel->Object()))
      panel->Close();
  }
  // Wheel scrolling needs no gesture. ScrollViewAt passes over buttons and bars, so the wheel also
  // works with the pointer on a button inside the list.
  if (const float steps = input->WheelStepsThisFrame(); steps != 0.0f) {
    const Screen& screen = Screen::Of(world);
    const int width = screen.WidthPixels();
    const int height = screen.HeightPixels();
    if (UIScrollView* view = ScrollViewAt(UILayout::HitTest(world, input->PointerScreenPosition(), width, height)))
      view->Wheel(steps, width, height);
  }
  if (!gestureActive) return;
  const Vec2 pointer = input->PointerScreenPosition();

  // Dragging comes before the release check, so movement in the frame of the release still counts.
  if (UIScrollBar* bar = DraggedBar(); bar && bar->Interactable && bar->IsActive()) {
    UIBox track;
    Vec2 point;
    if (TrackAndPoint(*bar, pointer, track, point)) bar->Drag(point, track);
  } else if (UIScrollView* view = DraggedView(); view && view->IsActive()) {
    const Screen& screen = Screen::Of(world);
    if (const auto placement = UILayout::Resolve(view->Object(), screen.WidthPixels(), screen.HeightPixels()))
      view->Drag(UILayout::FromScreen(*placement->Owner, pointer, screen.WidthPixels(), screen.HeightPixels()),
                 screen.WidthPixels(), screen.HeightPixels());
  }

  UIButton* button = PressedButton();
  const Screen& screen = Screen::Of(world);
  // Comparing handlers rather than the hit object lets a press on a button's child, such as an
  // image, count as over the button.
  const bool over = button && Handler(UILayout::HitTest(world, pointer, screen.WidthPixels(),
                                                        screen.HeightPixels())) == &button->Object();
  if (input->PointerHeld()) {
    // Recomputed each frame while held: sliding off the button clears the flag, and coming back
    // sets it again.
    if (button) button->pressed = over && UIGroup::AllowsPresses(button->Object());
    return;
  }
  // Released (possibly in the same frame as the press).
  gestureActive = false;
  // The gesture is ended before Click, so operations bound to the button run with no gesture in
  // progress.
  gestureTarget = ObjectHandle();
  if (!button) return;
  button->pressed = false;
  // Click checks Interactable, activity and groups again, so a button switched off during the
  // press does nothing.
  if (over) button->Click();
}

}  // namespace platform
