// The ammunition text of the adventure's HUD: "x<count>/<max>".
#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/ui/ui_text.h"

namespace sample {

class UIAmmoCount final : public platform::Component {
  PLATFORM_COMPONENT(UIAmmoCount)
 public:
  // Must be set: SetAmmo uses it without a null test and relies on Check to report a missing
  // label.
  platform::UIText* countText = nullptr;

  static void Describe(platform::FieldList<UIAmmoCount>& f) { f.Field("countText", &UIAmmoCount::countText); }
  static void Check(const UIAmmoCount& a, platform::CheckContext& c) {
    if (!a.countText) c.Fail("countText", "expected the path of the count's text label");
  }

  // The widget created last in this world, or nullptr when there is none.
  static UIAmmoCount* Instance(platform::World& world);

  void OnCreate() override;
  // Writes both numbers as given, without clamping them or comparing one to the other.
  void SetAmmo(std::int32_t count, std::int32_t max);
};

}  // namespace sample
