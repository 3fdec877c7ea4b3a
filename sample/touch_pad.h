// The adventure's on-screen pad for touch screens: a UI object (with a UIButton, so the UI gives
// it the finger that lands on it) that reads as the axes while that finger is down. The finger's
// way from the pad's centre picks one of eight directions, so each axis is -1, 0 or 1 as the
// keys give it (a diagonal walks faster, as with two keys); within DeadZone of the centre (a
// share of the pad's radius) it reads 0. It goes on reading after the finger slides off the pad,
// until it lifts. The Knob (optional, a child UIRect) follows the direction.
//
// Read by the character (ZudeController's touchPad) in its own update: Axes() is worked out when
// asked, from this frame's pointer, so the order of updates does not matter.
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/ui/ui_rect.h"

namespace sample {

class TouchPad final : public platform::Component {
  PLATFORM_COMPONENT(TouchPad)
 public:
  platform::UIRect* Knob = nullptr;
  float DeadZone = 0.25f;

  static void Describe(platform::FieldList<TouchPad>& f) {
    f.Field("Knob", &TouchPad::Knob).Field("DeadZone", &TouchPad::DeadZone);
  }

  // (Horizontal, Vertical), each -1, 0 or 1; (0, 0) unless a finger that landed on the pad is down.
  platform::Vec2 Axes() const;

  void OnUpdate() override;
};

}  // namespace sample
