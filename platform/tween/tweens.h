// The short way for game code to reach the tween system:
//   Tweens::Of(*this).MoveTo(Object(), target, 0.4f);   // inside a component
//   Tweens::Of(world).KillAll();
// Adds a TweenSystem to the world on first use.
#pragma once

#include "platform/tween/tween_system.h"

namespace platform {

class Component;

class Tweens {
 public:
  static TweenSystem& Of(World& world);
  static TweenSystem& Of(const Component& component);
};

}  // namespace platform
