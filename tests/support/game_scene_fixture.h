// Scenarios through the real scenes: a headless engine on the stepped clock (1/60 s a frame) with
// its own data folder, a log that records instead of printing, and pointer input given as a
// player gives it (press, move in small steps, release) at objects named by path.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_components.h"
#include "app/game_program.h"
#include "game_state/save_keys.h"
#include "platform/app/engine.h"
#include "platform/app/program_options.h"
#include "platform/app/screen_locator.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/save/save_store.h"
#include "platform/scene/load_context.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/world.h"
#include "tests/support/test_folder.h"

namespace eatery::test {

class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  static void SetUpTestSuite() {
    platform::RegisterPlatformComponents();
    RegisterGameComponents();
  }
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = platform::test::MakeUniqueTempFolder("eatery-scene-" + std::string(info->test_suite_name()) + "-" + info->name());
  }
  void TearDown() override {
    driving.reset();
    engine.reset();
    std::filesystem::remove_all(dataDir);
  }

  // The program at its home screen, at the given screen size, with the tutorial marked done
  // unless asked otherwise.
  void Launch(bool tutorialDone = true, int width = 1920, int height = 1080, std::uint64_t seed = 1) {
    driving.reset();
    engine.reset();
    platform::ProgramOptions options;
    options.Headless = true;
    options.DataDir = dataDir.string();
    options.AssetsDir = EATERY_SOURCE_DIR "/assets";
    options.Frames = 100000000;
    options.Seed = seed;
    options.Width = width;
    options.Height = height;
    options.SignIn = signInMode;
    engine = std::make_unique<platform::Engine>(Description(), options);
    // The test drives this engine: what it calls between frames logs and traces in the engine's
    // context, as the frames do. The engine's own log (its sinks go with it).
    driving.emplace(engine->Context());
    platform::Log::AddSink([this](std::string_view line) { logLines.emplace_back(line); });
    platform::Log::SetEchoToStderr(false);
    std::string error;
    ASSERT_TRUE(engine->Start(&error)) << error;
    if (tutorialDone) World().Service<platform::SaveStore>()->SetBool(SaveKeys::TutorialDone, true);
    Frames(2);
  }
  // Home screen, then the Normal (0) or Extreme (1) button: the game scene is loaded.
  void StartGame(int mode = 0) {
    Tap(mode == 0 ? "Canvas/NormalModeButton" : "Canvas/ExtremeModeButton");
    ASSERT_EQ(World().CurrentSceneIndex(), 1);
  }

  platform::World& World() { return engine->GetWorld(); }
  platform::Input& Input() { return *World().GetSystem<platform::Input>(); }
  double Time() { return World().Clock().Time; }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(engine->RunFrame());
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
  // Steps until `done` holds (checked after each frame); false if it did not within the limit.
  bool RunUntil(const std::function<bool()>& done, double limitSeconds = 60.0) {
    const int limit = static_cast<int>(limitSeconds / kFrameSeconds);
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!engine->RunFrame()) return false;
    }
    return done();
  }

  platform::Vec2 CentreOf(const std::string& path) {
    const auto at = platform::ScreenCentreOf(World(), path);
    EXPECT_TRUE(at) << "no object @" << path;
    return at.value_or(platform::Vec2{});
  }
  void Tap(const std::string& path) {
    const platform::Vec2 at = CentreOf(path);
    Input().FeedPointerDown(at.x, at.y);
    Frames(2);
    Input().FeedPointerUp(at.x, at.y);
    Frames(2);
  }
  // Press on `from`, move to `to` in `steps` frames, hold a few frames there, release.
  void Drag(const std::string& from, const std::string& to, int steps = 20) {
    const platform::Vec2 a = CentreOf(from);
    const platform::Vec2 b = CentreOf(to);
    DragPixels(a, b, steps);
  }
  void DragPixels(platform::Vec2 a, platform::Vec2 b, int steps = 20) {
    Input().FeedPointerDown(a.x, a.y);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Input().FeedPointerMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      Frames(1);
    }
    Frames(3);
    Input().FeedPointerUp(b.x, b.y);
    Frames(2);
  }

  // The game scene's file as shipped, to break in one place and load again.
  static nlohmann::ordered_json GameSceneJson() {
    std::ifstream in(EATERY_SOURCE_DIR "/assets/scenes/game.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(text.str());
  }
  // The error of loading `scene` as "scenes/game.json" into the running world, or "" when it loads.
  std::string LoadError(const nlohmann::ordered_json& scene) {
    try {
      platform::LoadSceneText(World(), scene.dump(), "scenes/game.json");
    } catch (const platform::SceneLoadError& error) {
      return error.what();
    }
    return "";
  }
  // One way of breaking the shipped scene, and where and how its load must be refused.
  struct BrokenScene {
    const char* what;
    std::function<void(nlohmann::ordered_json&)> breakIt;
    std::string path;     // JSON path of the refused value, "/objects/3/QueueManager/QueueSpot"
    std::string message;  // part of the error after the path
  };
  // Loads `base` broken by each case in turn and expects "scenes/game.json: <path>: ...<message>";
  // `base` itself must load.
  template <std::size_t N>
  void ExpectRefused(const nlohmann::ordered_json& base, const BrokenScene (&cases)[N]) {
    for (const BrokenScene& c : cases) {
      SCOPED_TRACE(c.what);
      nlohmann::ordered_json scene = base;
      c.breakIt(scene);
      const std::string error = LoadError(scene);
      EXPECT_NE(error.find("scenes/game.json: " + c.path + ": "), std::string::npos) << error;
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_EQ(LoadError(base), "") << "the scene as shipped loads";
  }

  bool Logged(const std::string& text) const {
    for (const auto& l : logLines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dataDir;
  // How the game services' sign-in answers in the next Launch.
  platform::SignInMode signInMode = platform::SignInMode::Ok;
  std::unique_ptr<platform::Engine> engine;
  std::optional<platform::EngineContext::Scope> driving;
  std::vector<std::string> logLines;
};

}  // namespace eatery::test
