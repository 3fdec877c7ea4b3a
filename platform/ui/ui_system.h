// The UI's share of the pointer. Add it to a world that has an Input system:
//   world.AddSystem(std::make_unique<UISystem>());
// At each press (asked by Input just before world routing), the topmost UI object under the
// pointer that takes it (see UILayout::HitTest) claims the press, so nothing in the world under
// a button is pressed too. The press goes to the nearest UIButton, UIScrollBar or UIScrollView
// at or above that object; an image that only blocks takes the press and does nothing with it.
// Each frame (OnBeforeUpdate, after Input's routing, before the components' OnUpdate):
//   - a scroll bar being dragged follows the pointer, and so does the content of a scroll view
//     being dragged;
//   - the mouse wheel turned this frame scrolls the scroll view under the pointer (the nearest
//     one at or above the topmost UI object there);
//   - a pressed button shows its pressed tint while the pointer is over it;
//   - on release over the same button it was pressed on, the button clicks;
//   - Escape or Back pressed this frame, or a press outside it, closes the topmost open
//     UIPanel (ui_panel.h). A press outside a panel is claimed like a press on the UI and
//     reaches nothing else.
// Within a UIGroup that takes no presses (ui_group.h: a panel opening or closing) a press is
// claimed and does nothing: no button shows it or clicks, no bar or view drags, and a panel
// there is neither closed by a press outside it nor by Escape or Back.
// Layout uses the world's Screen size.
#pragma once

#include "platform/core/vec.h"
#include "platform/input/input.h"
#include "platform/ui/ui_rect.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/world_system.h"

namespace platform {

class UIButton;
class UIPanel;
class UIScrollBar;
class UIScrollView;

class UISystem : public WorldSystem {
 public:
  static constexpr int kOrder = Input::kOrder + 10;
  int Order() const override { return kOrder; }

  void OnFrameBegin(World& world) override;
  void OnBeforeUpdate(World& world) override;

  // The button or scroll bar the current UI gesture began on, or nullptr.
  SceneObject* PressedObject() const { return gestureTarget.Get(); }

  // The open UIPanel drawn last, or nullptr.
  static UIPanel* TopPanel(World& world, int screenWidth, int screenHeight);

 private:
  bool Claim(World& world, Vec2 screenPixels);
  UIButton* PressedButton() const;
  UIScrollBar* DraggedBar() const;
  UIScrollView* DraggedView() const;
  // The scroll bar's track in canvas units and the pointer there.
  bool TrackAndPoint(const UIScrollBar& bar, Vec2 screenPixels, UIBox& track, Vec2& point) const;

  Input* input = nullptr;
  bool claimerAdded = false;
  bool gestureActive = false;
  ObjectHandle gestureTarget;
  // A panel a press fell outside of, closed in OnBeforeUpdate rather than inside Input's routing.
  ObjectHandle panelToClose;
};

}  // namespace platform
