// Where each HUD widget of the adventure registers itself: one per world, as a checked reference
// kept in the world's own state, so it reads empty once the widget's scene is unloaded and is
// never a pointer left over from an earlier scene or world.
#pragma once

#include "platform/scene/component_ref.h"
#include "platform/scene/world.h"

namespace sample {

template <class T>
class HudInstance {
 public:
  static T* Get(platform::World& world) { return world.State<Slot>().Widget.Get(); }
  static void Set(T& widget) { widget.GetWorld().template State<Slot>().Widget = &widget; }

 private:
  struct Slot {
    platform::ComponentRef<T> Widget;
  };
};

}  // namespace sample
