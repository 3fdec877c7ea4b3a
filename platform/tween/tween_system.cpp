/*
 * Puts new tweens into pooled slots, steps those outside sequences once per pass, and ends them
 * when they finish, are killed or lose their object. TweenSystem forwards to TweenSystemImpl,
 * which keeps tween values in one pool and the game's callbacks in another under the same index; a
 * handle names a slot by index and generation. Creation stores the end value, while the start
 * value, unless given, is read when the tween starts. Death takes two steps: the generation
 * changes at once, so old handles stop matching, and a pass empties the slot for reuse later.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/assert.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system_impl.h"

namespace platform {

using tween_detail::Run;

// ---- the public face ----------------------------------------------------------------------------

TweenSystem::TweenSystem(World& world) : impl(std::make_unique<TweenSystemImpl>(world)) {}

// Defined here rather than in the header because unique_ptr needs the complete TweenSystemImpl to
// delete it.
TweenSystem::~TweenSystem() = default;

void TweenSystem::OnAfterUpdate(World& stepped) {
  PLATFORM_ASSERT(&stepped == &impl->GetWorld(), "a TweenSystem serves the World it was made for");
  impl->Advance();
}

// The list is not needed: the objects carry their destroyed mark, so the pools are scanned for
// that instead.
void TweenSystem::OnObjectsDestroyed(const std::vector<SceneObject*>& /*objects*/) { impl->ForgetDestroyed(); }

TweenHandle TweenSystem::MoveTo(SceneObject& target, Vec3 to, float durationSeconds) {
  return impl->MoveTo(target, to, durationSeconds, TweenSystemImpl::Kind::WorldPosition);
}

TweenHandle TweenSystem::MoveLocalTo(SceneObject& target, Vec3 to, float durationSeconds) {
  return impl->MoveTo(target, to, durationSeconds, TweenSystemImpl::Kind::LocalPosition);
}

TweenHandle TweenSystem::ScaleTo(SceneObject& target, Vec3 to, float durationSeconds) {
  return impl->MoveTo(target, to, durationSeconds, TweenSystemImpl::Kind::LocalScale);
}

// Goes through the Vec3 overload, so a uniform scale is an ordinary LocalScale tween with three
// equal ends.
TweenHandle TweenSystem::ScaleTo(SceneObject& target, float to, float durationSeconds) {
  return ScaleTo(target, Vec3(to, to, to), durationSeconds);
}

TweenHandle TweenSystem::ColorTo(SceneObject* owner, std::function<Color()> get, std::function<void(Color)> set,
                                 Color to, float durationSeconds) {
  return impl->ColorTo(owner, std::move(get), std::move(set), to, durationSeconds);
}

TweenHandle TweenSystem::FloatTo(SceneObject* owner, std::function<float()> get, std::function<void(float)> set,
                                 float to, float durationSeconds) {
  return impl->FloatTo(owner, std::move(get), std::move(set), to, durationSeconds);
}

TweenHandle TweenSystem::FloatFromTo(SceneObject* owner, float from, float to, float durationSeconds,
                                     std::function<void(float)> set) {
  return impl->FloatFromTo(owner, from, to, durationSeconds, std::move(set));
}

SequenceHandle TweenSystem::NewSequence() { return impl->NewSequence(); }

void TweenSystem::KillAll(bool complete) { impl->KillAll(complete); }

std::size_t TweenSystem::PlayingCount() const { return impl->PlayingCount(); }

// Starting from the current count is enough: there are no tweens yet that an earlier destruction
// could concern.
TweenSystemImpl::TweenSystemImpl(World& world_) : world(world_), destroysChecked(world_.DestroyCount()) {}

// ---- creation -----------------------------------------------------------------------------------

TweenHandle TweenSystemImpl::NewTween(Kind kind, SceneObject* target, float durationSeconds) {
  std::uint32_t index;
  // A reused slot was reset to defaults by ReleaseTween except for its generation, so only the
  // fields that differ from the defaults are set below.
  if (!freeTweens.empty()) {
    index = freeTweens.back();
    freeTweens.pop_back();
  } else {
    index = static_cast<std::uint32_t>(tweens.size());
    tweens.Add();
    // Both pools must grow together, since one index addresses a tween's data and its callbacks.
    tweenCallbacks.Add();
  }
  TweenData& t = tweens[index];
  t.state = State::Alive;
  t.kind = kind;
  // Negative durations become zero, and so does NaN, because the comparison is false for it.
  t.durationSeconds = durationSeconds > 0.0f ? durationSeconds : 0.0f;
  t.bornFrame = world.Clock().FrameCount;
  // Advance increments passNumber before it plays anything, so 0 never equals a running pass and
  // marks a tween made outside one.
  t.bornPass = advancing ? passNumber : 0;
  t.fresh = true;
  t.runsCode = kind == Kind::Custom;
  // Serials only grow and are not reused, which lets KillAll tell the tweens it found from those
  // its callbacks make.
  t.serial = nextSerial++;
  if (target) {
    t.target = Keep(*target);
    // Set even when Keep returned null for a destroyed object: the flag with a null pointer is
    // what makes TweenTargetsAlive fail, so the tween ends at its next check.
    t.hasTarget = true;
  }
  return TweenHandle(this, index, t.generation);
}

