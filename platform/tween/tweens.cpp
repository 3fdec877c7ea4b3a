/*
 * Gives game code its way to the world's TweenSystem, either directly or through a TweenMaker tied
 * to one component's object. Each maker method lets the system create the tween, then passes the
 * handle through Bind, which adds a second lifetime tie where the tween's own target is a
 * different object.
 */
#include "platform/tween/tweens.h"

#include <memory>
#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace platform {

// Looks the system up on each call and creates it when the lookup finds none, so callers need no
// setup step. The new system is handed over as a unique_ptr, leaving the world as its owner.
TweenSystem& Tweens::Of(World& world) {
  if (auto* system = world.GetSystem<TweenSystem>()) return *system;
  return world.AddSystem(std::make_unique<TweenSystem>(world));
}

TweenMaker Tweens::Of(const Component& component) { return TweenMaker(Of(component.GetWorld()), component.Object()); }

// Compares addresses, not contents. A null target never equals bound, so a tween made without an
// owner still ends with the bound object.
TweenHandle TweenMaker::Bind(TweenHandle tween, const SceneObject* target) const {
  // A tween already dies with its target: binding it to the same object again would only cost a
  // check every frame.
  return target == bound ? tween : tween.BindTo(*bound);
}

TweenHandle TweenMaker::MoveTo(SceneObject& target, Vec3 to, float durationSeconds) const {
  return Bind(system->MoveTo(target, to, durationSeconds), &target);
}

TweenHandle TweenMaker::MoveLocalTo(SceneObject& target, Vec3 to, float durationSeconds) const {
  return Bind(system->MoveLocalTo(target, to, durationSeconds), &target);
}

TweenHandle TweenMaker::ScaleTo(SceneObject& target, Vec3 to, float durationSeconds) const {
  return Bind(system->ScaleTo(target, to, durationSeconds), &target);
}

TweenHandle TweenMaker::ScaleTo(SceneObject& target, float to, float durationSeconds) const {
  return Bind(system->ScaleTo(target, to, durationSeconds), &target);
}

TweenHandle TweenMaker::ColorTo(SceneObject* owner, std::function<Color()> get, std::function<void(Color)> set,
                                Color to, float durationSeconds) const {
  return Bind(system->ColorTo(owner, std::move(get), std::move(set), to, durationSeconds), owner);
}

TweenHandle TweenMaker::FloatTo(SceneObject* owner, std::function<float()> get, std::function<void(float)> set,
                                float to, float durationSeconds) const {
  return Bind(system->FloatTo(owner, std::move(get), std::move(set), to, durationSeconds), owner);
}

TweenHandle TweenMaker::FloatFromTo(SceneObject* owner, float from, float to, float durationSeconds,
                                    std::function<void(float)> set) const {
  return Bind(system->FloatFromTo(owner, from, to, durationSeconds, std::move(set)), owner);
}

// A sequence is created without a target, so there is nothing to compare and it is bound
// unconditionally.
SequenceHandle TweenMaker::NewSequence() const { return system->NewSequence().BindTo(*bound); }

}  // namespace platform
