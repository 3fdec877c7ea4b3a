#include "sample/health_collectible.h"

#include "platform/scene/world.h"
#include "sample/zude_controller.h"

namespace sample {

void HealthCollectible::OnTriggerEnter(platform::SceneObject& other) {
  auto* player = other.GetComponent<ZudeController>();
  if (!player || Object().IsDestroyed()) return;
  player->ChangeHealth(1);
  // Her source plays it: this object goes now, and its sound with it.
  player->PlaySound(collectedSound);
  GetWorld().Destroy(Object());
}

}  // namespace sample