TweenHandle TweenSystemImpl::MoveTo(SceneObject& target, Vec3 to, float durationSeconds, Kind kind) {
  TweenHandle handle = NewTween(kind, &target, durationSeconds);
  // Only the end is stored here. The start is read from the object in TakeStartValue, so whatever
  // moves it before then, such as during a delay, is taken into account.
  TweenData& t = tweens[handle.index];
  t.to[0] = to.x;
  t.to[1] = to.y;
  t.to[2] = to.z;
  return handle;
}

TweenHandle TweenSystemImpl::ColorTo(SceneObject* owner, std::function<Color()> get, std::function<void(Color)> set,
                                     Color to, float durationSeconds) {
  PLATFORM_ASSERT(get && set, "ColorTo needs both a getter and a setter");
  // With a null owner hasTarget stays false, and no object's destruction ends the tween unless one
  // is bound to it.
  TweenHandle handle = NewTween(Kind::Custom, owner, durationSeconds);
  TweenData& t = tweens[handle.index];
  t.to[0] = to.r;
  t.to[1] = to.g;
  t.to[2] = to.b;
  t.to[3] = to.a;
  // Getter and setter share one closure over a float array. The r, g, b, a order must match the
  // order used for t.to above, as WriteValue mixes the two arrays index by index.
  tweenCallbacks[handle.index].access = [get = std::move(get), set = std::move(set)](float* v, bool write) {
    if (write) {
      set(Color{v[0], v[1], v[2], v[3]});
    } else {
      const Color c = get();
      v[0] = c.r;
      v[1] = c.g;
      v[2] = c.b;
      v[3] = c.a;
    }
  };
  return handle;
}

TweenHandle TweenSystemImpl::FloatTo(SceneObject* owner, std::function<float()> get, std::function<void(float)> set,
                                     float to, float durationSeconds) {
  PLATFORM_ASSERT(get && set, "FloatTo needs both a getter and a setter");
  TweenHandle handle = NewTween(Kind::Custom, owner, durationSeconds);
  TweenData& t = tweens[handle.index];
  t.to[0] = to;
  // Uses only v[0]; the other three start and end values stay zero.
  tweenCallbacks[handle.index].access = [get = std::move(get), set = std::move(set)](float* v, bool write) {
    if (write) {
      set(v[0]);
    } else {
      v[0] = get();
    }
  };
  return handle;
}

TweenHandle TweenSystemImpl::FloatFromTo(SceneObject* owner, float from, float to, float durationSeconds,
                                         std::function<void(float)> set) {
  PLATFORM_ASSERT(set != nullptr, "FloatFromTo needs a setter");
  TweenHandle handle = NewTween(Kind::Custom, owner, durationSeconds);
  TweenData& t = tweens[handle.index];
  t.from[0] = from;
  t.to[0] = to;
  // Marks the start value as known, so StartTween does not ask access to read one; the closure
  // below has no getter and ignores reads.
  t.fromTaken = true;
  tweenCallbacks[handle.index].access = [set = std::move(set)](float* v, bool write) {
    if (write) set(v[0]);
  };
  return handle;
}

// ---- liveness -----------------------------------------------------------------------------------

void TweenSystemImpl::ForgetDestroyed() {
  // Each of them is marked destroyed already: one pass over the pools forgets them all.
  auto forget = [](auto*& object) {
    // Only the pointer is cleared. hasTarget, hasBound and the state stay as they are, so the
    // tween still counts as playing until a pass or a handle call notices the loss.
    if (object && object->IsDestroyed()) object = nullptr;
  };
  for (std::size_t i = 0; i < tweens.size(); ++i) {
    forget(tweens[i].target);
    forget(tweens[i].bound);
  }
  for (std::size_t i = 0; i < sequences.size(); ++i) forget(sequences[i].bound);
}

