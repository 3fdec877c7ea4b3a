#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/assert.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Frame times are floats: sums that should reach a duration can fall short of it by rounding.
constexpr double kTimeEpsilon = 1e-6;
// A sequence far shorter than a frame would otherwise spin; the rest is caught up next frame.
constexpr int kMaxLoopsPerPass = 1000;

// Runs a stored callback. While it runs it may replace itself, or kill its tween: it is moved out
// first so neither destroys the function that is executing, and so it is never re-entered.
void Run(TweenCallback& stored) {
  if (!stored) return;
  TweenCallback running = std::move(stored);
  stored = nullptr;
  running();
  if (!stored) stored = std::move(running);
}

float Mix(float from, float to, float eased) {
  // Exact at both ends (0 gives `from`, 1 gives `to`), unlike from + (to - from) * eased.
  return (1.0f - eased) * from + eased * to;
}

double Clamp(double value, double low, double high) { return std::min(high, std::max(low, value)); }

}  // namespace

TweenSystem::TweenSystem(World& world_) : world(world_) {}

TweenSystem::~TweenSystem() = default;

// ---- creation ---------------------------------------------------------------------------------

TweenHandle TweenSystem::NewTween(Kind kind, SceneObject* target, float durationSeconds) {
  std::uint32_t index;
  if (!freeTweens.empty()) {
    index = freeTweens.back();
    freeTweens.pop_back();
  } else {
    index = static_cast<std::uint32_t>(tweens.size());
    tweens.Add();
    tweenCallbacks.Add();
  }
  TweenData& t = tweens[index];
  t.state = State::Alive;
  t.kind = kind;
  t.durationSeconds = durationSeconds > 0.0f ? durationSeconds : 0.0f;
  t.bornFrame = world.Clock().FrameCount;
  t.bornPass = advancing ? passNumber : 0;
  t.serial = nextSerial++;
  if (target) {
    t.target = Keep(*target);
    t.hasTarget = true;
  }
  return TweenHandle(this, index, t.generation);
}

TweenHandle TweenSystem::MoveTo(SceneObject& target, Vec3 to, float durationSeconds) {
  TweenHandle handle = NewTween(Kind::WorldPosition, &target, durationSeconds);
  TweenData& t = tweens[handle.index];
  t.to[0] = to.x;
  t.to[1] = to.y;
  t.to[2] = to.z;
  return handle;
}

TweenHandle TweenSystem::MoveLocalTo(SceneObject& target, Vec3 to, float durationSeconds) {
  TweenHandle handle = MoveTo(target, to, durationSeconds);
  tweens[handle.index].kind = Kind::LocalPosition;
  return handle;
}

TweenHandle TweenSystem::ScaleTo(SceneObject& target, Vec3 to, float durationSeconds) {
  TweenHandle handle = MoveTo(target, to, durationSeconds);
  tweens[handle.index].kind = Kind::LocalScale;
  return handle;
}

TweenHandle TweenSystem::ScaleTo(SceneObject& target, float to, float durationSeconds) {
  return ScaleTo(target, Vec3(to, to, to), durationSeconds);
}

