// The managers' single-instance rule as one reusable piece. A manager derives from
// SingleInstance<Self> and calls ClaimInstance() first thing in OnCreate:
//
//   void OnCreate() override { if (!ClaimInstance()) return; ... }
//
// If another live instance is registered, the newcomer destroys its own scene object and
// ClaimInstance returns false. Otherwise it becomes Instance and its object survives scene loads.
// Instance is cleared when the registered component goes away.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace platform {

template <class T>
class SingleInstance {
 public:
  static inline T* Instance = nullptr;

 protected:
  SingleInstance() = default;
  ~SingleInstance() {
    if (Instance == static_cast<T*>(this)) Instance = nullptr;
  }

  bool ClaimInstance() {
    T* self = static_cast<T*>(this);
    if (Instance != nullptr && Instance != self && !Instance->Object().IsDestroyed()) {
      self->GetWorld().Destroy(self->Object());
      return false;
    }
    Instance = self;
    self->GetWorld().KeepAcrossLoads(self->Object());
    return true;
  }
};

}  // namespace platform
