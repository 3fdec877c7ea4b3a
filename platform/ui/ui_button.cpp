#include "platform/ui/ui_button.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/ui_group.h"

namespace platform {

void UIButton::Click() {
  if (!Interactable || !IsActive() || !UIGroup::AllowsPresses(Object())) return;
  // A bound operation may destroy this button's object (a window closing itself): copy the list
  // (destruction waits for the end of the frame) and do not raise Clicked for a dead button.
  const auto bindings = OnClick;
  for (const auto& binding : bindings) binding.Invoke();
  if (Object().IsDestroyed()) return;
  Clicked.Raise();
}

Color UIButton::Tint() const {
  if (!Interactable) return DisabledColor;
  return pressed ? PressedColor : NormalColor;
}

}  // namespace platform
