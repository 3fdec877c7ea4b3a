/*
 * SetValue scales the width measured by OnEnable, not the current one, so repeated calls do not
 * compound: a measured 200 at 0.6 gives 120, however often it is set.
 */
#include "sample/ui_health_bar.h"

#include "platform/ui/ui_rect.h"
#include "sample/hud_instance.h"

namespace sample {

UIHealthBar* UIHealthBar::Instance(platform::World& world) { return HudInstance<UIHealthBar>::Get(world); }

void UIHealthBar::OnCreate() { HudInstance<UIHealthBar>::Set(*this); }

void UIHealthBar::OnEnable() {
  if (auto* rect = bar->Object().GetComponent<platform::UIRect>()) originalSize = rect->Width();
}

void UIHealthBar::SetValue(float value) {
  if (auto* rect = bar->Object().GetComponent<platform::UIRect>()) rect->SetWidth(originalSize * value);
}

}  // namespace sample