TweenHandle TweenSystem::ColorTo(SceneObject* owner, std::function<Color()> get,
                                 std::function<void(Color)> set, Color to, float durationSeconds) {
  PLATFORM_ASSERT(get && set, "ColorTo needs both a getter and a setter");
  TweenHandle handle = NewTween(Kind::Custom, owner, durationSeconds);
  TweenData& t = tweens[handle.index];
  t.valueCount = 4;
  t.to[0] = to.r;
  t.to[1] = to.g;
  t.to[2] = to.b;
  t.to[3] = to.a;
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

TweenHandle TweenSystem::FloatTo(SceneObject* owner, std::function<float()> get,
                                 std::function<void(float)> set, float to, float durationSeconds) {
  PLATFORM_ASSERT(get && set, "FloatTo needs both a getter and a setter");
  TweenHandle handle = NewTween(Kind::Custom, owner, durationSeconds);
  TweenData& t = tweens[handle.index];
  t.valueCount = 1;
  t.to[0] = to;
  tweenCallbacks[handle.index].access = [get = std::move(get), set = std::move(set)](float* v, bool write) {
    if (write) {
      set(v[0]);
    } else {
      v[0] = get();
    }
  };
  return handle;
}

TweenHandle TweenSystem::FloatFromTo(SceneObject* owner, float from, float to, float durationSeconds,
                                     std::function<void(float)> set) {
  PLATFORM_ASSERT(set != nullptr, "FloatFromTo needs a setter");
  TweenHandle handle = NewTween(Kind::Custom, owner, durationSeconds);
  TweenData& t = tweens[handle.index];
  t.valueCount = 1;
  t.from[0] = from;
  t.to[0] = to;
  t.fromTaken = true;
  tweenCallbacks[handle.index].access = [set = std::move(set)](float* v, bool write) {
    if (write) set(v[0]);
  };
  return handle;
}

SequenceHandle TweenSystem::NewSequence() {
  std::uint32_t index;
  if (!freeSequences.empty()) {
    index = freeSequences.back();
    freeSequences.pop_back();
  } else {
    index = static_cast<std::uint32_t>(sequences.size());
    sequences.Add();
  }
  SequenceData& q = sequences[index];
  q.state = State::Alive;
  q.bornFrame = world.Clock().FrameCount;
  q.bornPass = advancing ? passNumber : 0;
  q.serial = nextSerial++;
  return SequenceHandle(this, index, q.generation);
}

void TweenSystem::AddToSequence(std::uint32_t index, std::uint32_t generation, double atSeconds,
                                TweenHandle tween) {
  SequenceData* q = LiveSequence(index, generation);
  if (!q) return;
  PLATFORM_ASSERT(!q->started, "add tweens to a sequence before it starts playing (in the frame it is made)");
  PLATFORM_ASSERT(tween.system == this || tween.system == nullptr,
                  "a tween from another world's tween system cannot join this sequence");
  TweenData* t = tween.system ? LiveTween(tween.index, tween.generation) : nullptr;
  if (!t) return;
  PLATFORM_ASSERT(t->sequence == kNone && !t->started,
                  "a tween joins one sequence, before it starts: add it in the frame it is made");
  PLATFORM_ASSERT(t->loops != kEndlessLoops,
                  "an endless tween cannot be inside a sequence: set the loops on the sequence instead");
  t->sequence = index;
  Entry entry;
  entry.atSeconds = std::max(0.0, atSeconds);
  entry.endSeconds = entry.atSeconds + t->delaySeconds + t->loops * static_cast<double>(t->durationSeconds);
  entry.tween = tween.index;
  entry.tweenGeneration = tween.generation;
  q->durationSeconds = std::max(q->durationSeconds, entry.endSeconds);
  auto at = std::upper_bound(q->entries.begin(), q->entries.end(), entry.atSeconds,
                             [](double seconds, const Entry& e) { return seconds < e.atSeconds; });
  q->entries.insert(at, std::move(entry));
}

void TweenSystem::AddCallbackToSequence(std::uint32_t index, std::uint32_t generation, double atSeconds,
                                        TweenCallback callback) {
  SequenceData* q = LiveSequence(index, generation);
  if (!q || !callback) return;
  PLATFORM_ASSERT(!q->started, "add callbacks to a sequence before it starts playing (in the frame it is made)");
  Entry entry;
  entry.atSeconds = std::max(0.0, atSeconds);
  entry.endSeconds = entry.atSeconds;
  entry.callback = std::move(callback);
  q->durationSeconds = std::max(q->durationSeconds, entry.endSeconds);
  auto at = std::upper_bound(q->entries.begin(), q->entries.end(), entry.atSeconds,
                             [](double seconds, const Entry& e) { return seconds < e.atSeconds; });
  q->entries.insert(at, std::move(entry));
}

// ---- liveness ---------------------------------------------------------------------------------

SceneObject* TweenSystem::Keep(SceneObject& object) { return object.IsDestroyed() ? nullptr : &object; }
const SceneObject* TweenSystem::Keep(const SceneObject& object) { return object.IsDestroyed() ? nullptr : &object; }

inline bool TweenSystem::TweenTargetsAlive(const TweenData& t) {
  // A destroyed object stays readable until OnObjectsDestroyed has dropped the pointers to it.
  return (!t.hasTarget || (t.target && !t.target->IsDestroyed())) &&
         (!t.hasBound || (t.bound && !t.bound->IsDestroyed()));
}

void TweenSystem::OnObjectsDestroyed(const std::vector<SceneObject*>& /*objects*/) {
  // Each of them is marked destroyed already: one pass over the pools forgets them all.
  auto forget = [](auto*& object) {
    if (object && object->IsDestroyed()) object = nullptr;
  };
  for (std::size_t i = 0; i < tweens.size(); ++i) {
    forget(tweens[i].target);
    forget(tweens[i].bound);
  }
  for (std::size_t i = 0; i < sequences.size(); ++i) forget(sequences[i].bound);
}

TweenSystem::TweenData* TweenSystem::LiveTween(std::uint32_t index, std::uint32_t generation) {
  if (index >= tweens.size()) return nullptr;
  TweenData& t = tweens[index];
  if (t.generation != generation || t.state != State::Alive) return nullptr;
  if (!TweenTargetsAlive(t)) {
    // Its object is gone: it (and any sequence holding it) stops silently.
    if (t.sequence != kNone) {
      MarkSequenceDead(sequences[t.sequence]);
    } else {
      MarkTweenDead(t);
    }
    return nullptr;
  }
  return &t;
}

TweenSystem::SequenceData* TweenSystem::LiveSequence(std::uint32_t index, std::uint32_t generation) {
  if (index >= sequences.size()) return nullptr;
  SequenceData& q = sequences[index];
  if (q.generation != generation || q.state != State::Alive) return nullptr;
  bool alive = !q.hasBound || (q.bound && !q.bound->IsDestroyed());
  for (const Entry& e : q.entries) {
    if (!alive) break;
    if (e.tween == kNone) continue;
    TweenData& t = tweens[e.tween];
    if (t.generation == e.tweenGeneration && t.state == State::Alive && !TweenTargetsAlive(t)) alive = false;
  }
  if (!alive) {
    MarkSequenceDead(q);
    return nullptr;
  }
  return &q;
}

void TweenSystem::MarkTweenDead(TweenData& t) {
  t.state = State::Dead;
  ++t.generation;
}

void TweenSystem::MarkSequenceDead(SequenceData& q) {
  q.state = State::Dead;
  ++q.generation;
  for (const Entry& e : q.entries) {
    if (e.tween == kNone) continue;
    TweenData& t = tweens[e.tween];
    if (t.generation == e.tweenGeneration && t.state == State::Alive) MarkTweenDead(t);
  }
}

// Released only from the top of a pass, never while one of the slot's callbacks could be running.
void TweenSystem::ReleaseTween(std::uint32_t index) {
  TweenData& t = tweens[index];
  const std::uint32_t generation = t.generation;
  t = TweenData{};
  t.generation = generation;
  tweenCallbacks[index] = TweenCallbacks{};
  freeTweens.push_back(index);
}

void TweenSystem::SetCallback(std::uint32_t index, std::uint32_t generation, TweenCallback TweenCallbacks::*which,
                              TweenCallback callback) {
  TweenData* t = LiveTween(index, generation);
  if (!t) return;
  t->hasCallbacks = true;
  tweenCallbacks[index].*which = std::move(callback);
}

void TweenSystem::ReleaseSequence(std::uint32_t index) {
  SequenceData& q = sequences[index];
  const std::uint32_t generation = q.generation;
  std::vector<Entry> entries = std::move(q.entries);  // keeps its capacity for the next one
  entries.clear();
  q = SequenceData{};
  q.generation = generation;
  q.entries = std::move(entries);
  freeSequences.push_back(index);
}

std::size_t TweenSystem::PlayingCount() const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < tweens.size(); ++i)
    count += tweens[i].state == State::Alive && tweens[i].sequence == kNone ? 1 : 0;
  for (std::size_t i = 0; i < sequences.size(); ++i) count += sequences[i].state == State::Alive ? 1 : 0;
  return count;
}

