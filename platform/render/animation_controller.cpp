/*
 * Reads animation controllers from JSON and keeps each one, or its error, by path. The text first
 * becomes a ControllerFile, close to the file as written, and the Check functions test its parts.
 * Resolve then turns names into indices and picture paths into sprites, and relies on those checks
 * having passed. The finished controller is handed out as a pointer that the library owns.
 */
#include "platform/render/animation_controller.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "platform/core/engine_context.h"
#include "platform/core/file_system.h"
#include "platform/scene/json_record.h"
#include "platform/picture/sprite_library.h"

namespace platform {
namespace {

// The file as written; names are resolved to indices (and pictures to sprites) once it is read.
struct DirectionEntry {
  // May have any length in the file; Resolve scales it to 1.
  Vec2 Toward;
  std::vector<std::string> Frames;

  static void Describe(FieldList<DirectionEntry>& f) {
    f.Field("Toward", &DirectionEntry::Toward).Required().Field("Frames", &DirectionEntry::Frames).Required();
  }
  static void Check(const DirectionEntry& d, CheckContext& c) {
    if (d.Toward.x == 0.0f && d.Toward.y == 0.0f) c.Fail("Toward", "expected a direction other than [0, 0]");
    if (d.Frames.empty()) c.Fail("Frames", "expected an array of at least one picture path");
  }
};

// A state takes one of two forms: plain, with Frames alone, or directional, with Direction naming
// two float parameters and Directions giving the frames for each way. Check refuses a mix of the
// two.
struct StateEntry {
  std::string Name;
  std::vector<std::string> Frames;
  std::vector<std::string> Direction;
  std::vector<DirectionEntry> Directions;
  float FrameRate = 12.0f;
  bool Loop = true;
  std::string OnEnd;

  static void Describe(FieldList<StateEntry>& f) {
    f.Field("Name", &StateEntry::Name)
        .Required()
        .Field("Frames", &StateEntry::Frames)
        .Field("Direction", &StateEntry::Direction)
        .Field("Directions", &StateEntry::Directions)
        .Field("FrameRate", &StateEntry::FrameRate)
        .Field("Loop", &StateEntry::Loop)
        .Field("OnEnd", &StateEntry::OnEnd);
  }
  static void Check(const StateEntry& s, CheckContext& c) {
    if (s.Name.empty()) c.Fail("Name", "expected a state name");
    // Either field alone makes the state directional, so a file that gives one and forgets the
    // other is told which is missing.
    const bool directional = !s.Direction.empty() || !s.Directions.empty();
    if (!directional && s.Frames.empty()) c.Fail("Frames", "expected an array of at least one picture path");
    if (directional) {
      if (!s.Frames.empty()) c.Fail("Frames", "a state with \"Directions\" gives its frames there");
      if (s.Direction.size() != 2)
        c.Fail("Direction", "expected the two float parameters read as the direction: [\"X name\", \"Y name\"]");
      if (s.Directions.empty()) c.Fail("Directions", "expected an array of at least one direction");
      // Each direction is compared with the first, so a frame index that fits one fits them all.
      // With 8 frames in the first and 6 in the second, the error is placed at
      // "Directions/1/Frames".
      for (std::size_t i = 1; i < s.Directions.size(); ++i)
        if (s.Directions[i].Frames.size() != s.Directions[0].Frames.size())
          c.At("Directions").At(i).Fail("Frames", "has " + std::to_string(s.Directions[i].Frames.size()) +
                                                      " frames, the first direction " +
                                                      std::to_string(s.Directions[0].Frames.size()));
    }
    if (!(s.FrameRate > 0.0f)) c.Fail("FrameRate", "expected frames a second above 0");
  }
};

// The conditions are optional values so that a bound of 0 can be told from no bound at all.
struct TransitionEntry {
  std::string From;
  std::string To;
  std::optional<std::string> Trigger;
  std::optional<std::string> Float;
  std::optional<float> Greater;
  std::optional<float> Less;
  bool AtEnd = false;

