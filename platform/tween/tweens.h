// The short way for game code to reach the tween system:
//   Tweens::Of(*this).MoveTo(plate, target, 0.4f);   // inside a component: bound to its object
//   Tweens::Of(world).KillAll();                     // the world's TweenSystem, unbound
// Adds a TweenSystem to the world on first use.
//
// Tweens::Of(component) hands out a TweenMaker: every tween and sequence it makes is bound to the
// component's object (TweenHandle::BindTo, SequenceHandle::BindTo) besides its own target, so a
// tween a component starts on another object dies, silently and at once, with whichever of the
// two is destroyed first, and none of its callbacks runs on a destroyed component.
#pragma once

#include <functional>

#include "platform/core/vec.h"
#include "platform/tween/sequence_handle.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_system.h"

namespace platform {

class Component;
class SceneObject;
class World;

// The making half of TweenSystem's interface (see tween_system.h for each operation), with the
// tweens and sequences it makes bound to one object. A value: keep it no longer than the call.
class TweenMaker {
 public:
  TweenHandle MoveTo(SceneObject& target, Vec3 to, float durationSeconds) const;
  TweenHandle MoveLocalTo(SceneObject& target, Vec3 to, float durationSeconds) const;
  TweenHandle ScaleTo(SceneObject& target, Vec3 to, float durationSeconds) const;
  TweenHandle ScaleTo(SceneObject& target, float to, float durationSeconds) const;
  TweenHandle ColorTo(SceneObject* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float durationSeconds) const;
  TweenHandle FloatTo(SceneObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
                      float durationSeconds) const;
  TweenHandle FloatFromTo(SceneObject* owner, float from, float to, float durationSeconds,
                          std::function<void(float)> set) const;
  SequenceHandle NewSequence() const;

 private:
  friend class Tweens;
  TweenMaker(TweenSystem& tweenSystem, const SceneObject& boundObject) : system(&tweenSystem), bound(&boundObject) {}
  TweenHandle Bind(TweenHandle tween, const SceneObject* target) const;

  TweenSystem* system;
  const SceneObject* bound;
};

class Tweens {
 public:
  static TweenSystem& Of(World& world);
  static TweenMaker Of(const Component& component);
};

}  // namespace platform
