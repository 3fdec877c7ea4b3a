#include "platform/scene/routine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/scene/component.h"

namespace platform {

void Routine::promise_type::unhandled_exception() noexcept {
  std::fprintf(stderr, "a timed routine threw an exception; routines must not throw\n");
  std::abort();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries) entry.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  const std::uint64_t id = nextId++;
  entries.push_back({id, routine.Release(), owner, tickCount, RoutineWait{}, false});
  Resume(entries.size() - 1);
  return RoutineHandle(id);
}

void RoutineScheduler::Resume(std::size_t index) {
  Routine::Handle h = entries[index].handle;
  ++ticking;
  h.resume();  // may start or stop routines, so `entries` can move under us
  --ticking;
  if (h.done()) {
    for (auto& entry : entries)
      if (entry.handle == h && !entry.dead) {
        entry.dead = true;
        ++deadCount;
      }
  } else {
    // `entries` may have grown, but the index holds: collection waits until no routine runs.
    entries[index].wait = h.promise().wait;
  }
}

// Stopped routines are only marked here; their frames go at the end of the next Tick, so
// stopping many routines (a scene unload) stays linear.
void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& entry : entries)
    if (entry.id == handle.id && !entry.dead) {
      entry.dead = true;
      ++deadCount;
    }
}

void RoutineScheduler::StopAllOfDestroyedObjects() {
  for (auto& entry : entries)
    if (!entry.dead && entry.owner && entry.owner->Object().IsDestroyed()) {
      entry.dead = true;
      ++deadCount;
    }
}

std::size_t RoutineScheduler::RunningCount() const {
  std::size_t count = 0;
  for (const auto& entry : entries) count += entry.dead ? 0 : 1;
  return count;
}

void RoutineScheduler::Tick(float gameDeltaSeconds, float unscaledDeltaSeconds) {
  ++ticking;
  // Routines started during this pass, or earlier in this frame, wait for the next frame.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = entries[i];
    if (entry.dead || entry.bornInTick == tickCount) continue;
    if (entry.owner && entry.owner->Object().IsDestroyed()) {
      // Destroyed earlier in this frame and not yet freed: it must not run on.
      entry.dead = true;
      ++deadCount;
      continue;
    }
    RoutineWait& wait = entry.wait;
    bool due = false;
    if (wait.frames > 0) {
      due = --wait.frames == 0;
    } else {
      wait.seconds -= wait.unscaled ? unscaledDeltaSeconds : gameDeltaSeconds;
      // Within a microsecond, as tweens do: sixty float steps of 1/60 s add up to a second a hair
      // short of it, and a countdown of whole seconds must not drift by a frame each second.
      due = wait.seconds <= 1e-6f;
    }
    if (due) Resume(i);  // `entry` may dangle after this
  }
  --ticking;
  ++tickCount;
  if (ticking == 0 && deadCount > 0) Collect();
}

void RoutineScheduler::Collect() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].dead) {
      entries[i].handle.destroy();
    } else {
      entries[kept++] = entries[i];
    }
  }
  entries.resize(kept);
  deadCount = 0;
}

}  // namespace platform