  static void Describe(FieldList<TransitionEntry>& f) {
    f.Field("From", &TransitionEntry::From)
        .Required()
        .Field("To", &TransitionEntry::To)
        .Required()
        .Field("Trigger", &TransitionEntry::Trigger)
        .Field("Float", &TransitionEntry::Float)
        .Field("Greater", &TransitionEntry::Greater)
        .Field("Less", &TransitionEntry::Less)
        .Field("AtEnd", &TransitionEntry::AtEnd);
  }
  // Looks only at which conditions are given together; Trigger, Float and AtEnd may be combined,
  // and Float may have both bounds. Whether the names exist is found out in Resolve, which has the
  // whole file at hand.
  static void Check(const TransitionEntry& t, CheckContext& c) {
    if (t.Float && !t.Greater && !t.Less) c.Fail("a \"Float\" condition needs \"Greater\" or \"Less\"");
    if ((t.Greater || t.Less) && !t.Float) c.Fail("\"Greater\" and \"Less\" need a \"Float\"");
    if (!t.Trigger && !t.Float && !t.AtEnd) c.Fail("a transition needs a condition: \"Trigger\", \"Float\" or \"AtEnd\"");
  }
};

struct ControllerFile {
  std::map<std::string, float> Floats;
  std::vector<std::string> Triggers;
  std::vector<StateEntry> States;
  std::vector<TransitionEntry> Transitions;

