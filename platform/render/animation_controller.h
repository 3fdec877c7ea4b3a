// A frame-animation controller: named states, each a list of sprite frames played at a frame
// rate, looping or not, and a table of transitions between states driven by float parameters and
// triggers. Loaded from a JSON asset (paths relative to the assets folder):
//
//   {
//     "Floats":   {"Patience": 1.0},             float parameters with their starting values
//     "Triggers": ["Serve", "Leave"],
//     "States": [                                 the first state is the one an Animator starts in
//       {"Name": "Idle", "Frames": ["art/customer/idle_0.svg", "art/customer/idle_1.svg"],
//        "FrameRate": 4},                         frames a second, default 12; "Loop" default true
//       {"Name": "Eat", "Frames": ["art/customer/eat_0.svg"], "Loop": false},
//       {"Name": "Gone", "Frames": ["art/fx/puff.svg"], "Loop": false, "OnEnd": "DestroyMe"}
//     ],
//     "Transitions": [                            checked in this order; the first that holds wins
//       {"From": "Idle", "To": "Angry", "Float": "Patience", "Less": 0.3},
//       {"From": "Any",  "To": "Eat",   "Trigger": "Serve"},
//       {"From": "Eat",  "To": "Idle",  "AtEnd": true}
//     ]
//   }
//
// A state may face a direction instead of having one list of frames: "Direction" names two float
// parameters read as a vector (x, y), and "Directions" gives frames for each way it may face:
//
//   {"Name": "Walk", "Direction": ["Look X", "Look Y"], "FrameRate": 8,
//    "Directions": [{"Toward": [0, 1], "Frames": ["art/walk_up_0.svg", "art/walk_up_1.svg"]},
//                   {"Toward": [0, -1], "Frames": [...]}, {"Toward": [-1, 0], "Frames": [...]},
//                   {"Toward": [1, 0], "Frames": [...]}]}
//
// The frames shown are those of the entry whose Toward points most nearly the way of (x, y) (the
// largest dot product with it, the first listed on a tie), checked every update, so turning keeps
// the frame index and the cycle running. While (x, y) is (0, 0) the animator keeps the way it
// last faced (a character that stops keeps looking where it walked); before any, the first
// entry. Any number of entries (four, eight); each needs a Toward other than (0, 0), and all of a
// state's entries have the same number of frames.
//
// A transition holds when every condition it gives holds: its Trigger is set (the transition then
// consumes it), its Float is greater than "Greater" and/or less than "Less", and with "AtEnd" the
// from-state's frames have played through once. "From": "Any" matches every state but the target.
// "OnEnd" names an operation (no argument) of a component on the animated object, as
// "Operation" or "ComponentType.Operation"; it is called each time the state's frames end (every
// cycle of a looping state, once for a non-looping one).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/picture/sprite.h"
#include "platform/scene/field_codec.h"

namespace platform {

class SpriteLibrary;

struct AnimationDirection {
  Vec2 Toward;  // unit length
  std::vector<const Sprite*> Frames;
};

struct AnimationState {
  std::string Name;
  // The frames of a state without directions; for a directional state, its first direction's
  // (every direction has as many).
  std::vector<const Sprite*> Frames;
  float FrameRate = 12.0f;
  bool Loop = true;
  std::string OnEnd;
  // Directional states only: the float parameters read as (x, y), and the ways it may face.
  int DirectionX = -1;
  int DirectionY = -1;
  std::vector<AnimationDirection> Directions;

  bool IsDirectional() const { return !Directions.empty(); }
  // The entry of Directions pointing most nearly along `facing` (first on a tie); 0 for (0, 0).
  int DirectionFor(Vec2 facing) const;
};

struct AnimationTransition {
  static constexpr int AnyState = -1;
  int From = AnyState;  // state index
  int To = 0;
  int Trigger = -1;  // index into TriggerNames, or -1
  int Float = -1;    // index into FloatNames, or -1
  bool HasGreater = false;
  float Greater = 0.0f;
  bool HasLess = false;
  float Less = 0.0f;
  bool AtEnd = false;
};

struct AnimationController {
  std::string Path;
  std::vector<AnimationState> States;
  std::vector<AnimationTransition> Transitions;
  std::vector<std::string> FloatNames;
  std::vector<float> FloatDefaults;
  std::vector<std::string> TriggerNames;

  // Indices, or -1.
  int FindState(std::string_view name) const;
  int FindFloat(std::string_view name) const;
  int FindTrigger(std::string_view name) const;
};

// Reads a controller from JSON text; nullptr with `error` naming the file and the JSON path.
std::unique_ptr<AnimationController> ReadAnimationController(std::string_view text, const std::string& fileName,
                                                             SpriteLibrary& sprites, std::string* error);

// Controllers by asset path, read once and kept (errors too), like the SpriteLibrary.
class AnimationControllerLibrary {
 public:
  explicit AnimationControllerLibrary(SpriteLibrary& spriteLibrary) : sprites(spriteLibrary) {}
  // Reading frames from the context's SpriteLibrary.
  explicit AnimationControllerLibrary(EngineContext& context);

  const AnimationController* Get(const std::string& assetPath, std::string* error = nullptr);

  // The context's library, reading frames from its SpriteLibrary; scene files use this one.
  static AnimationControllerLibrary& Of(EngineContext& context);

 private:
  struct Entry {
    std::unique_ptr<AnimationController> controller;
    std::string error;
  };
  SpriteLibrary& sprites;
  std::map<std::string, Entry, std::less<>> entries;
};

template <>
struct FieldCodec<const AnimationController*> {
  static void Read(const Json& value, const AnimationController*& out, LoadContext& context, const JsonPointer& where);
};

}  // namespace platform
