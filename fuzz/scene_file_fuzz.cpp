// Feeds arbitrary bytes to the scene loader as a scene file, in a fresh world with a few component
// types registered (numbers, strings, points, records, object and component references, a
// template, button bindings). Besides crashes and sanitizer reports, it stops on any exception
// other than SceneLoadError, on an error that does not start with the file's name, and on a
// failed load that leaves objects in the world. A scene that loads is run for a frame and its
// bindings are called.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/core/file_system.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/operation_binding.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;

struct Step {
  int Count = 1;
  float DelaySeconds = 0.0f;
  std::vector<Vec3> Points;
  static void Describe(FieldList<Step>& f) {
    f.Field("Count", &Step::Count).Field("DelaySeconds", &Step::DelaySeconds).Field("Points", &Step::Points);
  }
};

class Walker : public Component {
  PLATFORM_COMPONENT(Walker)
 public:
  float Speed = 1.0f;
  int Lives = 3;
  bool Loops = false;
  std::string Label;
  Color Tint;
  Vec2 Size;
  std::vector<Step> Steps;
  SceneObject* Target = nullptr;
  Walker* Partner = nullptr;
  std::vector<Walker*> Friends;
  const Template* Spawn = nullptr;

  void OnCreate() override {
    // Every reference the loader hands over must point at a live object.
    if (Target && Target->IsDestroyed()) std::abort();
    if (Partner && Partner->Object().IsDestroyed()) std::abort();
  }

  static void Describe(FieldList<Walker>& f) {
    f.Field("Speed", &Walker::Speed)
        .Field("Lives", &Walker::Lives)
        .Field("Loops", &Walker::Loops)
        .Field("Label", &Walker::Label)
        .Field("Tint", &Walker::Tint)
        .Field("Size", &Walker::Size)
        .Field("Steps", &Walker::Steps)
        .Field("Target", &Walker::Target)
        .Field("Partner", &Walker::Partner)
        .Field("Friends", &Walker::Friends)
        .Field("Spawn", &Walker::Spawn);
  }
};

class Button : public Component {
  PLATFORM_COMPONENT(Button)
 public:
  std::vector<OperationBinding> OnClick;
  int presses = 0;
  void Press() { ++presses; }
  void Open(int) {}
  void Say(std::string) {}
  static void Describe(FieldList<Button>& f) {
    f.Field("OnClick", &Button::OnClick)
        .Operation("Press", &Button::Press)
        .Operation("Open", &Button::Open)
        .Operation("Say", &Button::Say);
  }
};

void Setup() {
  ComponentRegistry::Shared().Register<Walker>();
  ComponentRegistry::Shared().Register<Button>();
  const auto root = std::filesystem::temp_directory_path() / ("eatery_scene_fuzz_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "templates");
  std::filesystem::create_directories(root / "resources" / "FX");
  std::ofstream(root / "templates" / "t.json")
      << R"({"name": "T", "Walker": {"Target": "A/B", "Partner": ""}, "Button": {"OnClick": [)"
         R"({"target": ".", "component": "Button", "operation": "Press"}]},)"
         R"( "children": [{"name": "A", "children": [{"name": "B", "Walker": {"Spawn": "FX/Puff"}}]}]})";
  std::ofstream(root / "resources" / "FX" / "Puff.json") << R"({"Walker": {"Label": "puff"}})";
  FileSystem::SetAssetRoot(root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (Setup(), true);
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string fileName = "scenes/fuzz.json";
  World world;
  try {
    LoadSceneText(world, text, fileName);
  } catch (const SceneLoadError& error) {
    if (std::string_view(error.what()).substr(0, fileName.size() + 2) != fileName + ": ") {
      std::fprintf(stderr, "error without the file's name: %s\n", error.what());
      std::abort();
    }
    if (world.ObjectCount() != 0) {
      std::fprintf(stderr, "a failed load left %zu objects: %s\n", world.ObjectCount(), error.what());
      std::abort();
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "not a SceneLoadError: %s\n", error.what());
    std::abort();
  }
  world.Step(1.0 / 60);
  std::vector<Button*> buttons;
  for (auto* root : world.Roots()) {
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* object = stack.back();
      stack.pop_back();
      if (auto* button = object->GetComponent<Button>()) buttons.push_back(button);
      for (auto* child : object->Children()) stack.push_back(child);
    }
  }
  for (auto* button : buttons)
    for (const auto& binding : button->OnClick) binding.Invoke();
  return 0;
}
