// Where a UI object sits while its canvas is in portrait (as tall as wide or taller, canvas.h): the
// same five values as its UIRect (ui_rect.h), with the same defaults, and all five replace the
// UIRect's while the canvas is portrait; Scale (default 1) then multiplies the object's own
// scale, so the element grows with its text and children (a button big enough for a thumb on a
// narrow phone). On a landscape canvas it does nothing. It lets a screen stack in portrait what
// sits side by side on a wide screen:
//   "UIRect": {"AnchoredPosition": [-300, -55], "Size": [560, 150]},
//   "UIPortraitRect": {"AnchoredPosition": [0, -120], "Size": [560, 150], "Scale": 1.7}
// Code that moves the object's UIRect has no effect while portrait: put it only on objects whose
// place the file fixes.
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class UIPortraitRect : public Component {
  PLATFORM_COMPONENT(UIPortraitRect)
 public:
  Vec2 AnchorMin = {0.5f, 0.5f};
  Vec2 AnchorMax = {0.5f, 0.5f};
  Vec2 Pivot = {0.5f, 0.5f};
  Vec2 AnchoredPosition;
  Vec2 Size = {100.0f, 100.0f};
  float Scale = 1.0f;

  static void Describe(FieldList<UIPortraitRect>& f) {
    f.Field("AnchorMin", &UIPortraitRect::AnchorMin)
        .Field("AnchorMax", &UIPortraitRect::AnchorMax)
        .Field("Pivot", &UIPortraitRect::Pivot)
        .Field("AnchoredPosition", &UIPortraitRect::AnchoredPosition)
        .Field("Size", &UIPortraitRect::Size)
        .Field("Scale", &UIPortraitRect::Scale);
  }
};

}  // namespace platform
