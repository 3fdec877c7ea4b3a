// The engine's loop on a scene of its own (no game): how a run ends.
#include "platform/app/engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/scene/application.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/world.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

// Asks the loop to end in its third update.
class QuitInThirdFrame : public Component {
  PLATFORM_COMPONENT(QuitInThirdFrame)
 public:
  static void Describe(FieldList<QuitInThirdFrame>&) {}
  void OnUpdate() override {
    if (++updates == 3) Application::Quit();
  }
  int updates = 0;
};

ProgramDescription Program() {
  ProgramDescription d;
  d.CommandName = "enginetest";
  d.WindowTitle = "Engine test";
  d.DataFolderOrganisation = "Tests";
  d.DataFolderName = "enginetest";
  d.Version = "0.0.1";
  return d;
}

class EngineTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Run by hand or by the test runner: never a real window or sound device.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const auto assets = folder.Path() / "assets";
    std::filesystem::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "scenes.json") << "[\"scenes/empty.json\"]";
    std::ofstream(assets / "scenes" / "empty.json") << "{\"objects\": [{\"name\": \"Main Camera\", \"Camera\": {}}]}";
    options.Headless = GetParam();
    options.AssetsDir = assets.string();
    options.DataDir = (folder.Path() / "data").string();
    options.Width = 320;
    options.Height = 180;
    options.Frames = 1000;
  }

  test::TestFolder folder{"engine"};
  ProgramOptions options;
};

TEST_P(EngineTest, ApplicationQuitEndsTheLoopAfterThatFrame) {
  test::LogCapture log;
  RegisterPlatformComponents();
  Application::Quit();  // asked by an earlier run in this process: not this run's
  Engine engine(Program(), options);
  std::string error;
  ASSERT_TRUE(engine.Start(&error)) << error;
  auto& quitter = engine.GetWorld().CreateObject("Quitter").AddComponent<QuitInThirdFrame>();
  EXPECT_TRUE(engine.RunFrame());
  EXPECT_TRUE(engine.RunFrame());
  EXPECT_FALSE(engine.RunFrame());
  EXPECT_EQ(quitter.updates, 3);
  EXPECT_FALSE(engine.RunFrame()) << "the run stays over";
  EXPECT_EQ(engine.ExitCode(), 0);
}

using WindowEngineTest = EngineTest;

TEST_P(WindowEngineTest, ClosingTheWindowEndsTheLoop) {
  test::LogCapture log;
  RegisterPlatformComponents();
  Engine engine(Program(), options);
  std::string error;
  ASSERT_TRUE(engine.Start(&error)) << error;
  EXPECT_TRUE(engine.RunFrame());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
  EXPECT_FALSE(engine.RunFrame());
  EXPECT_EQ(engine.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndWindow, EngineTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& run) { return run.param ? "Headless" : "Window"; });
INSTANTIATE_TEST_SUITE_P(Window, WindowEngineTest, ::testing::Values(false));

}  // namespace
}  // namespace platform
