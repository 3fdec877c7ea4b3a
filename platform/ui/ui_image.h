// A picture (or, without a Sprite, a plain rectangle of Color) filling its UIRect. Drawn in the
// UI pass in hierarchy order while the component is enabled and its object active.
//   Sprite          picture path; none fills the rectangle with Color
//   Color           tint with alpha, default white
//   PreserveAspect  fit the picture inside the rectangle, centred, keeping its proportions
//   BlocksPointer   takes presses over it (so they do not reach the world), default true
// A UIButton on the same object multiplies its tint in (pressed, disabled).
#pragma once

#include "platform/core/vec.h"
#include "platform/picture/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class UIImage : public Component {
  PLATFORM_COMPONENT(UIImage)
 public:
  const platform::Sprite* Sprite = nullptr;
  platform::Color Color = platform::Color::White();
  bool PreserveAspect = false;
  bool BlocksPointer = true;

  static void Describe(FieldList<UIImage>& f) {
    f.Field("Sprite", &UIImage::Sprite)
        .Field("Color", &UIImage::Color)
        .Field<bool>("Enabled", &UIImage::Enabled)
        .Field("PreserveAspect", &UIImage::PreserveAspect)
        .Field("BlocksPointer", &UIImage::BlocksPointer);
  }
};

}  // namespace platform
