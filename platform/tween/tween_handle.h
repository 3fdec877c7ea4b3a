// A generation-checked name for one tween, returned by TweenSystem's MoveTo, ScaleTo, ColorTo,
// FloatTo and FloatFromTo. It stays safe to use after the tween has finished, been killed or died
// with its target object: it then answers IsPlaying() == false and every call does nothing. It
// must not outlive the World whose TweenSystem made it.
//
// The setters return the handle, so a tween is configured where it is made:
//   Tweens::Of(world).MoveTo(object, {3, 0}, 0.5f).SetEase(Ease::OutSine).SetDelay(0.2f)
//       .OnComplete([this] { Arrive(); });
// Defaults: linear, no delay, one loop, game time, no callbacks.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"

namespace platform {

class SceneObject;
class TweenSystemImpl;

// How a tween or sequence with more than one loop repeats: from the start again, or there and
// back (each loop plays the previous one in reverse).
enum class LoopType {
  Restart,
  Yoyo,
};

// SetLoops(kEndlessLoops, ...) repeats until killed or until its target object is destroyed.
inline constexpr int kEndlessLoops = -1;

using TweenCallback = std::function<void()>;

class TweenHandle {
 public:
  TweenHandle() = default;

  // From creation (its delay included) until it completes, is killed, or its target object,
  // bound object or sequence goes.
  bool IsPlaying() const;
  // complete == false: it stops where it is and no callback runs.
  // complete == true: as if its remaining time passed at once: OnStart if it had not started
  // (its start value is taken then), the end value (of its last loop; for endless loops, of the
  // loop in progress), OnUpdate once, then OnComplete. A tween inside a sequence leaves the
  // sequence, which plays on without it.
  void Kill(bool complete = false) const;

  TweenHandle SetEase(Ease ease) const;
  // Seconds before it starts; set before adding it to a sequence.
  TweenHandle SetDelay(float delaySeconds) const;
  // loops >= 1, or kEndlessLoops (not inside a sequence); set before adding it to a sequence.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Unscaled time runs on at time scale 0 (the pause). Inside a sequence the sequence decides.
  TweenHandle SetUnscaledTime(bool unscaled = true) const;
  // Dies silently with this object too (move and scale tweens are bound to their target already).
  TweenHandle BindTo(const SceneObject& object) const;
  // When it starts (after its delay), after each value it applies, and when it completes.
  TweenHandle OnStart(TweenCallback callback) const;
  TweenHandle OnUpdate(TweenCallback callback) const;
  TweenHandle OnComplete(TweenCallback callback) const;

  bool operator==(const TweenHandle&) const = default;

 private:
  friend class TweenSystemImpl;
  friend class SequenceHandle;
  TweenHandle(TweenSystemImpl* system_, std::uint32_t index_, std::uint32_t generation_)
      : system(system_), index(index_), generation(generation_) {}

  TweenSystemImpl* system = nullptr;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
};

}  // namespace platform