  static void Describe(FieldList<ControllerFile>& f) {
    f.Field("Floats", &ControllerFile::Floats)
        .Field("Triggers", &ControllerFile::Triggers)
        .Field("States", &ControllerFile::States)
        .Required()
        .Field("Transitions", &ControllerFile::Transitions);
  }
  static void Check(const ControllerFile& file, CheckContext& c) {
    if (file.States.empty()) c.Fail("States", "expected an array of at least one state");
    // Each name is compared with those before it, so the error falls on the later of two equal
    // ones. Names have to be unique because the Find functions return the first match, and a
    // second entry could not be reached.
    for (std::size_t i = 0; i < file.Triggers.size(); ++i) {
      if (file.Triggers[i].empty()) c.At("Triggers").At(i).Fail("expected a trigger name");
      for (std::size_t k = 0; k < i; ++k)
        if (file.Triggers[k] == file.Triggers[i])
          c.At("Triggers").At(i).Fail("trigger \"" + file.Triggers[i] + "\" is listed twice");
    }
    for (std::size_t i = 0; i < file.States.size(); ++i)
      for (std::size_t k = 0; k < i; ++k)
        if (file.States[k].Name == file.States[i].Name)
          c.At("States").At(i).Fail("Name", "state \"" + file.States[i].Name + "\" is defined twice");
  }
};

// The controller the file describes: pictures from `sprites`, names as indices.
void Resolve(const ControllerFile& file, AnimationController& c, SpriteLibrary& sprites, const LoadContext& context) {
  // Floats and triggers go in before the states and transitions that look them up. The map yields
  // names in sorted order, so "Speed" and "Angle" become indices 1 and 0 whatever their order in
  // the file. Both arrays grow together, so one index serves the name and its default.
  for (const auto& [name, value] : file.Floats) {
    c.FloatNames.push_back(name);
    c.FloatDefaults.push_back(value);
  }
  c.TriggerNames = file.Triggers;
  for (std::size_t i = 0; i < file.States.size(); ++i) {
    const StateEntry& entry = file.States[i];
    const JsonPointer where = JsonPointer() / "States" / i;
    // Gives the sprites in the order of the paths; a path listed twice gives the same pointer
    // twice. A failure is reported at the path's own place, such as "/States/2/Frames/0". An empty
    // list, as a directional state has, gives an empty vector.
    const auto frames = [&](const std::vector<std::string>& paths, const JsonPointer& at) {
      std::vector<const Sprite*> out;
      for (std::size_t f = 0; f < paths.size(); ++f) {
        std::string error;
        const Sprite* sprite = sprites.Get(paths[f], &error);
        if (!sprite) context.Fail(at / f, error);
        out.push_back(sprite);
      }
      return out;
    };
    AnimationState state;
    state.Name = entry.Name;
    state.Frames = frames(entry.Frames, where / "Frames");
    state.FrameRate = entry.FrameRate;
    state.Loop = entry.Loop;
    state.OnEnd = entry.OnEnd;
    // Check has made sure that a state with Directions names exactly two parameters, so both
    // elements of Direction exist here.
    if (!entry.Directions.empty()) {
      const auto parameter = [&](std::size_t k) {
        const int index = c.FindFloat(entry.Direction[k]);
        if (index < 0) context.Fail(where / "Direction" / k, "\"" + entry.Direction[k] + "\" is not in \"Floats\"");
        return index;
      };
      state.DirectionX = parameter(0);
      state.DirectionY = parameter(1);
      for (std::size_t d = 0; d < entry.Directions.size(); ++d) {
        const DirectionEntry& e = entry.Directions[d];
        // Makes the direction one long, [3, 4] becoming (0.6, 0.8), because DirectionFor compares
        // dot products and a longer vector would win over a nearer one. Check has refused [0, 0],
        // so the length is not zero for that reason.
        const float length = std::hypot(e.Toward.x, e.Toward.y);
        state.Directions.push_back(
            {{e.Toward.x / length, e.Toward.y / length}, frames(e.Frames, where / "Directions" / d / "Frames")});
      }
      // Fills Frames for directional states too, so its size is the frame count in either form.
      state.Frames = state.Directions[0].Frames;
    }
    c.States.push_back(std::move(state));
  }
  // Runs after all states are in the controller, so a transition may name a state wherever it
  // stands in the file.
  for (std::size_t i = 0; i < file.Transitions.size(); ++i) {
    const TransitionEntry& entry = file.Transitions[i];
    const JsonPointer where = JsonPointer() / "Transitions" / i;
    const auto state = [&](const std::string& name, const char* key) {
      const int index = c.FindState(name);
      if (index < 0) context.Fail(where / key, "no state named \"" + name + "\"");
      return index;
    };
    AnimationTransition t;
    // "Any" is taken as AnyState before the names are searched, even if a state is called that. In
    // To it gets no such treatment and has to be the name of a state.
    t.From = entry.From == "Any" ? AnimationTransition::AnyState : state(entry.From, "From");
    t.To = state(entry.To, "To");
    if (entry.Trigger) {
      t.Trigger = c.FindTrigger(*entry.Trigger);
      if (t.Trigger < 0) context.Fail(where / "Trigger", "\"" + *entry.Trigger + "\" is not in \"Triggers\"");
    }
    if (entry.Float) {
      t.Float = c.FindFloat(*entry.Float);
      if (t.Float < 0) context.Fail(where / "Float", "\"" + *entry.Float + "\" is not in \"Floats\"");
    }
    // The flags tell a bound of 0 from a missing one, since both leave 0 in the number.
    t.HasGreater = entry.Greater.has_value();
    t.Greater = entry.Greater.value_or(0.0f);
    t.HasLess = entry.Less.has_value();
    t.Less = entry.Less.value_or(0.0f);
    t.AtEnd = entry.AtEnd;
    c.Transitions.push_back(t);
  }
}

}  // namespace

// Returns the index of the direction at the smallest angle to `facing`, found as the largest dot
// product, which works because each Toward has length 1. `facing` may have any length: (2, 1)
// against (1, 0) and (0, 1) gives 2 and 1, so the first wins. A zero `facing` gives 0, and so does
// an empty list, so a caller has to know there are directions before using the index.
int AnimationState::DirectionFor(Vec2 facing) const {
  int best = 0;
  // Below any product, so the first entry is taken even when it points away from `facing`.
  float bestDot = -std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < Directions.size(); ++i) {
    const float dot = Directions[i].Toward.x * facing.x + Directions[i].Toward.y * facing.y;
    // Strictly greater: a tie keeps the earlier entry.
    if (dot > bestDot + 1e-6f) {
      bestDot = dot;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Exact, case-sensitive search from the front, as in the two below; -1 means not found, and
// Resolve turns that into a load error.
int AnimationController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < States.size(); ++i)
    if (States[i].Name == name) return static_cast<int>(i);
  return -1;
}

// The index is also the one to use in FloatDefaults.
int AnimationController::FindFloat(std::string_view name) const {
  for (std::size_t i = 0; i < FloatNames.size(); ++i)
    if (FloatNames[i] == name) return static_cast<int>(i);
  return -1;
}

int AnimationController::FindTrigger(std::string_view name) const {
  for (std::size_t i = 0; i < TriggerNames.size(); ++i)
    if (TriggerNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::unique_ptr<AnimationController> ReadAnimationController(std::string_view text, const std::string& fileName,
                                                             SpriteLibrary& sprites, std::string* error) {
  // Made outside the function below so that Resolve can fill it in place. If anything fails on the
  // way, the half-filled controller is dropped and the caller gets null.
  auto controller = std::make_unique<AnimationController>();
  controller->Path = fileName;
  const auto read = CatchLoadError(
      [&] {
        // Declared outside the reading callback because the function passed to Later refers to it
        // and may run after that callback has returned.
        ControllerFile file;
        ReadJsonFile(text, fileName, [&](const Json& document, LoadContext& context) {
          FieldCodec<ControllerFile>::Read(document, file, context, JsonPointer());
          // After the file's own checks: names are known to be unique then.
          context.Later([&] { Resolve(file, *controller, sprites, context); });
        });
        // Only marks that the end was reached without an error; the result itself is in
        // `controller`.
        return true;
      },
      error);
  return read ? std::move(controller) : nullptr;
}

const AnimationController* AnimationControllerLibrary::Get(const std::string& assetPath, std::string* error) {
  auto it = entries.find(assetPath);
  if (it == entries.end()) {
    Entry entry;
    // A missing file and a faulty one both leave the controller null with the error beside it.
    // That entry is stored like any other, so the path gives the same error for as long as the
    // library lives.
    if (const auto text = FileSystem::ReadAsset(assetPath, &entry.error))
      entry.controller = ReadAnimationController(*text, assetPath, sprites, &entry.error);
    it = entries.emplace(assetPath, std::move(entry)).first;
  }
  // Written only on failure; after a success the caller's string is as it was.
  if (!it->second.controller && error) *error = it->second.error;
  return it->second.controller.get();
}

// Uses the context's own sprite library, so a picture named by a controller and by a scene field
// under the same path is one Sprite. The controllers keep pointers into that library and must not
// be used after it is gone.
AnimationControllerLibrary::AnimationControllerLibrary(EngineContext& context)
    : AnimationControllerLibrary(SpriteLibrary::Of(context)) {}

AnimationControllerLibrary& AnimationControllerLibrary::Of(EngineContext& context) {
  return context.Get<AnimationControllerLibrary>();
}

void FieldCodec<const AnimationController*>::Read(const Json& value, const AnimationController*& out,
                                                  LoadContext& context, const JsonPointer& where) {
  // Cleared first, so a null in the file also removes a pointer the field held before.
  out = nullptr;
  if (value.is_null()) return;
  if (!value.is_string()) context.Fail(where, "expected the path of an animation controller (.json)");
  std::string error;
  out = AnimationControllerLibrary::Of(EngineContext::Current()).Get(value.get<std::string>(), &error);
  if (!out) context.Fail(where, error);
}

}  // namespace platform
