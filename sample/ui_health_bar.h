// The health bar of the adventure's HUD: `bar` is the filling image, whose width is the health
// fraction times the width it had when the widget was enabled.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/ui/ui_image.h"

namespace sample {

class UIHealthBar final : public platform::Component {
  PLATFORM_COMPONENT(UIHealthBar)
 public:
  platform::UIImage* bar = nullptr;

  static void Describe(platform::FieldList<UIHealthBar>& f) { f.Field("bar", &UIHealthBar::bar); }
  static void Check(const UIHealthBar& h, platform::CheckContext& c) {
    if (!h.bar) c.Fail("bar", "expected the path of the bar's image");
  }

  // The widget of this world (the last one created), or nullptr.
  static UIHealthBar* Instance(platform::World& world);

  void OnCreate() override;
  void OnEnable() override;
  // `value`: the health fraction, 0..1. The bar's width along its horizontal axis, anchors kept.
  void SetValue(float value);

 private:
  float originalSize = 0.0f;
};

}  // namespace sample
