// Owns and advances every tween and sequence of a World. Found with world.GetSystem<TweenSystem>()
// or made on first use by Tweens::Of(world) (tweens.h). It must be added to the World it serves
// (Tweens::Of does that): the world's OnObjectsDestroyed is how it learns which objects go.
//
// When: the system advances in OnAfterUpdate, after the components' OnUpdate and the timed
// routines, so values written here are what the frame shows. Time: game time (stops at time
// scale 0) unless a tween or sequence asks for unscaled time.
//
// Timing on the stepped clock: a tween made in frame F (in a component's hook, or between frames
// F and F+1) counts the time of the frames after F. It starts (takes its start value, runs
// OnStart) in the first pass at which its delay is over — for no delay, the pass of frame F
// itself — and applies ease((elapsed - delay) / duration) in every pass after that; it reaches
// its end value exactly, and completes, in the first frame where elapsed >= delay + duration
// (within a microsecond, so float frame times that add up to it count). Zero duration: it
// completes as it starts.
//
// Callbacks run inside the pass and may make, configure and kill tweens and sequences,
// themselves included, and destroy objects:
//   - a tween or sequence made during the pass is first advanced in the next frame's pass (it
//     counts time from this frame, as above);
//   - one killed during the pass stops at once: no later callback of it runs, and if it had not
//     yet been visited in this pass it is not advanced;
//   - a callback is not re-entered: a callback that completes its own tween (Kill(true)) does not
//     see itself called again.
// A tween or sequence whose target (or bound) object is destroyed stops silently at once, without
// callbacks, and never touches the object again. Colour and float tweens touch only what their
// getter and setter capture: give them the object that owns those (the sprite's or image's object).
//
// Storage is pooled: once tweens are running, a frame allocates nothing. Making a tween stores its
// callbacks (std::function may allocate then). Use it from the thread that steps the world.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/world_system.h"
#include "platform/tween/sequence_handle.h"
#include "platform/tween/stable_pool.h"
#include "platform/tween/tween_handle.h"

namespace platform {

class SceneObject;
class World;

class TweenSystem : public WorldSystem {
 public:
  explicit TweenSystem(World& world);
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  ~TweenSystem() override;

  // Before other systems' OnAfterUpdate, so drawing sees this frame's values.
  int Order() const override { return -100; }
  void OnAfterUpdate(World& world) override;
  // Tweens keep plain pointers to their objects, checked for IsDestroyed() as they play; here,
  // before the objects are freed, the pointers to them are dropped.
  void OnObjectsDestroyed(const std::vector<SceneObject*>& objects) override;

  // World position of target to `to`.
  TweenHandle MoveTo(SceneObject& target, Vec3 to, float durationSeconds);
  // Local position (relative to the parent) of target to `to`.
  TweenHandle MoveLocalTo(SceneObject& target, Vec3 to, float durationSeconds);
  // Local scale of target to `to`; the float form scales all three axes to the same value.
  TweenHandle ScaleTo(SceneObject& target, Vec3 to, float durationSeconds);
  TweenHandle ScaleTo(SceneObject& target, float to, float durationSeconds);
  // Any colour through a getter and setter (a sprite's or UI image's tint). owner may be null; the
  // tween dies with it otherwise.
  TweenHandle ColorTo(SceneObject* owner, std::function<Color()> get, std::function<void(Color)> set,
                      Color to, float durationSeconds);
  // Any float through a getter and setter; FloatFromTo starts from a given value instead.
  TweenHandle FloatTo(SceneObject* owner, std::function<float()> get, std::function<void(float)> set,
                      float to, float durationSeconds);
  TweenHandle FloatFromTo(SceneObject* owner, float from, float to, float durationSeconds,
                          std::function<void(float)> set);

  SequenceHandle NewSequence();

  // Kills every tween and sequence there is now (see TweenHandle::Kill for `complete`); ones that
  // the completion callbacks make live on.
  void KillAll(bool complete = false);

  // Tweens outside sequences plus sequences that still play (dead targets not yet noticed count).
  std::size_t PlayingCount() const;

 private:
  friend class TweenHandle;
  friend class SequenceHandle;

  enum class State : std::uint8_t { Free, Alive, Dead };
  enum class Kind : std::uint8_t { WorldPosition, LocalPosition, LocalScale, Custom };
  static constexpr std::uint32_t kNone = 0xffffffffu;

  // Reads (write == false) or writes the values of a colour or float tween.
  using Access = std::function<void(float* values, bool write)>;

  // What a pass reads for every tween, kept small and together; the user code a tween may run
  // lives beside it in TweenCallbacks (same index), reached only when there is some.
  struct TweenData {
    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Custom;  // Custom: values go through TweenCallbacks::access
    bool unscaled = false;
    bool started = false;       // in this run (a sequence's loop starts it again)
    bool fromTaken = false;     // once, at the first start
    bool hasTarget = false;
    bool hasBound = false;
    bool hasCallbacks = false;  // OnStart, OnUpdate or OnComplete was set (perhaps to nothing)
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int valueCount = 3;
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
    // Null once the object is destroyed (see OnObjectsDestroyed); hasTarget / hasBound tell
    // that there was one, so the tween dies when it notices.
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
    std::vector<Entry> entries;  // by start time
    TweenCallback onStart, onUpdate, onComplete;
  };

  struct Progress {
    double position;  // 0..1 along the curve, before easing
    bool finished;
  };

  // Handle API.
  TweenData* LiveTween(std::uint32_t index, std::uint32_t generation);
  SequenceData* LiveSequence(std::uint32_t index, std::uint32_t generation);
  void KillTween(std::uint32_t index, std::uint32_t generation, bool complete);
  void KillSequence(std::uint32_t index, std::uint32_t generation, bool complete);
  void AddToSequence(std::uint32_t index, std::uint32_t generation, double atSeconds, TweenHandle tween);
  void AddCallbackToSequence(std::uint32_t index, std::uint32_t generation, double atSeconds,
                             TweenCallback callback);

  // Tweens.
  TweenHandle NewTween(Kind kind, SceneObject* target, float durationSeconds);
  // The pointer a tween keeps to an object: null for one that is destroyed already.
  static SceneObject* Keep(SceneObject& object);
  static const SceneObject* Keep(const SceneObject& object);
  static bool TweenTargetsAlive(const TweenData& tween);
  bool PlayTween(std::uint32_t index, std::uint32_t generation, double elapsedSeconds);
  bool StartTween(std::uint32_t index, std::uint32_t generation);
  bool ApplyTween(std::uint32_t index, std::uint32_t generation, double position, bool finished);
  void SetCallback(std::uint32_t index, std::uint32_t generation, TweenCallback TweenCallbacks::*which,
                   TweenCallback callback);
  static Progress ProgressAt(const TweenData& tween, double playedSeconds);
  void TakeStartValue(std::uint32_t index);
  void WriteValue(std::uint32_t index, float eased);
  void MarkTweenDead(TweenData& tween);
  void ReleaseTween(std::uint32_t index);

  // Sequences.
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
};

}  // namespace platform
