// A generation-checked name for one sequence (TweenSystem::NewSequence): a timeline of tweens and
// callbacks placed at seconds from its start. Safe to use after the sequence has finished, been
// killed or died; it must not outlive the World whose TweenSystem made it.
//
//   Tweens::Of(world).NewSequence()
//       .Append(tweens.MoveTo(plate, {2, 0}, 0.3f))
//       .Insert(0.1f, tweens.ScaleTo(plate, 1.2f, 0.2f))
//       .AppendCallback([this] { Serve(); })
//       .OnComplete([this] { Done(); });
//
// Build it in the frame it is made: tweens and callbacks are added before it starts playing. A
// tween inside a sequence is driven by it (its own delay and loops take part in the timeline);
// when any of its tweens' target objects is destroyed the whole sequence stops silently.
// Within one frame the sequence visits its entries in order of their start time (entries at the
// same time in the order they were added); a callback at time t runs in the first frame whose
// play time reaches t. Defaults: no delay, one loop, game time, no callbacks.
#pragma once

#include <cstdint>

#include "platform/tween/tween_handle.h"

namespace platform {

class SequenceHandle {
 public:
  SequenceHandle() = default;

  // From creation (its delay included) until it completes, is killed or dies with a target.
  bool IsPlaying() const;
  // complete == false: it and its tweens stop where they are, no callback runs.
  // complete == true: the rest of its play time (to the end of its last loop; for endless loops,
  // of the loop in progress) passes at once: the callbacks and tween callbacks it passes run in
  // timeline order, its tweens land on their end values, then OnUpdate and OnComplete.
  void Kill(bool complete = false) const;

  // A tween made this frame, not started and in no other sequence, placed atSeconds from the
  // sequence's start. Append places it at the current end of the timeline.
  SequenceHandle Insert(float atSeconds, TweenHandle tween) const;
  SequenceHandle Append(TweenHandle tween) const;
  SequenceHandle InsertCallback(float atSeconds, TweenCallback callback) const;
  SequenceHandle AppendCallback(TweenCallback callback) const;
  // Lengthens the timeline by empty time.
  SequenceHandle AppendInterval(float seconds) const;

  SequenceHandle SetDelay(float delaySeconds) const;
  // loops >= 1 or kEndlessLoops. Restart replays the timeline (each tween from the start value it
  // took the first time); Yoyo plays every other loop backwards, where the tweens' values run back
  // and the callbacks placed in it run as it passes them, but the tweens' own callbacks do not.
  SequenceHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  SequenceHandle SetUnscaledTime(bool unscaled = true) const;
  // Dies silently with this object too (besides its tweens' targets).
  SequenceHandle BindTo(const SceneObject& object) const;
  // When it starts (after its delay), after each frame it plays, and when its last loop ends.
  SequenceHandle OnStart(TweenCallback callback) const;
  SequenceHandle OnUpdate(TweenCallback callback) const;
  SequenceHandle OnComplete(TweenCallback callback) const;

  // Length of one loop in seconds (the end of its last entry or interval); 0 once it is over.
  float DurationSeconds() const;

  bool operator==(const SequenceHandle&) const = default;

 private:
  friend class TweenSystemImpl;
  SequenceHandle(TweenSystemImpl* system_, std::uint32_t index_, std::uint32_t generation_)
      : system(system_), index(index_), generation(generation_) {}

  TweenSystemImpl* system = nullptr;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
};

}  // namespace platform
