#include "platform/tween/tweens.h"

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace platform {

TweenSystem& Tweens::Of(World& world) {
  if (auto* system = world.GetSystem<TweenSystem>()) return *system;
  return world.AddSystem(std::make_unique<TweenSystem>(world));
}

TweenSystem& Tweens::Of(const Component& component) { return Of(component.GetWorld()); }

}  // namespace platform