// ---- the pass ---------------------------------------------------------------------------------

void TweenSystem::OnAfterUpdate(World& stepped) {
  PLATFORM_ASSERT(&stepped == &world, "a TweenSystem serves the World it was made for");
  PLATFORM_ASSERT(!advancing, "the tween system was advanced from inside one of its own callbacks");
  advancing = true;
  ++passNumber;
  const GameClock& clock = world.Clock();
  const std::int64_t frame = clock.FrameCount;
  // This frame's times, read once (as the doubles they are added to).
  const double gameSeconds = clock.DeltaTime;
  const double unscaledSeconds = clock.UnscaledDeltaTime;

  // Index loops: callbacks may add tweens (the pool keeps references) and kill any of them.
  for (std::uint32_t i = 0; i < tweens.size(); ++i) {
    TweenData& t = tweens[i];
    if (t.state == State::Free) continue;
    if (t.state == State::Dead) {
      ReleaseTween(i);
      continue;
    }
    if (t.sequence != kNone || t.bornPass == passNumber) continue;
    if (!TweenTargetsAlive(t)) {  // its object is gone: it stops silently
      MarkTweenDead(t);
      continue;
    }
    const std::uint32_t generation = t.generation;
    // The frame it was made in does not count towards its time.
    if (t.bornFrame != frame) t.elapsedSeconds += t.unscaled ? unscaledSeconds : gameSeconds;
    PlayTween(i, generation, t.elapsedSeconds);
  }

  for (std::uint32_t i = 0; i < sequences.size(); ++i) {
    SequenceData& q = sequences[i];
    if (q.state == State::Free) continue;
    if (q.state == State::Dead) {
      ReleaseSequence(i);
      continue;
    }
    if (q.bornPass == passNumber) continue;
    const std::uint32_t generation = q.generation;
    if (!LiveSequence(i, generation)) continue;
    if (q.bornFrame != frame) q.elapsedSeconds += q.unscaled ? unscaledSeconds : gameSeconds;
    if (q.elapsedSeconds + kTimeEpsilon < q.delaySeconds) continue;
    PlaySequence(i, generation, q.elapsedSeconds - q.delaySeconds, false);
  }
  advancing = false;
}

