// Plays an animation controller on its object's SpriteRenderer (one layer). Runs in the
// component update on game time (or unscaled time with UnscaledTime), so it is deterministic on
// the stepped clock and stops with the pause.
//
// Each update: the current state's frames advance by DeltaTime * Speed * FrameRate (a state
// entered this frame does not advance until the next one); when the frames end, a looping state
// wraps and a non-looping one holds its last frame, and the state's OnEnd operation is called;
// then the transition table is checked and at most one transition is taken, showing the new
// state's first frame at once. A directional state (animation_controller.h) then picks the
// frames of the way its two float parameters point, keeping the frame index.
//
// Fields: Controller (path of the controller file), Speed (playback speed, default 1; below 0
// counts as 0), UnscaledTime (default false). Operations for buttons and bindings: Play(state),
// SetTrigger(name).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/animation_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class SpriteRenderer;

class Animator : public Component {
  PLATFORM_COMPONENT(Animator)
 public:
  const AnimationController* Controller = nullptr;
  float Speed = 1.0f;
  bool UnscaledTime = false;

  static void Describe(FieldList<Animator>& f) {
    f.Field("Controller", &Animator::Controller)
        .Field("Speed", &Animator::Speed)
        .Field("UnscaledTime", &Animator::UnscaledTime)
        .Operation("Play", &Animator::Play)
        .Operation("SetTrigger", &Animator::SetTrigger);
  }

  void OnCreate() override;
  void OnUpdate() override;

  // Switches to the state now (its first frame shows at once). Asking for the state already
  // playing leaves it running; an unknown name is logged and ignored.
  void Play(const std::string& stateName);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Stays set until a transition uses it (or ResetTrigger).
  void SetTrigger(const std::string& name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Replaces the controller and starts its first state (parameters back to their defaults).
  void SetController(const AnimationController* controller);

  // The state playing ("" without a controller), its frame index, and whether a non-looping state
  // has reached its end (for a looping one: completed at least one cycle).
  const std::string& CurrentState() const;
  int FrameIndex() const { return frame; }
  bool StateFinished() const { return cycles > 0; }
  // For a directional state, the entry of its Directions shown; 0 otherwise.
  int DirectionIndex() const { return direction; }

 private:
  struct EndCall {
    Component* target = nullptr;
    std::function<void(void*, const Json&)> invoke;
  };
  void Reset();
  void Enter(int stateIndex);
  void ShowFrame();
  // Calls the state's OnEnd; false when the call switched the state (the update stops there).
  bool CallEnd();
  void ResolveEndCalls();
  void TakeTransition();
  // Re-reads a directional state's parameters; true when the way it faces changed.
  bool UpdateDirection();

  int state = -1;
  int frame = 0;
  int direction = 0;
  Vec2 facing;  // the last non-zero direction parameters, kept while they read (0, 0)
  double phaseFrames = 0.0;  // frames played in this state (fractional), within the current cycle
  int cycles = 0;            // times the frames have ended in this state
  std::int64_t enteredOnFrame = -1;
  std::uint64_t entries = 0;  // counts Enter calls, to notice a switch made from inside a callback
  std::vector<float> floats;
  std::vector<bool> triggers;
  std::vector<EndCall> endCalls;  // per state
  const AnimationController* prepared = nullptr;  // the controller the vectors above were made for
  SpriteRenderer* target = nullptr;
};

}  // namespace platform
