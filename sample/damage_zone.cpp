/*
 * Takes one health point from a ZudeController at each trigger-stay call, ignoring other objects.
 */
#include "sample/damage_zone.h"

#include "sample/zude_controller.h"

namespace sample {

void DamageZone::OnTriggerStay(platform::SceneObject& other) {
  if (auto* player = other.GetComponent<ZudeController>()) player->ChangeHealth(-1);
}

}  // namespace sample
