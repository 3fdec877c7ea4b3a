/*
 * OnCreate enters the widget in its world's HudInstance slot, where Instance finds it; SetAmmo(3,
 * 10) then writes "x3/10".
 */
#include "sample/ui_ammo_count.h"

#include <string>

#include "sample/hud_instance.h"

namespace sample {

UIAmmoCount* UIAmmoCount::Instance(platform::World& world) { return HudInstance<UIAmmoCount>::Get(world); }

void UIAmmoCount::OnCreate() { HudInstance<UIAmmoCount>::Set(*this); }

void UIAmmoCount::SetAmmo(std::int32_t count, std::int32_t max) {
  countText->SetText("x" + std::to_string(count) + "/" + std::to_string(max));
}

}  // namespace sample
