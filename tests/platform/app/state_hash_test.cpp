/*
 * Checks that HashWorldState gives equal worlds equal values and notices small changes, and that
 * an engine run writes such hashes to a file. The first test builds one small scene again and
 * again through Built and compares each altered copy with an untouched one. The second writes a
 * tiny asset folder, runs the engine to its end twice with the same settings and compares the two
 * files as text. Drivers and components are set up once, before the first engine starts.
 */
#include "platform/app/state_hash.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

// A small scene: a parent with a sprite and a child, an image and a text.
struct Built {
  World world;
  // These pointers lead to objects that the world owns, so they are good only while the world
  // lives and the object has not been destroyed.
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  SpriteRenderer* sprite = nullptr;
  UIImage* image = nullptr;
  UIText* text = nullptr;

  Built() {
    parent = &world.CreateObject("Parent");
    parent->LocalPosition = {1.5f, -2.0f, 0.0f};
    parent->LocalRotationDegrees = 30.0f;
    sprite = &parent->AddComponent<SpriteRenderer>();
    child = &world.CreateObject("Child", parent);
    child->LocalPosition = {0.25f, 0.0f, 0.0f};
    image = &world.CreateObject("Image").AddComponent<UIImage>();
    text = &world.CreateObject("Text").AddComponent<UIText>();
  }
};

// The next float above f, the smallest change a value can have; 1e30f only gives the direction.
// NextUp(1.0f) is about 1.00000012.
float NextUp(float f) { return std::nextafter(f, 1e30f); }

TEST(StateHashTest, EqualStatesHashEquallyAndOneBitAnywhereShows) {
  Built reference;
  const StateHash base = HashWorldState(reference.world);
  EXPECT_EQ(base.Objects, 4u);
  // The second scene lies elsewhere in memory, so equal values also show that no address gets into
  // the hash.
  EXPECT_EQ(HashWorldState(Built().world).Value, base.Value);

  const std::vector<std::pair<const char*, std::function<void(Built&)>>> changes = {
      {"position", [](Built& b) { b.child->LocalPosition.x = NextUp(b.child->LocalPosition.x); }},
      {"rotation", [](Built& b) { b.parent->LocalRotationDegrees = NextUp(b.parent->LocalRotationDegrees); }},
      {"scale", [](Built& b) { b.child->LocalScale.z = NextUp(1.0f); }},
      {"sprite colour", [](Built& b) { b.sprite->Color.a = 0.999f; }},
      {"image colour", [](Built& b) { b.image->Color.g = 0.5f; }},
      {"text colour", [](Built& b) { b.text->Color.r = 0.0f; }},
      {"active", [](Built& b) { b.child->SetActive(false); }},
      {"tree", [](Built& b) { b.child->SetParent(nullptr, true); }},
      {"one object fewer", [](Built& b) {
         // Destroyed and flushed at once, since no frame runs between the change and the hash. The
         // child pointer must not be used after this.
         b.world.Destroy(*b.child);
         b.world.FlushDestroyed();
       }},
  };
  for (const auto& [what, change] : changes) {
    // Each change starts from a fresh scene, so no change can hide behind or cancel an earlier
    // one.
    Built changed;
    change(changed);
    EXPECT_NE(HashWorldState(changed.world).Value, base.Value) << what;
  }
}

// A component that moves its object a little every frame, so each line differs.
class Drifter : public Component {
  PLATFORM_COMPONENT(Drifter)
 public:
  // The component lists no fields of its own; its effect reaches the hash through the position of
  // its object.
  static void Describe(FieldList<Drifter>&) {}
  void OnUpdate() override { Object().LocalPosition.x += 0.1f; }
};

TEST(StateHashTest, TheRunWritesALineEveryNFramesAndAfterTheLastTheSameEachTime) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  test::LogCapture log;
  // Has to come before the engine loads the scene, which names Camera as a component.
  RegisterPlatformComponents();
  test::TestFolder folder{"state_hash"};
  const auto assets = folder.Path() / "assets";
  std::filesystem::create_directories(assets / "scenes");
  std::ofstream(assets / "scenes" / "scenes.json") << "[\"scenes/one.json\"]";
  std::ofstream(assets / "scenes" / "one.json") << "{\"objects\": [{\"name\": \"Main Camera\", \"Camera\": {}}]}";
  ProgramOptions options;
  options.Headless = true;
  options.AssetsDir = assets.string();
  options.DataDir = (folder.Path() / "data").string();
  options.Width = 320;
  options.Height = 180;
  // Deliberately no multiple of 60: lines are due at 60 and 120, and the last frame, 130, must add
  // one of its own.
  options.Frames = 130;
  options.StateHashEvery = 60;
  ProgramDescription program;
  program.CommandName = "hashtest";
  program.Version = "0.0.1";

  auto run = [&](const std::string& name) {
    options.StateHashFile = (folder.Path() / name).string();
    Engine engine(program, options);
    std::string error;
    EXPECT_TRUE(engine.Start(&error)) << error;
    // Added after the scene is loaded and before the first frame, so every frame moves it. With
    // the camera it makes the two objects each line reports.
    engine.GetWorld().CreateObject("Drifting").AddComponent<Drifter>();
    while (engine.RunFrame()) {
    }
    EXPECT_EQ(engine.ExitCode(), 0);
    // The text is read before the engine is destroyed, so the file has to be complete as soon as
    // RunFrame returns false.
    return test::ReadText(options.StateHashFile);
  };
  const std::string first = run("first.txt");
  std::istringstream lines(first);
  std::vector<std::string> frames, hashes;
  for (std::string line; std::getline(lines, line);) {
    ASSERT_EQ(line.rfind("frame=", 0), 0u) << line;
    frames.push_back(line.substr(0, line.find(' ')));
    ASSERT_NE(line.find(" objects=2 hash="), std::string::npos) << line;
    hashes.push_back(line.substr(line.find("hash=") + 5));
    EXPECT_EQ(hashes.back().size(), 16u) << line;
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"frame=60", "frame=120", "frame=130"}));
  EXPECT_NE(hashes[0], hashes[1]);
  // Both runs share one data folder, so whatever the first leaves there must not change the hashes
  // of the second.
  EXPECT_EQ(run("second.txt"), first);
}

}  // namespace
}  // namespace platform
