// Owns and advances every tween and sequence of a World. Found with world.GetSystem<TweenSystem>()
// or made on first use by Tweens::Of(world) (tweens.h). It must be added to the World it serves
// (Tweens::Of does that): the world's OnObjectsDestroyed is how it learns which objects go.
//
// When: the system advances in OnAfterUpdate, after the components' OnUpdate and the timed
// routines, so values written here are what the frame shows. Time: game time (stops at time
// scale 0) unless a tween or sequence asks for unscaled time.
//
// Timing on the stepped clock: a tween made in frame F (in a component's hook, or between frames
// F and F+1) counts the time of the frames after F. It starts (takes its start value, runs
// OnStart) in the first pass at which its delay is over — for no delay, the pass of frame F
// itself — and applies ease((elapsed - delay) / duration) in every pass after that; it reaches
// its end value exactly, and completes, in the first frame where elapsed >= delay + duration
// (within a microsecond, so float frame times that add up to it count). Zero duration: it
// completes as it starts.
//
// Callbacks run inside the pass and may make, configure and kill tweens and sequences,
// themselves included, and destroy objects:
//   - a tween or sequence made during the pass is first advanced in the next frame's pass (it
//     counts time from this frame, as above);
//   - one killed during the pass stops at once: no later callback of it runs, and if it had not
//     yet been visited in this pass it is not advanced;
//   - a callback is not re-entered: a callback that completes its own tween (Kill(true)) does not
//     see itself called again.
// A tween or sequence whose target (or bound) object is destroyed stops silently at once, without
// callbacks, and never touches the object again. Colour and float tweens touch only what their
// getter and setter capture: give them the object that owns those (the sprite's or image's object).
//
// Storage is pooled: once tweens are running, a frame allocates nothing. Making a tween stores its
// callbacks (std::function may allocate then). Use it from the thread that steps the world.
//
// Components make their tweens through Tweens::Of(*this) (tweens.h), which binds each one to the
// component's object as well; the functions here make unbound ones.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/world_system.h"
#include "platform/tween/sequence_handle.h"
#include "platform/tween/tween_handle.h"

namespace platform {

class SceneObject;
class TweenSystemImpl;
class World;

class TweenSystem : public WorldSystem {
 public:
  explicit TweenSystem(World& world);
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  ~TweenSystem() override;

  // Before other systems' OnAfterUpdate, so drawing sees this frame's values.
  int Order() const override { return -100; }
  void OnAfterUpdate(World& world) override;
  // Tweens keep plain pointers to their objects, checked for IsDestroyed() as they play whenever
  // an object may have gone since (World::DestroyCount); here, before the objects are freed, the
  // pointers to them are dropped.
  void OnObjectsDestroyed(const std::vector<SceneObject*>& objects) override;

  // World position of target to `to`.
  TweenHandle MoveTo(SceneObject& target, Vec3 to, float durationSeconds);
  // Local position (relative to the parent) of target to `to`.
  TweenHandle MoveLocalTo(SceneObject& target, Vec3 to, float durationSeconds);
  // Local scale of target to `to`; the float form scales all three axes to the same value.
  TweenHandle ScaleTo(SceneObject& target, Vec3 to, float durationSeconds);
  TweenHandle ScaleTo(SceneObject& target, float to, float durationSeconds);
  // Any colour through a getter and setter (a sprite's or UI image's tint). owner may be null; the
  // tween dies with it otherwise.
  TweenHandle ColorTo(SceneObject* owner, std::function<Color()> get, std::function<void(Color)> set,
                      Color to, float durationSeconds);
  // Any float through a getter and setter; FloatFromTo starts from a given value instead.
  TweenHandle FloatTo(SceneObject* owner, std::function<float()> get, std::function<void(float)> set,
                      float to, float durationSeconds);
  TweenHandle FloatFromTo(SceneObject* owner, float from, float to, float durationSeconds,
                          std::function<void(float)> set);

  SequenceHandle NewSequence();

  // Kills every tween and sequence there is now (see TweenHandle::Kill for `complete`); ones that
  // the completion callbacks make live on.
  void KillAll(bool complete = false);

  // Tweens outside sequences plus sequences that still play (dead targets not yet noticed count).
  std::size_t PlayingCount() const;

 private:
  std::unique_ptr<TweenSystemImpl> impl;
};

}  // namespace platform
