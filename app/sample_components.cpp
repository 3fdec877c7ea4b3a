/*
 * Adds the adventure sample's component types to whichever registry the caller passes in, where
 * the eatery's own list fetches the shared one itself.
 */
#include "app/sample_components.h"

#include "platform/scene/component_registry.h"
#include "sample/damage_zone.h"
#include "sample/enemy.h"
#include "sample/health_collectible.h"
#include "sample/non_player_character.h"
#include "sample/projectile.h"
#include "sample/sort_by_height.h"
#include "sample/touch_controls.h"
#include "sample/touch_pad.h"
#include "sample/ui_ammo_count.h"
#include "sample/ui_dialogue_box.h"
#include "sample/ui_health_bar.h"
#include "sample/ui_quest_display.h"
#include "sample/zude_controller.h"

namespace eatery {

// Taken by non-const reference so the entries land in the caller's registry. The header only
// forward-declares the class; the template calls below need its full definition, included here.
void RegisterSampleComponents(platform::ComponentRegistry& registry) {
  // The sample:: prefix is needed because this function sits directly in eatery.
  registry.Register<sample::ZudeController>();
  registry.Register<sample::Enemy>();
  registry.Register<sample::Projectile>();
  registry.Register<sample::HealthCollectible>();
  registry.Register<sample::DamageZone>();
  registry.Register<sample::NonPlayerCharacter>();
  registry.Register<sample::UIHealthBar>();
  registry.Register<sample::UIDialogueBox>();
  registry.Register<sample::UIQuestDisplay>();
  registry.Register<sample::UIAmmoCount>();
  registry.Register<sample::SortByHeight>();
  registry.Register<sample::TouchPad>();
  registry.Register<sample::TouchControls>();
}

}  // namespace eatery
