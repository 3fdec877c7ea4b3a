#include "platform/scene/routine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/assert.h"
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
  entries.push_back({id, routine.Release(), owner, false});
  gameTicksLeft.push_back(kNeverTicks);
  unscaledTicksLeft.push_back(kNeverTicks);
  framesLeft.push_back(0);
  due.push_back(0);
  if (owner && owner->Object().IsDestroyed()) ownersMayBeDestroyed = true;
  Resume(entries.size() - 1);
  return RoutineHandle(id);
}

void RoutineScheduler::Resume(std::size_t index) {
  Routine::Handle h = entries[index].handle;
  ++ticking;
  h.resume();  // may start or stop routines, so `entries` can move under us
  --ticking;
  // `entries` may have grown, but the index holds: collection waits until no routine runs.
  if (h.done()) {
    MarkDead(index);
  } else {
    // A wait of frames goes by frames alone; one of seconds by its clock alone.
    const RoutineWait& wait = h.promise().wait;
    const bool byFrames = wait.frames > 0;
    framesLeft[index] = byFrames ? wait.frames : 0;
    const GameTicks ticks = ToTicks(wait.seconds);
    gameTicksLeft[index] = byFrames || wait.unscaled ? kNeverTicks : ticks;
    unscaledTicksLeft[index] = byFrames || !wait.unscaled ? kNeverTicks : ticks;
  }
}

void RoutineScheduler::MarkDead(std::size_t index) {
  if (entries[index].dead) return;
  entries[index].dead = true;
  ++deadCount;
}

// Stopped routines are only marked here; their frames go at the end of the next Tick, so
// stopping many routines (a scene unload) stays linear.
void RoutineScheduler::Stop(RoutineHandle handle) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].id == handle.id) MarkDead(i);
}

void RoutineScheduler::StopAllOfDestroyedObjects() {
  if (!ownersMayBeDestroyed) return;  // every destroyed owner's routines are stopped already
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A stopped routine's owner may be freed already (its entry goes at the next tick).
    if (entries[i].dead) continue;
    const Component* owner = entries[i].owner;
    if (owner && owner->Object().IsDestroyed()) MarkDead(i);
  }
  ownersMayBeDestroyed = false;
}

std::size_t RoutineScheduler::RunningCount() const { return entries.size() - deadCount; }

void RoutineScheduler::Tick(GameTicks gameDeltaTicks, GameTicks unscaledDeltaTicks) {
  PLATFORM_ASSERT(ticking == 0, "routines were ticked from inside a routine");
  ++ticking;
  // Routines started since the last tick (before this pass or during it) wait for the next one.
  const std::size_t count = tickedCount;

  // Every countdown first, stopped routines' included (they never resume, so their numbers do not
  // matter). A routine's countdown depends only on its own wait and this frame's times, and a
  // resume below rewrites only its own routine's wait, so counting all down before resuming any
  // gives each routine the numbers that counting it down just before its turn would.
  GameTicks* game = gameTicksLeft.data();
  GameTicks* unscaled = unscaledTicksLeft.data();
  std::int32_t* frames = framesLeft.data();
  std::uint8_t* isDue = due.data();
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t framesBefore = frames[i];
    const GameTicks gameLeft = game[i] - gameDeltaTicks;
    const GameTicks unscaledLeft = unscaled[i] - unscaledDeltaTicks;
    game[i] = gameLeft;
    unscaled[i] = unscaledLeft;
    frames[i] = framesBefore - (framesBefore > 0 ? 1 : 0);
    // Sixty frames of 1/60 s are exactly a second of ticks, so a countdown of whole seconds ends
    // on its frame with no slack. (Bitwise, not a branch, so the loop vectorises.)
    isDue[i] = static_cast<std::uint8_t>((framesBefore == 1) | (gameLeft <= 0) | (unscaledLeft <= 0));
  }

  // Then, in order, the due ones resume. Once an object may have been destroyed (earlier in this
  // frame, or by a routine just resumed), every routine on the way is checked for its owner.
  bool checkOwners = ownersMayBeDestroyed;
  std::size_t i = 0;
  while (i < count) {
    if (!checkOwners) {
      std::uint64_t eight;
      if (i + 8 <= count && (std::memcpy(&eight, &due[i], sizeof eight), eight == 0)) {
        i += 8;
        continue;
      }
      if (due[i] == 0) {
        ++i;
        continue;
      }
    }
    const Entry& entry = entries[i];
    if (entry.dead) {
      ++i;
      continue;
    }
    if (checkOwners && entry.owner && entry.owner->Object().IsDestroyed()) {
      // Destroyed earlier in this frame and not yet freed: it must not run on.
      MarkDead(i);
    } else if (due[i] != 0) {
      Resume(i);  // `entry` may dangle after this
      checkOwners = checkOwners || ownersMayBeDestroyed;
    }
    ++i;
  }
  --ticking;
  if (deadCount > 0) Collect();
  tickedCount = entries.size();
}

void RoutineScheduler::Collect() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].dead) {
      entries[i].handle.destroy();
    } else {
      entries[kept] = entries[i];
      gameTicksLeft[kept] = gameTicksLeft[i];
      unscaledTicksLeft[kept] = unscaledTicksLeft[i];
      framesLeft[kept] = framesLeft[i];
      ++kept;
    }
  }
  entries.resize(kept);
  gameTicksLeft.resize(kept);
  unscaledTicksLeft.resize(kept);
  framesLeft.resize(kept);
  due.resize(kept);
  deadCount = 0;
}

}  // namespace platform