TweenSystemImpl::TweenData* TweenSystemImpl::LiveTween(std::uint32_t index, std::uint32_t generation) {
  if (index >= tweens.size()) return nullptr;
  TweenData& t = tweens[index];
  // The generation rejects handles to an earlier tween of this slot, and the state rejects slots
  // that are free or waiting for release.
  if (t.generation != generation || t.state != State::Alive) return nullptr;
  if (!TweenTargetsAlive(t)) {
    // Its object is gone: it (and any sequence holding it) stops silently.
    if (t.sequence != kNone) {
      // A member cannot drop out alone: losing its object ends the whole sequence.
      MarkSequenceDead(sequences[t.sequence]);
    } else {
      MarkTweenDead(t);
    }
    return nullptr;
  }
  return &t;
}

void TweenSystemImpl::MarkTweenDead(TweenData& t) {
  t.state = State::Dead;
  // Changing the generation now, not at release, makes every existing handle stale at once, even
  // while the slot still holds its old data.
  ++t.generation;
}

// Released only from the top of a pass, never while one of the slot's callbacks could be running.
void TweenSystemImpl::ReleaseTween(std::uint32_t index) {
  TweenData& t = tweens[index];
  // The generation must survive the reset. Back at its default of 1, it could match a handle to an
  // earlier tween of this slot.
  const std::uint32_t generation = t.generation;
  t = TweenData{};
  t.generation = generation;
  // Destroys the stored functions together with whatever they captured.
  tweenCallbacks[index] = TweenCallbacks{};
  freeTweens.push_back(index);
}

void TweenSystemImpl::SetCallback(std::uint32_t index, std::uint32_t generation,
                                  TweenCallback TweenCallbacks::*which, TweenCallback callback) {
  TweenData* t = LiveTween(index, generation);
  if (!t) return;
  // Set even for an empty callback. The flag is not cleared again before release, so a pass keeps
  // doing the liveness checks for this tween.
  t->runsCode = true;
  tweenCallbacks[index].*which = std::move(callback);
}

std::size_t TweenSystemImpl::PlayingCount() const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < tweens.size(); ++i)
    count += tweens[i].state == State::Alive && tweens[i].sequence == kNone ? 1 : 0;
  for (std::size_t i = 0; i < sequences.size(); ++i) count += sequences[i].state == State::Alive ? 1 : 0;
  return count;
}

// ---- the pass -----------------------------------------------------------------------------------

void TweenSystemImpl::Advance() {
  PLATFORM_ASSERT(!advancing, "the tween system was advanced from inside one of its own callbacks");
  advancing = true;
  // Incremented before any tween plays, so tweens made by callbacks carry this pass's number and
  // are skipped until the next.
  ++passNumber;
  // This frame's times, read once (as the doubles they are added to).
  const GameClock& clock = world.Clock();
  const double gameSeconds = clock.DeltaTime;
  const double unscaledSeconds = clock.UnscaledDeltaTime;
  AdvanceTweens(gameSeconds, unscaledSeconds);
  AdvanceSequences(gameSeconds, unscaledSeconds);
  advancing = false;
}

void TweenSystemImpl::AdvanceTweens(double gameSeconds, double unscaledSeconds) {
  const std::int64_t frame = world.Clock().FrameCount;
  // Objects are checked for every tween only while one may be gone: one was destroyed since the
  // last pass that checked them all, or a tween was given one destroyed already, or game code
  // run by this pass destroyed one. Only Destroy marks objects, and it counts.
  const std::uint64_t destroys = world.DestroyCount();
  // With no destruction since the last full check, the loop can skip reading the objects' flags
  // altogether.
  bool checkObjects = keptDestroyed || destroys != destroysChecked;
  keptDestroyed = false;
  // Chunk by chunk, so each tween is found with one add. Callbacks may add tweens (the pool keeps
  // references; the end is read again after any game code ran) and kill any of them.
  auto chunkEnd = [this](std::size_t first) { return std::min(tweens.kChunkSize, tweens.size() - first); };
  for (std::size_t first = 0; first < tweens.size(); first += tweens.kChunkSize) {
    TweenData* chunk = &tweens[first];
    std::size_t end = chunkEnd(first);
    for (std::size_t k = 0; k < end; ++k) {
      TweenData& t = chunk[k];
      const auto i = static_cast<std::uint32_t>(first + k);
      if (t.state != State::Alive) {
        if (t.state == State::Dead) ReleaseTween(i);
        continue;
      }
      // Members of a sequence are timed by it; advancing them here as well would count their time
      // twice.
      if (t.sequence != kNone) continue;
      bool countsTime = true;
      if (t.fresh) {
        if (t.bornPass == passNumber) continue;  // made during this pass: first advanced in the next
        // The frame it was made in does not count towards its time; every later one does.
        countsTime = t.bornFrame != frame;
        t.fresh = !countsTime;
      }
      if (checkObjects && !TweenTargetsAlive(t)) {  // its object is gone: it stops silently
        MarkTweenDead(t);
        continue;
      }
      if (countsTime) t.elapsedSeconds += t.unscaled ? unscaledSeconds : gameSeconds;
      // The generation is passed by value, from before any callback runs: a kill changes the one
      // in the slot, and the comparison in LiveTween then shows it.
      PlayTween(t, i, t.generation, t.elapsedSeconds);
      if (t.runsCode) {
        // Once game code has destroyed something, the remaining tweens of this pass are checked
        // too, so none writes to an object that has just gone.
        checkObjects = checkObjects || world.DestroyCount() != destroys;
        end = chunkEnd(first);
      }
    }
  }
  // Every tween played was checked, or known alive, and nothing was destroyed meanwhile. (Tweens
  // made during the pass with a destroyed object have set keptDestroyed again.)
  if (world.DestroyCount() == destroys) destroysChecked = destroys;
}

