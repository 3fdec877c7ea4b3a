// Timed routines: C++20 coroutines that wait seconds of game time or one frame.
//
//   Routine Blink(SpriteRenderer* s) {
//     for (;;) { s->Visible = !s->Visible; co_await WaitSeconds(0.5f); }
//   }
//   blinkRoutine = StartRoutine(Blink(sprite));   // runs at once up to its first wait
//   StopRoutine(blinkRoutine);
//
// A routine belongs to the component that started it and stops when that component's object is
// destroyed (from the moment World::Destroy marks it: it does not resume in that frame). Waits are checked once per frame after the components' OnUpdate: a routine waiting
// s seconds resumes in the first frame in which at least s seconds of game time have passed since
// it began waiting (never in the same frame). Pass values as parameters, not lambda captures: a
// capturing lambda coroutine called as a temporary leaves its captures dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/scene/game_ticks.h"

namespace platform {

class Component;

// What a suspended routine waits for: seconds of game (or unscaled) time, or a number of frames.
struct RoutineWait {
  float seconds = 0.0f;
  int frames = 0;
  bool unscaled = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;  // set by the awaiter; the scheduler takes a copy when the routine suspends

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }
  Handle Release() {
    Handle h = handle;
    handle = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle(h) {}
  Handle handle;
};

// co_await WaitSeconds(2.0f): seconds of game time (or unscaled time when asked).
class WaitSeconds {
 public:
  explicit WaitSeconds(float waitSeconds, bool useUnscaledTime = false)
      : seconds(waitSeconds), unscaledTime(useUnscaledTime) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {seconds, 0, unscaledTime}; }
  void await_resume() const noexcept {}

 private:
  float seconds;
  bool unscaledTime;
};

// co_await NextFrame(): resume in the next frame.
class NextFrame {
 public:
  NextFrame() = default;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait.frames = 1;
    h.promise().wait.seconds = 0.0f;
  }
  void await_resume() const noexcept {}
};

// Names one started routine. Stopping a finished or already stopped routine does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsSet() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::uint64_t id_) : id(id_) {}
  std::uint64_t id = 0;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  // Told by World::Destroy that objects were just marked destroyed: until the next
  // StopAllOfDestroyedObjects, ticks check each routine's owner before resuming it.
  void OnObjectsMarkedDestroyed() { ownersMayBeDestroyed = true; }
  // Stops every routine whose component's object is being destroyed, in one pass (none at all
  // when no object was destroyed, nor a routine started on one, since the last call).
  void StopAllOfDestroyedObjects();
  std::size_t RunningCount() const;

  // Once per frame: resumes every routine whose wait is over. Not from inside a routine.
  // The frame's times in ticks (game_ticks.h), so a wait ends on the same frame on every build.
  void Tick(GameTicks gameDeltaTicks, GameTicks unscaledDeltaTicks);

 private:
  struct Entry {
    std::uint64_t id;
    Routine::Handle handle;
    const Component* owner;
    bool dead;
  };
  void Resume(std::size_t index);
  void MarkDead(std::size_t index);
  void Collect();

  std::vector<Entry> entries;
  // Each routine's wait, by the same index as `entries`: the promise's wait, copied out at each
  // suspension, which a tick counts down here (touching a routine's own frame only to resume it).
  // Kept apart, one flat array per clock, so the countdown of every waiting routine is one pass
  // without branches (vectorised) and only the routines it finds due are visited one by one. A
  // routine counts down on one clock; the other two hold what never comes due (kNeverTicks, which
  // no run lasts long enough to count down, or no frames). Ticks, not float seconds: exact sums.
  std::vector<GameTicks> gameTicksLeft;
  std::vector<GameTicks> unscaledTicksLeft;
  std::vector<std::int32_t> framesLeft;
  std::vector<std::uint8_t> due;  // this tick's countdown result, read by the same tick only
  std::uint64_t nextId = 1;
  // Entries there were when the last tick ended; the ones after them were started since, and
  // their waits count from the next tick on (entries are kept in order of starting).
  std::size_t tickedCount = 0;
  std::size_t deadCount = 0;
  int ticking = 0;
  // Whether a live routine's owner may be destroyed (a destroy was marked, or a routine was
  // started on a destroyed object, since the last StopAllOfDestroyedObjects). While false a tick
  // need not read the owners at all.
  bool ownersMayBeDestroyed = false;
};

}  // namespace platform
