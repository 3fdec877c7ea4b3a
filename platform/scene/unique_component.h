// A component of which a world has one: a manager derives from UniqueComponent<Self> and calls
// ClaimUnique() first thing in OnCreate:
//
//   void OnCreate() override { if (!ClaimUnique()) return; ... }
//
// If the world already has a live one, the newcomer destroys its own scene object and ClaimUnique
// returns false. Otherwise it is registered with its world as the one Self (World::Service<Self>)
// and its object survives scene loads. The registration is a checked reference: it reads empty
// from the moment the object is destroyed, so nothing needs clearing when it goes.
//
//   GameManager* game = Unique<GameManager>();      // from any component of the world
//   GameManager* game = GameManager::Of(world);     // from outside (tests, tools)
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace platform {

template <class T>
class UniqueComponent {
 public:
  // The world's registered T, or nullptr.
  static T* Of(const World& world) { return world.Service<T>(); }

 protected:
  UniqueComponent() = default;

  bool ClaimUnique() {
    T* self = static_cast<T*>(this);
    World& world = self->GetWorld();
    T* registered = world.template Service<T>();
    if (registered != nullptr && registered != self) {
      world.Destroy(self->Object());
      return false;
    }
    world.template SetService<T>(*self, self->Object());
    world.KeepAcrossLoads(self->Object());
    return true;
  }

  // Whether this is the world's registered T (false for a copy that destroyed itself).
  bool IsUnique() const { return Of(static_cast<const T*>(this)->GetWorld()) == static_cast<const T*>(this); }
};

}  // namespace platform
