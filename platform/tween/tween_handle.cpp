/*
 * Configures and stops tweens through handles that hold only the system, an index and a
 * generation. The setters for ease, time and binding write to the live tween's data, while
 * callbacks and Kill go through the system, which gets the same index and generation. A call on a
 * default handle does nothing. Delay and loops have to be set before the tween joins a sequence.
 */
#include "platform/tween/tween_handle.h"

#include <algorithm>
#include <utility>

#include "platform/core/assert.h"
#include "platform/tween/tween_system_impl.h"

namespace platform {

bool TweenHandle::IsPlaying() const { return system && system->LiveTween(index, generation); }

void TweenHandle::Kill(bool complete) const {
  if (system) system->KillTween(index, generation, complete);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  // Allowed inside a sequence too, as the curve does not change how long the tween takes.
  if (auto* t = system ? system->LiveTween(index, generation) : nullptr) t->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float delaySeconds) const {
  if (auto* t = system ? system->LiveTween(index, generation) : nullptr) {
    // AddToSequence works out the entry's end from the delay and loops once; a later change would
    // leave the timeline's length out of step.
    PLATFORM_ASSERT(t->sequence == TweenSystemImpl::kNone, "set a tween's delay before adding it to a sequence");
    t->delaySeconds = std::max(0.0f, delaySeconds);
  }
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (auto* t = system ? system->LiveTween(index, generation) : nullptr) {
    PLATFORM_ASSERT(t->sequence == TweenSystemImpl::kNone, "set a tween's loops before adding it to a sequence");
    // Any negative count means endless, and 0 becomes 1.
    t->loops = loops < 0 ? kEndlessLoops : std::max(1, loops);
    t->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetUnscaledTime(bool unscaled) const {
  if (auto* t = system ? system->LiveTween(index, generation) : nullptr) t->unscaled = unscaled;
  return *this;
}

TweenHandle TweenHandle::BindTo(const SceneObject& object) const {
  if (auto* t = system ? system->LiveTween(index, generation) : nullptr) {
    t->bound = system->Keep(object);
    // Keeps the fact that there was a binding, even after the object itself is gone.
    t->hasBound = true;
  }
  return *this;
}

TweenHandle TweenHandle::OnStart(TweenCallback callback) const {
  // The member pointer picks which of the tween's callbacks is set, so one system method serves
  // all three setters.
  if (system) system->SetCallback(index, generation, &TweenSystemImpl::TweenCallbacks::onStart, std::move(callback));
  return *this;
}

TweenHandle TweenHandle::OnUpdate(TweenCallback callback) const {
  if (system) system->SetCallback(index, generation, &TweenSystemImpl::TweenCallbacks::onUpdate, std::move(callback));
  return *this;
}

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const {
  if (system) system->SetCallback(index, generation, &TweenSystemImpl::TweenCallbacks::onComplete, std::move(callback));
  return *this;
}

}  // namespace platform
