/*
 * Turns calls on a handle into changes to the sequence data that the tween system owns. Nearly
 * every call looks the sequence up by index and generation first, here or inside the system, and a
 * stale or default handle makes it do nothing. Entries go through the system, which keeps them
 * sorted, while settings are written straight into the data. The building calls return a copy of
 * the handle, so they chain.
 */
#include "platform/tween/sequence_handle.h"

#include <algorithm>
#include <utility>

#include "platform/core/assert.h"
#include "platform/tween/tween_system_impl.h"

namespace platform {

// Not a pure query: LiveSequence marks the sequence dead when it finds that a target or the bound
// object is gone.
bool SequenceHandle::IsPlaying() const { return system && system->LiveSequence(index, generation); }

void SequenceHandle::Kill(bool complete) const {
  if (system) system->KillSequence(index, generation, complete);
}

SequenceHandle SequenceHandle::Insert(float atSeconds, TweenHandle tween) const {
  if (system) system->AddToSequence(index, generation, atSeconds, tween);
  return *this;
}

// The current end is the latest end of all entries and intervals, not that of the entry added
// last: after a 2 s tween at 0 and a callback at 0.5, the next tween starts at 2.
SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
  if (auto* q = system ? system->LiveSequence(index, generation) : nullptr)
    system->AddToSequence(index, generation, q->durationSeconds, tween);
  return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float atSeconds, TweenCallback callback) const {
  if (system) system->AddCallbackToSequence(index, generation, atSeconds, std::move(callback));
  return *this;
}

// A callback has no length, so two appended in a row share one time and run in the order added.
SequenceHandle SequenceHandle::AppendCallback(TweenCallback callback) const {
  if (auto* q = system ? system->LiveSequence(index, generation) : nullptr)
    system->AddCallbackToSequence(index, generation, q->durationSeconds, std::move(callback));
  return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
  if (auto* q = system ? system->LiveSequence(index, generation) : nullptr) {
    PLATFORM_ASSERT(!q->started, "add to a sequence before it starts playing (in the frame it is made)");
    // No entry is made, only the end moves: after a 0.3 s tween, an interval of 0.5 makes the next
    // Append start at 0.8.
    q->durationSeconds += std::max(0.0f, seconds);
  }
  return *this;
}

SequenceHandle SequenceHandle::SetDelay(float delaySeconds) const {
  if (auto* q = system ? system->LiveSequence(index, generation) : nullptr) q->delaySeconds = std::max(0.0f, delaySeconds);
  return *this;
}

SequenceHandle SequenceHandle::SetLoops(int loops, LoopType type) const {
  if (auto* q = system ? system->LiveSequence(index, generation) : nullptr) {
    // Any negative count means endless, and 0 becomes 1.
    q->loops = loops < 0 ? kEndlessLoops : std::max(1, loops);
    q->loopType = type;
  }
  return *this;
}

SequenceHandle SequenceHandle::SetUnscaledTime(bool unscaled) const {
  if (auto* q = system ? system->LiveSequence(index, generation) : nullptr) q->unscaled = unscaled;
  return *this;
}

SequenceHandle SequenceHandle::BindTo(const SceneObject& object) const {
  if (auto* q = system ? system->LiveSequence(index, generation) : nullptr) {
    q->bound = system->Keep(object);
    // Tells "never bound" from "bound to an object that is gone", which LiveSequence must treat
    // differently. A second BindTo replaces the first.
    q->hasBound = true;
  }
  return *this;
}

SequenceHandle SequenceHandle::OnStart(TweenCallback callback) const {
  if (auto* q = system ? system->LiveSequence(index, generation) : nullptr) q->onStart = std::move(callback);
  return *this;
}

SequenceHandle SequenceHandle::OnUpdate(TweenCallback callback) const {
  if (auto* q = system ? system->LiveSequence(index, generation) : nullptr) q->onUpdate = std::move(callback);
  return *this;
}

SequenceHandle SequenceHandle::OnComplete(TweenCallback callback) const {
  if (auto* q = system ? system->LiveSequence(index, generation) : nullptr) q->onComplete = std::move(callback);
  return *this;
}

// Leaves out the sequence's delay and its loop count; a live sequence with nothing in it also
// gives 0.
float SequenceHandle::DurationSeconds() const {
  auto* q = system ? system->LiveSequence(index, generation) : nullptr;
  return q ? static_cast<float>(q->durationSeconds) : 0.0f;
}

}  // namespace platform
