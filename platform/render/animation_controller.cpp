#include "platform/render/animation_controller.h"

#include <cmath>

#include "platform/core/file_system.h"
#include "platform/render/asset_json.h"
#include "platform/render/sprite_library.h"

namespace platform {
namespace {

struct Problem {
  JsonPointer Where;
  std::string Message;
};

[[noreturn]] void Fail(const JsonPointer& where, std::string message) { throw Problem{where, std::move(message)}; }

void ExpectKeys(const Json& object, const JsonPointer& where, std::initializer_list<std::string_view> allowed) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (auto name : allowed) known = known || name == it.key();
    if (!known) {
      std::string list;
      for (auto name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
      Fail(where / it.key(), "unknown field (expected " + list + ")");
    }
  }
}

float ReadFloat(const Json& value, const JsonPointer& where) {
  if (!value.is_number() || !std::isfinite(value.get<double>())) Fail(where, "expected a number");
  return value.get<float>();
}

const std::string& ReadName(const Json& value, const JsonPointer& where, const char* what) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) Fail(where, std::string("expected ") + what);
  return value.get_ref<const std::string&>();
}

void ReadParameters(const Json& doc, AnimationController& c) {
  const JsonPointer root;
  if (doc.contains("Floats")) {
    const Json& floats = doc["Floats"];
    if (!floats.is_object()) Fail(root / "Floats", "expected an object of name: starting value");
    for (auto it = floats.begin(); it != floats.end(); ++it) {
      c.FloatNames.push_back(it.key());
      c.FloatDefaults.push_back(ReadFloat(it.value(), root / "Floats" / it.key()));
    }
  }
  if (doc.contains("Triggers")) {
    const Json& triggers = doc["Triggers"];
    if (!triggers.is_array()) Fail(root / "Triggers", "expected an array of names");
    for (std::size_t i = 0; i < triggers.size(); ++i) {
      const auto& name = ReadName(triggers[i], root / "Triggers" / i, "a trigger name");
      if (c.FindTrigger(name) >= 0) Fail(root / "Triggers" / i, "trigger \"" + name + "\" is listed twice");
      c.TriggerNames.push_back(name);
    }
  }
}

void ReadStates(const Json& doc, AnimationController& c, SpriteLibrary& sprites) {
  const JsonPointer at = JsonPointer() / "States";
  if (!doc.contains("States")) Fail(JsonPointer(), "missing \"States\"");
  const Json& states = doc["States"];
  if (!states.is_array() || states.empty()) Fail(at, "expected an array of at least one state");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const Json& s = states[i];
    const JsonPointer where = at / i;
    if (!s.is_object()) Fail(where, "expected an object with \"Name\" and \"Frames\"");
    ExpectKeys(s, where, {"Name", "Frames", "FrameRate", "Loop", "OnEnd"});
    AnimationState state;
    if (!s.contains("Name")) Fail(where, "missing \"Name\"");
    state.Name = ReadName(s["Name"], where / "Name", "a state name");
    if (c.FindState(state.Name) >= 0) Fail(where / "Name", "state \"" + state.Name + "\" is defined twice");
    if (!s.contains("Frames") || !s["Frames"].is_array() || s["Frames"].empty())
      Fail(where / "Frames", "expected an array of at least one picture path");
    const Json& frames = s["Frames"];
    for (std::size_t f = 0; f < frames.size(); ++f) {
      const auto& path = ReadName(frames[f], where / "Frames" / f, "a picture path");
      std::string error;
      const Sprite* sprite = sprites.Get(path, &error);
      if (!sprite) Fail(where / "Frames" / f, error);
      state.Frames.push_back(sprite);
    }
    if (s.contains("FrameRate")) {
      state.FrameRate = ReadFloat(s["FrameRate"], where / "FrameRate");
      if (!(state.FrameRate > 0.0f)) Fail(where / "FrameRate", "expected frames a second above 0");
    }
    if (s.contains("Loop")) {
      if (!s["Loop"].is_boolean()) Fail(where / "Loop", "expected true or false");
      state.Loop = s["Loop"].get<bool>();
    }
    if (s.contains("OnEnd")) state.OnEnd = ReadName(s["OnEnd"], where / "OnEnd", "an operation name");
    c.States.push_back(std::move(state));
  }
}