// ---- tweens -----------------------------------------------------------------------------------
// The steps below that every playing tween takes every frame are inline, so a pass compiles to
// one loop.

inline TweenSystem::Progress TweenSystem::ProgressAt(const TweenData& t, double playedSeconds) {
  const bool endless = t.loops == kEndlessLoops;
  auto forwardIn = [&t](std::int64_t loop) { return t.loopType == LoopType::Restart || (loop & 1) == 0; };
  const double d = t.durationSeconds;
  if (d <= 0.0) return {forwardIn(endless ? 0 : t.loops - 1) ? 1.0 : 0.0, true};
  if (!endless && playedSeconds + kTimeEpsilon >= t.loops * d) return {forwardIn(t.loops - 1) ? 1.0 : 0.0, true};
  // One division, and the loop count by truncation (x >= 0, so it is the floor): x - loop is exact
  // and in [0, 1), so the fraction of the loop in progress loses nothing. From 2^63 up (or at
  // infinity) there is no loop count to tell the direction by: the start of a loop will do.
  const double x = playedSeconds / d;
  if (!(x < 9223372036854775808.0)) return {forwardIn(0) ? 0.0 : 1.0, false};
  const auto loop = static_cast<std::int64_t>(x);
  const double u = x - static_cast<double>(loop);
  return {forwardIn(loop) ? u : 1.0 - u, false};
}

