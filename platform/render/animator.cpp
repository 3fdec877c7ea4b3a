/*
 * Keeps a fractional frame position for the current state and turns it into a picture on the
 * sibling SpriteRenderer. Enter starts a state by zeroing that position, stamping the clock frame
 * and bumping a counter; OnUpdate and CallEnd read these to notice a switch. OnUpdate settles the
 * direction, advances the frames, calls the end operation and then looks for a transition. The
 * vectors fit the controller in `prepared`: when Controller differs, setters and OnUpdate rebuild
 * through Reset, while lookups answer as if nothing were set.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/world.h"

namespace platform {
namespace {
// Absorbs float rounding so a frame boundary reached exactly by summed steps counts as reached.
constexpr double kFrameEpsilon = 1e-6;
// A huge step (a debugger pause) must not loop for ever through tiny cycles.
constexpr int kMaxCyclesPerUpdate = 64;
const std::string kNoState;
}  // namespace

// A Play or SetFloat made before creation has already run Reset, and resetting again would throw
// its effect away.
void Animator::OnCreate() {
  if (prepared != Controller) Reset();
}

void Animator::Reset() {
  prepared = Controller;
  state = -1;
  frame = 0;
  direction = 0;
  facing = {};
  floats.clear();
  triggers.clear();
  endCalls.clear();
  if (!Controller) return;
  floats = Controller->FloatDefaults;
  triggers.assign(Controller->TriggerNames.size(), false);
  endCalls.assign(Controller->States.size(), EndCall{});
  // Comes last because Enter reads floats through UpdateDirection. The controller needs at least
  // one state, since Enter indexes States[0].
  Enter(0);
}

void Animator::SetController(const AnimationController* controller) {
  Controller = controller;
  Reset();
}

const std::string& Animator::CurrentState() const {
  return Controller && state >= 0 && prepared == Controller ? Controller->States[static_cast<std::size_t>(state)].Name
                                                            : kNoState;
}

void Animator::Enter(int stateIndex) {
  state = stateIndex;
  frame = 0;
  phaseFrames = 0.0;
  cycles = 0;
  enteredOnFrame = Clock().FrameCount;
  ++entries;
  UpdateDirection();
  ShowFrame();
}

bool Animator::UpdateDirection() {
  const AnimationState& s = Controller->States[static_cast<std::size_t>(state)];
  if (!s.IsDirectional()) {
    direction = 0;
    return false;
  }
  const Vec2 now{floats[static_cast<std::size_t>(s.DirectionX)], floats[static_cast<std::size_t>(s.DirectionY)]};
  // Enter leaves facing alone, so a walk state at (1, 0) followed by an idle state reading (0, 0)
  // still faces (1, 0).
  if (now.x != 0.0f || now.y != 0.0f) facing = now;
  const int chosen = s.DirectionFor(facing);
  if (chosen == direction) return false;
  direction = chosen;
  return true;
}

void Animator::ShowFrame() {
  if (!target) target = GetSibling<SpriteRenderer>();
  if (!target || state < 0) return;
  const AnimationState& s = Controller->States[static_cast<std::size_t>(state)];
  const auto& frames = s.IsDirectional() ? s.Directions[static_cast<std::size_t>(direction)].Frames : s.Frames;
  // The frame list must not be empty, or the clamp's upper bound would be -1, below its lower one.
  target->Sprite = frames[static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(frames.size()) - 1))];
}

void Animator::Play(const std::string& stateName) {
  if (prepared != Controller) Reset();
  if (!Controller) {
    Log::Error("Animator on \"" + Object().Path() + "\": Play(\"" + stateName + "\") without a controller");
    return;
  }
  const int index = Controller->FindState(stateName);
  if (index < 0) {
    Log::Error(Controller->Path + ": no state \"" + stateName + "\" (Play on \"" + Object().Path() + "\")");
    return;
  }
  if (index != state) Enter(index);
}

void Animator::SetFloat(std::string_view name, float value) {
  // Resetting first keeps the value: written into the old controller's vectors, it would be lost
  // at the next reset.
  if (prepared != Controller) Reset();
  const int index = Controller ? Controller->FindFloat(name) : -1;
  if (index < 0) {
    Log::Error((Controller ? Controller->Path : std::string("Animator")) + ": no float parameter \"" +
               std::string(name) + "\"");
    return;
  }
  floats[static_cast<std::size_t>(index)] = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int index = Controller && prepared == Controller ? Controller->FindFloat(name) : -1;
  return index < 0 ? 0.0f : floats[static_cast<std::size_t>(index)];
}

void Animator::SetTrigger(const std::string& name) {
  if (prepared != Controller) Reset();
  const int index = Controller ? Controller->FindTrigger(name) : -1;
  if (index < 0) {
    Log::Error((Controller ? Controller->Path : std::string("Animator")) + ": no trigger \"" + name + "\"");
    return;
  }
  triggers[static_cast<std::size_t>(index)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int index = Controller && prepared == Controller ? Controller->FindTrigger(name) : -1;
  if (index >= 0) triggers[static_cast<std::size_t>(index)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int index = Controller && prepared == Controller ? Controller->FindTrigger(name) : -1;
  return index >= 0 && triggers[static_cast<std::size_t>(index)];
}

void Animator::OnUpdate() {
  if (prepared != Controller) Reset();
  if (!Controller || state < 0) return;

  if (UpdateDirection()) ShowFrame();
  // A state entered earlier in this clock frame, say by Play, keeps its first frame for now;
  // transitions are still checked below.
  if (enteredOnFrame != Clock().FrameCount) {
    const AnimationState& s = Controller->States[static_cast<std::size_t>(state)];
    const int count = static_cast<int>(s.Frames.size());
    const bool finished = !s.Loop && cycles > 0;
    if (!finished) {
      const double dt = UnscaledTime ? Clock().UnscaledDeltaTime : Clock().DeltaTime;
      phaseFrames += dt * std::max(Speed, 0.0f) * s.FrameRate;
      int ended = 0;
      while (phaseFrames + kFrameEpsilon >= count) {
        ++cycles;
        if (!s.Loop) {
          phaseFrames = count;
          frame = count - 1;
          ShowFrame();
          // False means the operation switched the state, so s and count describe a state no
          // longer playing.
          if (!CallEnd()) return;
          break;
        }
        // With 4 frames and a position of 9.5, two passes leave 5.5 and then 1.5, with two end
        // calls. The max covers an end reached through the epsilon, where the difference falls
        // just below zero.
        phaseFrames = std::max(0.0, phaseFrames - count);
        // From the 64th cycle on, the whole cycles left over are dropped without end calls.
        if (++ended >= kMaxCyclesPerUpdate) phaseFrames = std::fmod(phaseFrames, count);
        if (!CallEnd()) return;
      }
      if (s.Loop || cycles == 0) {
        const int next = std::min(static_cast<int>(std::floor(phaseFrames + kFrameEpsilon)), count - 1);
        if (next != frame) {
          frame = next;
          ShowFrame();
        }
      }
    }
  }
  TakeTransition();
}

void Animator::TakeTransition() {
  for (const auto& t : Controller->Transitions) {
    // Excluding the target keeps an Any transition whose conditions stay true from restarting its
    // state over and over.
    if (t.From == AnimationTransition::AnyState ? t.To == state : t.From != state) continue;
    if (t.Trigger >= 0 && !triggers[static_cast<std::size_t>(t.Trigger)]) continue;
    if (t.Float >= 0) {
      const float value = floats[static_cast<std::size_t>(t.Float)];
      if (t.HasGreater && !(value > t.Greater)) continue;
      if (t.HasLess && !(value < t.Less)) continue;
    }
    // For a looping state this holds from the end of its first cycle until the state is left, not
    // just at the moment of wrapping.
    if (t.AtEnd && cycles == 0) continue;
    // Cleared after all conditions have held, so a trigger blocked by another condition stays set
    // for a later update.
    if (t.Trigger >= 0) triggers[static_cast<std::size_t>(t.Trigger)] = false;
    Enter(t.To);
    return;
  }
}

bool Animator::CallEnd() {
  const AnimationState& s = Controller->States[static_cast<std::size_t>(state)];
  if (s.OnEnd.empty()) return true;
  EndCall& call = endCalls[static_cast<std::size_t>(state)];
  if (!call.invoke) {
    ResolveEndCalls();
    if (!call.invoke) return true;
  }
  const std::uint64_t before = entries;
  call.invoke(dynamic_cast<void*>(call.target), Json());
  // The second test catches an operation that assigned Controller directly, which does not go
  // through Enter.
  return entries == before && prepared == Controller;
}

// Runs at the first end that needs it and fills in all states together, so later ends reuse the
// stored component and function.
void Animator::ResolveEndCalls() {
  for (std::size_t i = 0; i < Controller->States.size(); ++i) {
    const AnimationState& s = Controller->States[i];
    if (s.OnEnd.empty() || endCalls[i].invoke) continue;
    std::string_view typeName;
    std::string_view operation = s.OnEnd;
    // "Door.Open" gives type Door and operation Open; "DestroyMe" leaves typeName empty, so the
    // first component with a suitable operation is taken.
    if (const auto dot = operation.find('.'); dot != std::string_view::npos) {
      typeName = operation.substr(0, dot);
      operation = operation.substr(dot + 1);
    }
    bool needsArgument = false;
    for (const auto& component : Object().Components()) {
      if (!typeName.empty() && component->TypeName() != typeName) continue;
      const ComponentType* type = ComponentRegistry::Shared().Find(component->TypeName());
      const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
      if (!op) continue;
      if (op->CheckArgument && !op->CheckArgument(Json())) {
        needsArgument = true;
        continue;
      }
      endCalls[i] = {component.get(), op->Invoke};
      break;
    }
    if (!endCalls[i].invoke) {
      // Logged once: the empty EndCall is replaced by a no-op so the search is not repeated.
      Log::Error(Controller->Path + ": state \"" + s.Name + "\": OnEnd \"" + s.OnEnd + "\": " +
                 (needsArgument ? "the operation takes an argument" : "no component on \"" + Object().Path() +
                                                                          "\" has this operation"));
      endCalls[i] = {this, [](void*, const Json&) {}};
    }
  }
}

}  // namespace platform