void ReadTransitions(const Json& doc, AnimationController& c) {
  if (!doc.contains("Transitions")) return;
  const JsonPointer at = JsonPointer() / "Transitions";
  const Json& list = doc["Transitions"];
  if (!list.is_array()) Fail(at, "expected an array of transitions");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& t = list[i];
    const JsonPointer where = at / i;
    if (!t.is_object()) Fail(where, "expected an object with \"From\", \"To\" and a condition");
    ExpectKeys(t, where, {"From", "To", "Trigger", "Float", "Greater", "Less", "AtEnd"});
    AnimationTransition transition;
    auto state = [&](const char* key) {
      if (!t.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
      const auto& name = ReadName(t[key], where / key, "a state name");
      if (std::string_view(key) == "From" && name == "Any") return AnimationTransition::AnyState;
      const int index = c.FindState(name);
      if (index < 0) Fail(where / key, "no state named \"" + name + "\"");
      return index;
    };
    transition.From = state("From");
    transition.To = state("To");
    if (t.contains("Trigger")) {
      const auto& name = ReadName(t["Trigger"], where / "Trigger", "a trigger name");
      transition.Trigger = c.FindTrigger(name);
      if (transition.Trigger < 0) Fail(where / "Trigger", "\"" + name + "\" is not in \"Triggers\"");
    }
    if (t.contains("Float")) {
      const auto& name = ReadName(t["Float"], where / "Float", "a float parameter name");
      transition.Float = c.FindFloat(name);
      if (transition.Float < 0) Fail(where / "Float", "\"" + name + "\" is not in \"Floats\"");
      if (!t.contains("Greater") && !t.contains("Less")) Fail(where, "a \"Float\" condition needs \"Greater\" or \"Less\"");
    }
    if (t.contains("Greater") || t.contains("Less")) {
      if (transition.Float < 0) Fail(where, "\"Greater\" and \"Less\" need a \"Float\"");
      if (t.contains("Greater")) {
        transition.HasGreater = true;
        transition.Greater = ReadFloat(t["Greater"], where / "Greater");
      }
      if (t.contains("Less")) {
        transition.HasLess = true;
        transition.Less = ReadFloat(t["Less"], where / "Less");
      }
    }
    if (t.contains("AtEnd")) {
      if (!t["AtEnd"].is_boolean()) Fail(where / "AtEnd", "expected true or false");
      transition.AtEnd = t["AtEnd"].get<bool>();
    }
    if (transition.Trigger < 0 && transition.Float < 0 && !transition.AtEnd)
      Fail(where, "a transition needs a condition: \"Trigger\", \"Float\" or \"AtEnd\"");
    c.Transitions.push_back(transition);
  }
}

}  // namespace

int AnimationController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < States.size(); ++i)
    if (States[i].Name == name) return static_cast<int>(i);
  return -1;
}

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
  const auto doc = ParseAssetJson(text, fileName, error);
  if (!doc) return nullptr;
  auto controller = std::make_unique<AnimationController>();
  controller->Path = fileName;
  try {
    if (!doc->is_object()) Fail(JsonPointer(), "expected an object with \"States\"");
    ExpectKeys(*doc, JsonPointer(), {"Floats", "Triggers", "States", "Transitions"});
    ReadParameters(*doc, *controller);
    ReadStates(*doc, *controller, sprites);
    ReadTransitions(*doc, *controller);
  } catch (const Problem& problem) {
    if (error) *error = AssetError(fileName, problem.Where, problem.Message);
    return nullptr;
  }
  return controller;
}

const AnimationController* AnimationControllerLibrary::Get(const std::string& assetPath, std::string* error) {
  auto it = entries.find(assetPath);
  if (it == entries.end()) {
    Entry entry;
    if (const auto text = FileSystem::ReadAsset(assetPath, &entry.error))
      entry.controller = ReadAnimationController(*text, assetPath, sprites, &entry.error);
    it = entries.emplace(assetPath, std::move(entry)).first;
  }
  if (!it->second.controller && error) *error = it->second.error;
  return it->second.controller.get();
}

AnimationControllerLibrary& AnimationControllerLibrary::Shared() {
  static AnimationControllerLibrary library(SpriteLibrary::Shared());
  return library;
}

void FieldCodec<const AnimationController*>::Read(const Json& value, const AnimationController*& out,
                                                  LoadContext& context, const JsonPointer& where) {
  out = nullptr;
  if (value.is_null()) return;
  if (!value.is_string()) context.Fail(where, "expected the path of an animation controller (.json)");
  std::string error;
  out = AnimationControllerLibrary::Shared().Get(value.get<std::string>(), &error);
  if (!out) context.Fail(where, error);
}

}  // namespace platform
