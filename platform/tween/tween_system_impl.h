// Private to the tween module (its .cpp files only): the storage behind TweenSystem and the
// handles, and the steps of a pass. The contract is in tween_system.h.
//
// tween_system.cpp holds creation, liveness and the tweens' part of a pass; tween_sequence.cpp
// the sequences'. The steps every playing tween takes every frame are defined here, inline, so a
// pass compiles to one loop in either file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence_handle.h"
#include "platform/tween/stable_pool.h"
#include "platform/tween/tween_handle.h"

namespace platform {

class World;

namespace tween_detail {

// Frame times are floats: sums that should reach a duration can fall short of it by rounding.
inline constexpr double kTimeEpsilon = 1e-6;

// Runs a stored callback. While it runs it may replace itself, or kill its tween: it is moved out
// first so neither destroys the function that is executing, and so it is never re-entered.
inline void Run(TweenCallback& stored) {
  if (!stored) return;
  TweenCallback running = std::move(stored);
  stored = nullptr;
  running();
  if (!stored) stored = std::move(running);
}

inline float Mix(float from, float to, float eased) {
  // Exact at both ends (0 gives `from`, 1 gives `to`), unlike from + (to - from) * eased.
  return (1.0f - eased) * from + eased * to;
}

}  // namespace tween_detail

class TweenSystemImpl {
 public:
  explicit TweenSystemImpl(World& world_);

  enum class State : std::uint8_t { Free, Alive, Dead };
  enum class Kind : std::uint8_t { WorldPosition, LocalPosition, LocalScale, Custom };
  static constexpr std::uint32_t kNone = 0xffffffffu;

  // Reads (write == false) or writes the values of a colour or float tween.
  using Access = std::function<void(float* values, bool write)>;

  // What a pass reads for every tween, kept small and together; the user code a tween may run
  // lives beside it in TweenCallbacks (same index), reached only when there is some.
  struct TweenData {  // 128 bytes: two cache lines
    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Custom;  // Custom: values go through TweenCallbacks::access
    bool unscaled = false;
    bool started = false;       // in this run (a sequence's loop starts it again)
    bool fromTaken = false;     // once, at the first start
    bool hasTarget = false;
    bool hasBound = false;
    // Playing it may run code of the game's: OnStart, OnUpdate or OnComplete was set (perhaps to
    // nothing), or its values go through a getter and setter (Custom).
    bool runsCode = false;
    // Made, and not yet advanced in a frame after the one it was made in: only while this is set
    // do bornFrame and bornPass need reading.
    bool fresh = false;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    std::uint32_t sequence = kNone;
    float durationSeconds = 0.0f;
    float delaySeconds = 0.0f;
    double elapsedSeconds = 0.0;  // since creation, delay included (outside sequences)
    double playedSeconds = 0.0;   // after the delay, as last applied
    std::int64_t bornFrame = 0;
    std::uint64_t bornPass = 0;
    std::uint64_t serial = 0;
    float from[4] = {};
    float to[4] = {};
    // Null once the object is destroyed (see ForgetDestroyed); hasTarget / hasBound tell that
    // there was one, so the tween dies when it notices.
    SceneObject* target = nullptr;
    const SceneObject* bound = nullptr;
  };

  struct TweenCallbacks {
    Access access;
    TweenCallback onStart, onUpdate, onComplete;
  };

  struct Entry {
    double atSeconds = 0.0;
    double endSeconds = 0.0;
    std::uint32_t tween = kNone;  // or a callback
    std::uint32_t tweenGeneration = 0;
    bool done = false;  // in this loop
    TweenCallback callback;
  };

  struct SequenceData {
    std::uint32_t generation = 1;
    State state = State::Free;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;
    bool hasBound = false;
    int loops = 1;
    std::int64_t loop = 0;  // loop in progress
    float delaySeconds = 0.0f;
    double durationSeconds = 0.0;
    double elapsedSeconds = 0.0;
    std::int64_t bornFrame = 0;
    std::uint64_t bornPass = 0;
    std::uint64_t serial = 0;
    const SceneObject* bound = nullptr;  // as for tweens
    std::vector<Entry> entries;          // by start time
    TweenCallback onStart, onUpdate, onComplete;
  };