// ---- tweens -------------------------------------------------------------------------------------

void TweenSystemImpl::TakeStartValue(std::uint32_t index) {
  TweenData& t = tweens[index];
  // Stays set when a sequence loop starts the tween again, so each loop begins from the same value
  // and not from where the last one ended.
  t.fromTaken = true;
  if (t.kind == Kind::Custom) {
    tweenCallbacks[index].access(t.from, false);
    return;
  }
  SceneObject* target = t.target;
  if (!target) return;
  const Vec3 v = t.kind == Kind::WorldPosition   ? target->WorldPosition()
                 : t.kind == Kind::LocalPosition ? target->LocalPosition
                                                 : target->LocalScale;
  t.from[0] = v.x;
  t.from[1] = v.y;
  t.from[2] = v.z;
}

bool TweenSystemImpl::StartTween(std::uint32_t index, std::uint32_t generation) {
  TweenData& t = tweens[index];
  // Set before any game code runs, so an OnStart that completes its own tween finds it started and
  // does not start it a second time.
  t.started = true;
  // Read before OnStart, so changes that callback makes to the value do not shift the start.
  if (!t.fromTaken) TakeStartValue(index);
  if (!t.runsCode) return true;  // no code of the game's ran: still alive
  Run(tweenCallbacks[index].onStart);
  // The getter or OnStart may have killed the tween or destroyed its object, so the caller must
  // stop on false.
  return LiveTween(index, generation) != nullptr;
}

void TweenSystemImpl::KillTween(std::uint32_t index, std::uint32_t generation, bool complete) {
  TweenData* t = LiveTween(index, generation);
  if (!t) return;
  if (!complete) {
    MarkTweenDead(*t);
    return;
  }
  // Completing a tween that is still waiting out its delay starts it first, so its start value is
  // taken and OnStart runs.
  if (!t->started && !StartTween(index, generation)) return;
  // Infinite time selects the end of the last loop. With two loops of an alternating type, the
  // last has index 1 and runs backwards, so position is 0 and the start value is written.
  double position = ProgressAt(*t, std::numeric_limits<double>::infinity()).position;
  if (t->loops == kEndlessLoops && t->durationSeconds > 0.0f) {
    // An endless tween has no last loop, so it goes to the end of the one in progress. With a
    // duration of 2 s and 5 s played, the loop is 2, which is even, and position is 1; at 3 s the
    // loop is 1, and an alternating tween gets 0.
    const auto loop = static_cast<std::int64_t>(std::floor(t->playedSeconds / t->durationSeconds));
    position = t->loopType == LoopType::Restart || (loop & 1) == 0 ? 1.0 : 0.0;
  }
  WriteValue(*t, index, EaseValue(t->ease, static_cast<float>(position)));
  Run(tweenCallbacks[index].onUpdate);
  // The setter or OnUpdate may have ended the tween already; OnComplete must not run then.
  if (!LiveTween(index, generation)) return;
  // Dead before OnComplete runs, so a Kill from inside that callback finds nothing to do.
  MarkTweenDead(*t);
  Run(tweenCallbacks[index].onComplete);
}

void TweenSystemImpl::KillAll(bool complete) {
  const std::uint64_t before = nextSerial;  // what the callbacks make lives on
  for (std::uint32_t i = 0; i < tweens.size(); ++i) {
    const TweenData& t = tweens[i];
    // Sequence members are left to KillSequence below. The size is read again on each step because
    // completion callbacks may add tweens, which the serial test then spares.
    if (t.state == State::Alive && t.sequence == kNone && t.serial < before) KillTween(i, t.generation, complete);
  }
  for (std::uint32_t i = 0; i < sequences.size(); ++i) {
    const SequenceData& q = sequences[i];
    if (q.state == State::Alive && q.serial < before) KillSequence(i, q.generation, complete);
  }
}

}  // namespace platform
