// The adventure scene (scene 2) run headless through the real program on the stepped clock
// (1/60 s a frame), driven by scripted keys, with its actors at hand by name.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "app/game_program.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "sample/enemy.h"
#include "sample/zude_controller.h"
#include "tests/support/test_folder.h"

namespace sample::test {

class AdventureFixture : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  static void SetUpTestSuite() {
    platform::RegisterPlatformComponents();
    eatery::RegisterGameComponents();
  }
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = platform::test::MakeUniqueTempFolder("adventure-" + std::string(info->test_suite_name()) + "-" + info->name());
    platform::Log::SetEchoToStderr(false);
  }
  void TearDown() override {
    engine.reset();
    platform::Log::SetEchoToStderr(true);
    std::filesystem::remove_all(dataDir);
  }

  // The program started in the adventure scene.
  void Launch(const std::string& assets = EATERY_SOURCE_DIR "/assets", int width = 1920, int height = 1080) {
    engine.reset();
    platform::ProgramOptions options;
    options.Headless = true;
    options.Scene = 2;
    options.DataDir = dataDir.string();
    options.AssetsDir = assets;
    options.Frames = 100000000;
    options.Width = width;
    options.Height = height;
    engine = std::make_unique<platform::Engine>(eatery::Description(), options);
    std::string error;
    ASSERT_TRUE(engine->Start(&error)) << error;
    Frames(2);
  }

  platform::World& World() { return engine->GetWorld(); }
  platform::Input& Input() { return *World().GetSystem<platform::Input>(); }
  platform::SceneObject& Object(const std::string& path) {
    platform::SceneObject* found = World().FindByPath(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  ZudeController& Zude() { return *Object("Zude").GetComponent<ZudeController>(); }
  Enemy& Robot(const std::string& name) { return *Object(name).GetComponent<Enemy>(); }
  platform::Vec3 Position(const std::string& path) { return Object(path).WorldPosition(); }
  // Puts her somewhere at once (between frames; the next physics step starts there).
  void PlaceZude(float x, float y) { Object("Zude").SetWorldPosition({x, y, 0.0f}); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(engine->RunFrame());
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
  // A key pressed for one frame and released.
  void Tap(const std::string& key) {
    Input().FeedKeyDown(key);
    Frames(1);
    Input().FeedKeyUp(key);
    Frames(1);
  }
  // Keys held together for `seconds`, then released.
  void Hold(std::initializer_list<std::string> keys, double seconds) {
    for (const auto& k : keys) Input().FeedKeyDown(k);
    Seconds(seconds);
    for (const auto& k : keys) Input().FeedKeyUp(k);
    Frames(1);
  }
  int CountNamed(const std::string& name) {
    int n = 0;
    for (auto* root : World().Roots())
      if (root->Name == name && !root->IsDestroyed()) ++n;
    return n;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace sample::test
