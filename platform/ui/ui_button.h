// A pressable UI element. A click is a press and a release over the same button (the pointer may
// wander off and come back in between) while it is Interactable; it calls the operations bound in
// OnClick, in order, then raises Clicked. The button takes the pointer over its UIRect even when
// not interactable, so presses never fall through to the world. Within a UIGroup that takes no
// presses (a panel opening or closing, ui_group.h) it neither shows a press nor clicks.
//
// Its tint is multiplied into the UIImage and UIText on the same object: NormalColor, PressedColor
// while the press is held over it, DisabledColor while not Interactable.
//
//   "UIButton": {"OnClick": [{"target": "Canvas/Home", "component": "HomeUI", "operation": "StartGame"}]}
#pragma once

#include <vector>

#include "platform/core/vec.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/operation_binding.h"

namespace platform {

class UIButton : public Component {
  PLATFORM_COMPONENT(UIButton)
 public:
  bool Interactable = true;
  Color NormalColor = Color::White();
  Color PressedColor = {0.78f, 0.78f, 0.78f, 1.0f};
  Color DisabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<OperationBinding> OnClick;

  Event<> Clicked;

  static void Describe(FieldList<UIButton>& f) {
    f.Field("Interactable", &UIButton::Interactable)
        .Field("NormalColor", &UIButton::NormalColor)
        .Field("PressedColor", &UIButton::PressedColor)
        .Field("DisabledColor", &UIButton::DisabledColor)
        .Field("OnClick", &UIButton::OnClick)
        .Operation("SetInteractable", &UIButton::SetInteractable);
  }

  void SetInteractable(bool interactable) { Interactable = interactable; }

  // Calls OnClick and Clicked as a click would (nothing when not Interactable, not active or in a
  // group that takes no presses).
  void Click();

  // Held down by the pointer and the pointer over it (set by the UISystem).
  bool IsPressed() const { return pressed; }
  // The tint for this frame.
  Color Tint() const;

 private:
  friend class UISystem;
  bool pressed = false;
};

}  // namespace platform