void TweenSystem::TakeStartValue(std::uint32_t index) {
  TweenData& t = tweens[index];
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

inline void TweenSystem::WriteValue(std::uint32_t index, float eased) {
  TweenData& t = tweens[index];
  if (t.kind == Kind::Custom) {
    // All four, whatever valueCount says: a fixed count compiles to a few vector instructions,
    // and the unused ones mix zeros.
    float v[4];
    for (int k = 0; k < 4; ++k) v[k] = Mix(t.from[k], t.to[k], eased);
    tweenCallbacks[index].access(v, true);
    return;
  }
  SceneObject* target = t.target;  // alive: checked just before, with no callback since
  if (!target) return;
  // Mixed straight into the field, component by component, except for a world position under a
  // parent, which goes through the parent's transform.
  Vec3* field = t.kind == Kind::LocalScale ? &target->LocalScale : &target->LocalPosition;
  if (t.kind == Kind::WorldPosition && target->Parent()) {
    target->SetWorldPosition(Vec3(Mix(t.from[0], t.to[0], eased), Mix(t.from[1], t.to[1], eased),
                                  Mix(t.from[2], t.to[2], eased)));
    return;
  }
  field->x = Mix(t.from[0], t.to[0], eased);
  field->y = Mix(t.from[1], t.to[1], eased);
  field->z = Mix(t.from[2], t.to[2], eased);
}

bool TweenSystem::StartTween(std::uint32_t index, std::uint32_t generation) {
  TweenData& t = tweens[index];
  t.started = true;
  if (!t.fromTaken) TakeStartValue(index);
  if (!t.hasCallbacks && t.kind != Kind::Custom) return true;  // no code of ours ran: still alive
  Run(tweenCallbacks[index].onStart);
  return LiveTween(index, generation) != nullptr;
}

inline bool TweenSystem::PlayTween(std::uint32_t index, std::uint32_t generation, double elapsedSeconds) {
  TweenData& t = tweens[index];
  if (elapsedSeconds + kTimeEpsilon < t.delaySeconds) return false;
  if (!t.started && !StartTween(index, generation)) return false;
  t.playedSeconds = std::max(0.0, elapsedSeconds - t.delaySeconds);
  const Progress progress = ProgressAt(t, t.playedSeconds);
  return ApplyTween(index, generation, progress.position, progress.finished);
}

inline bool TweenSystem::ApplyTween(std::uint32_t index, std::uint32_t generation, double position, bool finished) {
  TweenData& t = tweens[index];
  WriteValue(index, EaseValue(t.ease, static_cast<float>(position)));
  // Its liveness was checked just before; only a value setter or a callback can change that.
  if (t.hasCallbacks || t.kind == Kind::Custom) {
    Run(tweenCallbacks[index].onUpdate);
    if (!LiveTween(index, generation)) return false;
  }
  if (finished) {
    // Inside a sequence it stays alive: a later loop of the sequence plays it again.
    if (t.sequence == kNone) MarkTweenDead(t);
    Run(tweenCallbacks[index].onComplete);
  }
  return finished;
}

void TweenSystem::KillTween(std::uint32_t index, std::uint32_t generation, bool complete) {
  TweenData* t = LiveTween(index, generation);
  if (!t) return;
  if (!complete) {
    MarkTweenDead(*t);
    return;
  }
  if (!t->started && !StartTween(index, generation)) return;
  double position = ProgressAt(*t, std::numeric_limits<double>::infinity()).position;
  if (t->loops == kEndlessLoops && t->durationSeconds > 0.0f) {
    const auto loop = static_cast<std::int64_t>(std::floor(t->playedSeconds / t->durationSeconds));
    position = t->loopType == LoopType::Restart || (loop & 1) == 0 ? 1.0 : 0.0;
  }
  WriteValue(index, EaseValue(t->ease, static_cast<float>(position)));
  Run(tweenCallbacks[index].onUpdate);
  if (!LiveTween(index, generation)) return;
  MarkTweenDead(*t);
  Run(tweenCallbacks[index].onComplete);
}

// ---- sequences --------------------------------------------------------------------------------

void TweenSystem::PlaySequence(std::uint32_t index, std::uint32_t generation, double playedSeconds, bool finish) {
  SequenceData& q = sequences[index];
  if (!q.started) {
    q.started = true;
    Run(q.onStart);
    if (!LiveSequence(index, generation)) return;
  }
  const double d = q.durationSeconds;
  const bool endless = q.loops == kEndlessLoops;
  bool completed = false;
  for (int pass = 0; pass < kMaxLoopsPerPass; ++pass) {
    const double loopStart = static_cast<double>(q.loop) * d;
    const double loopEnd = loopStart + d;
    const bool loopDone = playedSeconds + kTimeEpsilon >= loopEnd;
    const double local = loopDone ? d : Clamp(playedSeconds - loopStart, 0.0, d);
    const bool forward = q.loopType == LoopType::Restart || q.loop % 2 == 0;
    if (!PlayLoop(index, generation, forward ? local : d - local, forward)) return;
    if (!loopDone) break;
    if ((!endless && q.loop + 1 >= q.loops) || (finish && playedSeconds <= loopEnd + kTimeEpsilon)) {
      completed = true;
      break;
    }
    ++q.loop;
    for (Entry& e : q.entries) {
      e.done = false;
      if (e.tween != kNone && tweens[e.tween].generation == e.tweenGeneration) tweens[e.tween].started = false;
    }
    if (d <= 0.0) break;  // an empty timeline loops once a frame
  }
  Run(q.onUpdate);
  if (!LiveSequence(index, generation) || !completed) return;
  MarkSequenceDead(q);
  Run(q.onComplete);
}

bool TweenSystem::PlayLoop(std::uint32_t index, std::uint32_t generation, double position, bool forward) {
  // The entries do not change once the sequence plays, so references into them hold.
  std::vector<Entry>& entries = sequences[index].entries;
  const std::size_t count = entries.size();
  for (std::size_t k = 0; k < count; ++k) {
    Entry& e = entries[forward ? k : count - 1 - k];
    if (e.done) continue;
    if (forward) {
      if (position + kTimeEpsilon < e.atSeconds) break;  // by start time: none later is due either
      if (e.tween == kNone) {
        e.done = true;
        Run(e.callback);
      } else if (!LiveTween(e.tween, e.tweenGeneration)) {
        e.done = true;  // killed on its own: the sequence plays on without it
      } else if (PlayTween(e.tween, e.tweenGeneration, position - e.atSeconds)) {
        e.done = true;
      }
    } else {
      // Backwards: values run back, the sequence's callbacks run as they are passed.
      if (position > e.endSeconds + kTimeEpsilon) continue;
      const bool passed = position <= e.atSeconds + kTimeEpsilon;
      if (e.tween == kNone) {
        if (passed) {
          e.done = true;
          Run(e.callback);
        }
      } else if (TweenData* t = LiveTween(e.tween, e.tweenGeneration)) {
        if (!t->fromTaken) TakeStartValue(e.tween);
        t->playedSeconds = std::max(0.0, position - e.atSeconds - t->delaySeconds);
        WriteValue(e.tween, EaseValue(t->ease, static_cast<float>(ProgressAt(*t, t->playedSeconds).position)));
        e.done = passed;
      } else {
        e.done = true;
      }
    }
    if (!LiveSequence(index, generation)) return false;
  }
  return true;
}

void TweenSystem::KillSequence(std::uint32_t index, std::uint32_t generation, bool complete) {
  SequenceData* q = LiveSequence(index, generation);
  if (!q) return;
  if (!complete) {
    MarkSequenceDead(*q);
    return;
  }
  const double d = q->durationSeconds;
  const double end = q->loops == kEndlessLoops ? static_cast<double>(q->loop + 1) * d : q->loops * d;
  PlaySequence(index, generation, end, true);
}

void TweenSystem::KillAll(bool complete) {
  const std::uint64_t before = nextSerial;  // what the callbacks make lives on
  for (std::uint32_t i = 0; i < tweens.size(); ++i) {
    const TweenData& t = tweens[i];
    if (t.state == State::Alive && t.sequence == kNone && t.serial < before) KillTween(i, t.generation, complete);
  }
  for (std::uint32_t i = 0; i < sequences.size(); ++i) {
    const SequenceData& q = sequences[i];
    if (q.state == State::Alive && q.serial < before) KillSequence(i, q.generation, complete);
  }
}

}  // namespace platform