  struct Progress {
    double position;  // 0..1 along the curve, before easing
    bool finished;
  };

  // ---- the public operations (TweenSystem forwards here) -------------------------------------
  TweenHandle NewTween(Kind kind, SceneObject* target, float durationSeconds);
  TweenHandle MoveTo(SceneObject& target, Vec3 to, float durationSeconds, Kind kind);
  TweenHandle ColorTo(SceneObject* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float durationSeconds);
  TweenHandle FloatTo(SceneObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
                      float durationSeconds);
  TweenHandle FloatFromTo(SceneObject* owner, float from, float to, float durationSeconds,
                          std::function<void(float)> set);
  SequenceHandle NewSequence();
  void KillAll(bool complete);
  std::size_t PlayingCount() const;
  void Advance();
  void ForgetDestroyed();

  // ---- for the handles -----------------------------------------------------------------------
  TweenData* LiveTween(std::uint32_t index, std::uint32_t generation);
  SequenceData* LiveSequence(std::uint32_t index, std::uint32_t generation);
  void KillTween(std::uint32_t index, std::uint32_t generation, bool complete);
  void KillSequence(std::uint32_t index, std::uint32_t generation, bool complete);
  void AddToSequence(std::uint32_t index, std::uint32_t generation, double atSeconds, TweenHandle tween);
  void AddCallbackToSequence(std::uint32_t index, std::uint32_t generation, double atSeconds,
                             TweenCallback callback);
  void SetCallback(std::uint32_t index, std::uint32_t generation, TweenCallback TweenCallbacks::*which,
                   TweenCallback callback);
  // The pointer a tween keeps to an object: null for one that is destroyed already (and then the
  // next pass checks every tween's objects, see destroysChecked).
  SceneObject* Keep(SceneObject& object) {
    if (!object.IsDestroyed()) return &object;
    keptDestroyed = true;
    return nullptr;
  }
  const SceneObject* Keep(const SceneObject& object) {
    if (!object.IsDestroyed()) return &object;
    keptDestroyed = true;
    return nullptr;
  }

  World& GetWorld() const { return world; }

 private:
  // Tweens.
  static bool TweenTargetsAlive(const TweenData& tween) {
    // A destroyed object stays readable until ForgetDestroyed has dropped the pointers to it.
    return (!tween.hasTarget || (tween.target && !tween.target->IsDestroyed())) &&
           (!tween.hasBound || (tween.bound && !tween.bound->IsDestroyed()));
  }
  // `t` is tweens[index], passed along so that a pass indexes the pool once per tween.
  bool PlayTween(TweenData& t, std::uint32_t index, std::uint32_t generation, double elapsedSeconds);
  bool StartTween(std::uint32_t index, std::uint32_t generation);
  bool ApplyTween(TweenData& t, std::uint32_t index, std::uint32_t generation, double position, bool finished);
  static Progress ProgressAt(const TweenData& tween, double playedSeconds);
  void TakeStartValue(std::uint32_t index);
  void WriteValue(TweenData& t, std::uint32_t index, float eased);
  void MarkTweenDead(TweenData& tween);
  void ReleaseTween(std::uint32_t index);
  void AdvanceTweens(double gameSeconds, double unscaledSeconds);

  // Sequences (tween_sequence.cpp).
  void AdvanceSequences(double gameSeconds, double unscaledSeconds);
  void PlaySequence(std::uint32_t index, std::uint32_t generation, double playedSeconds, bool finish);
  bool PlayLoop(std::uint32_t index, std::uint32_t generation, double position, bool forward);
  void MarkSequenceDead(SequenceData& sequence);
  void ReleaseSequence(std::uint32_t index);

  World& world;
  // Stable pools: callbacks may add tweens while one is being played, and references must hold.
  StablePool<TweenData> tweens;
  StablePool<TweenCallbacks> tweenCallbacks;  // by the same index
  std::vector<std::uint32_t> freeTweens;
  StablePool<SequenceData> sequences;
  std::vector<std::uint32_t> freeSequences;
  std::uint64_t passNumber = 0;
  std::uint64_t nextSerial = 1;
  bool advancing = false;
  // The world's DestroyCount() when a pass last found every playing tween's objects alive. While
  // the count stays there (no object destroyed since) and no tween was given a destroyed object
  // (keptDestroyed), a pass need not read the objects' flags: one look at the count does.
  std::uint64_t destroysChecked = 0;
  bool keptDestroyed = false;
};

// A pass reads every playing tween's data each frame: keep it to two cache lines.
static_assert(sizeof(TweenSystemImpl::TweenData) <= 128, "TweenData grew past two cache lines");

// ---- the steps of a pass ------------------------------------------------------------------------

inline TweenSystemImpl::Progress TweenSystemImpl::ProgressAt(const TweenData& t, double playedSeconds) {
  const bool endless = t.loops == kEndlessLoops;
  auto forwardIn = [&t](std::int64_t loop) { return t.loopType == LoopType::Restart || (loop & 1) == 0; };
  const double d = t.durationSeconds;
  if (d <= 0.0) return {forwardIn(endless ? 0 : t.loops - 1) ? 1.0 : 0.0, true};
  if (!endless && playedSeconds + tween_detail::kTimeEpsilon >= t.loops * d)
    return {forwardIn(t.loops - 1) ? 1.0 : 0.0, true};
  // One division, and the loop count by truncation (x >= 0, so it is the floor): x - loop is exact
  // and in [0, 1), so the fraction of the loop in progress loses nothing. From 2^63 up (or at
  // infinity) there is no loop count to tell the direction by: the start of a loop will do.
  const double x = playedSeconds / d;
  if (!(x < 9223372036854775808.0)) return {forwardIn(0) ? 0.0 : 1.0, false};
  const auto loop = static_cast<std::int64_t>(x);
  const double u = x - static_cast<double>(loop);
  return {forwardIn(loop) ? u : 1.0 - u, false};
}

inline void TweenSystemImpl::WriteValue(TweenData& t, std::uint32_t index, float eased) {
  using tween_detail::Mix;
  if (t.kind == Kind::Custom) {
    // All four, whatever the setter takes: a fixed count compiles to a few vector instructions,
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

inline bool TweenSystemImpl::PlayTween(TweenData& t, std::uint32_t index, std::uint32_t generation,
                                       double elapsedSeconds) {
  if (elapsedSeconds + tween_detail::kTimeEpsilon < t.delaySeconds) return false;
  if (!t.started && !StartTween(index, generation)) return false;
  t.playedSeconds = std::max(0.0, elapsedSeconds - t.delaySeconds);
  const Progress progress = ProgressAt(t, t.playedSeconds);
  return ApplyTween(t, index, generation, progress.position, progress.finished);
}

inline bool TweenSystemImpl::ApplyTween(TweenData& t, std::uint32_t index, std::uint32_t generation,
                                        double position, bool finished) {
  WriteValue(t, index, EaseValue(t.ease, static_cast<float>(position)));
  // Its liveness was checked just before; only a value setter or a callback can change that.
  if (t.runsCode) {
    tween_detail::Run(tweenCallbacks[index].onUpdate);
    if (!LiveTween(index, generation)) return false;
  }
  if (finished) {
    // Inside a sequence it stays alive: a later loop of the sequence plays it again.
    if (t.sequence == kNone) MarkTweenDead(t);
    tween_detail::Run(tweenCallbacks[index].onComplete);
  }
  return finished;
}

}  // namespace platform
