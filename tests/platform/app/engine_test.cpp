// The engine's loop on a scene of its own (no game): how a run ends, and a game played in the
// window on an uneven real clock replaying headless step for step.
#include "platform/app/engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/input/input.h"
#include "platform/scene/application.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "tests/support/sdl_events.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

using platform::test::MouseEvent;
using platform::test::WindowEvent;
using platform::test::KeyEvent;

// Asks the loop to end in its third update.
class QuitInThirdFrame : public Component {
  PLATFORM_COMPONENT(QuitInThirdFrame)
 public:
  static void Describe(FieldList<QuitInThirdFrame>&) {}
  void OnUpdate() override {
    if (++updates == 3) Application::Of(GetWorld()).Quit();
  }
  int updates = 0;
};

// Traces what the game sees of the pointer and keys, with a draw of the shared random source, so
// a replay that feeds an event a step early or late, or draws differently, traces differently.
class InputWitness : public Component {
  PLATFORM_COMPONENT(InputWitness)
 public:
  static void Describe(FieldList<InputWitness>&) {}
  void OnUpdate() override {
    const Input& input = *GetWorld().GetSystem<Input>();
    const Vec2 at = input.PointerScreenPosition();
    std::ostringstream seen;
    if (input.PointerPressedThisFrame()) seen << " pressed";
    if (input.PointerReleasedThisFrame()) seen << " released";
    if (input.KeyPressedThisFrame("Space")) seen << " space";
    if (seen.tellp() > 0) {
      seen << " at " << at.x << "," << at.y << " draw " << GetWorld().RandomSource().Range(0, 1000);
      Trace::Emit("witness", seen.str());
    }
  }
};

// Traces the screen's size at each step that sees a new one.
class ScreenWitness : public Component {
  PLATFORM_COMPONENT(ScreenWitness)
 public:
  static void Describe(FieldList<ScreenWitness>&) {}
  void OnUpdate() override {
    const Screen& screen = Screen::Of(GetWorld());
    const std::string size = std::to_string(screen.WidthPixels()) + "x" + std::to_string(screen.HeightPixels());
    if (size != seen) Trace::Emit("screen", size);
    seen = size;
  }
  std::string seen;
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
  Application::Of(EngineContext::Current()).Quit();  // asked outside this engine: not this run's
  Engine engine(Program(), options);
  double now = 100.0;  // the window's real clock, one step a frame
  engine.SetRealClock([&now] { return now; });
  std::string error;
  ASSERT_TRUE(engine.Start(&error)) << error;
  auto& quitter = engine.GetWorld().CreateObject("Quitter").AddComponent<QuitInThirdFrame>();
  EXPECT_TRUE(engine.RunFrame());
  now += FixedStepClock::kStepSeconds;
  EXPECT_TRUE(engine.RunFrame());
  now += FixedStepClock::kStepSeconds;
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

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An event the window system delivers just before the engine's frame `frame`.
struct Pushed {
  int frame;
  SDL_Event event;
};

// Runs the engine in its window to the end, the clock standing at `start` and moved by
// `advance(frame)` after each frame, with `pushes` delivered; `witnesses` adds objects first.
void PlayInWindow(const ProgramDescription& program, const ProgramOptions& options, double start,
                  const std::vector<Pushed>& pushes, const std::function<double(int)>& advance,
                  const std::function<void(World&)>& witnesses, int maxFrames) {
  Engine engine(program, options);
  double now = start;
  engine.SetRealClock([&now] { return now; });
  std::string error;
  ASSERT_TRUE(engine.Start(&error)) << error;
  witnesses(engine.GetWorld());
  int frame = 0;
  bool running = true;
  while (running) {
    for (const Pushed& p : pushes) {
      SDL_Event copy = p.event;
      if (p.frame == frame) {
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
      }
    }
    running = engine.RunFrame();
    now += advance(frame);
    ++frame;
    ASSERT_LT(frame, maxFrames);
  }
  ASSERT_EQ(engine.ExitCode(), 0);
}

// Replays `recording` headless with the same options, writing its trace to `trace`.
void ReplayHeadless(const ProgramDescription& program, ProgramOptions options, const std::filesystem::path& recording,
                    const std::filesystem::path& trace, const std::function<void(World&)>& witnesses) {
  options.Headless = true;
  options.RecordFile.clear();
  options.InputFile = recording.string();
  options.TraceFile = trace.string();
  Engine engine(program, options);
  std::string error;
  ASSERT_TRUE(engine.Start(&error)) << error;
  witnesses(engine.GetWorld());
  while (engine.RunFrame()) {
  }
  ASSERT_EQ(engine.ExitCode(), 0);
}

TEST_P(WindowEngineTest, AGamePlayedInTheWindowOnAnUnevenClockReplaysHeadlessByteForByte) {
  test::LogCapture log;
  RegisterPlatformComponents();
  const auto recording = folder.Path() / "played.txt";
  const auto played = folder.Path() / "played.jsonl";
  const auto replayed = folder.Path() / "replayed.jsonl";
  options.Frames = 150;
  options.Seed = 41;

  // The window: frames 4 to 40 ms apart, now and then several in one step, and a stall of half a
  // second, with the player's events arriving between frames (some in frames that take no step).
  options.RecordFile = recording.string();
  options.TraceFile = played.string();
  const auto witnesses = [](World& world) { world.CreateObject("Witness").AddComponent<InputWitness>(); };
  {
    const double gaps[] = {0.004, 0.016, 0.017, 0.0, 0.040, 0.009, 0.0166, 0.5, 0.011, 0.021};
    const std::vector<Pushed> pushes = {
        {3, MouseEvent(SDL_MOUSEBUTTONDOWN, 40, 50)},   {3, MouseEvent(SDL_MOUSEMOTION, 60, 50)},
        {4, MouseEvent(SDL_MOUSEMOTION, 80, 90)},       {6, MouseEvent(SDL_MOUSEBUTTONUP, 81, 90)},
        {7, MouseEvent(SDL_MOUSEBUTTONDOWN, 200, 100)}, {7, MouseEvent(SDL_MOUSEBUTTONUP, 201, 100)},  // one step
        {12, KeyEvent(SDL_KEYDOWN, SDLK_SPACE)},   {14, MouseEvent(SDL_MOUSEBUTTONDOWN, 10, 10)},
        {15, WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},                  // lets go of both
        {18, WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {30, MouseEvent(SDL_MOUSEBUTTONDOWN, 300, 170)}, {31, MouseEvent(SDL_MOUSEBUTTONUP, 300, 170)},
    };
    ASSERT_NO_FATAL_FAILURE(PlayInWindow(
        Program(), options, 7.0, pushes, [&](int frame) { return gaps[frame % std::size(gaps)]; }, witnesses, 1000));
  }
  ASSERT_NO_FATAL_FAILURE(ReplayHeadless(Program(), options, recording, replayed, witnesses));
  const std::string trace = ReadAll(played);
  EXPECT_NE(trace.find("\"detail\":\"OnApplicationFocus\""), std::string::npos) << trace;
  EXPECT_NE(trace.find(" space at 201,100"), std::string::npos) << trace;
  EXPECT_NE(trace.find("released at 201,100"), std::string::npos) << trace;
  EXPECT_EQ(ReadAll(replayed), trace) << ReadAll(recording);
}

// The window's size changes, by a scripted resize and by the player's full-screen key, each first
// seen in a frame that takes no step: the recording has each at the step that first sees it, so
// the replay sees each at that step, and a press after it at the same place.
TEST_P(WindowEngineTest, AWindowResizedMidGameReplaysHeadlessByteForByte) {
  test::LogCapture log;
  RegisterPlatformComponents();
  const auto script = folder.Path() / "script.txt";
  const auto recording = folder.Path() / "played.txt";
  const auto played = folder.Path() / "played.jsonl";
  const auto replayed = folder.Path() / "replayed.jsonl";
  std::ofstream(script) << "0.1 resize 400 300\n";
  // Above the window's smallest size, so the replay starts at the size the window had.
  options.Width = 640;
  options.Height = 360;
  options.Frames = 30;
  options.Seed = 23;  // the replay's too (a window without one takes a fresh seed)
  options.InputFile = script.string();
  options.RecordFile = recording.string();
  options.TraceFile = played.string();
  const auto witnesses = [](World& world) {
    world.CreateObject("Witness").AddComponent<InputWitness>();
    world.CreateObject("Screen Witness").AddComponent<ScreenWitness>();
  };
  {
    // The frames after which the clock stands still, so the next frame takes no step: the one
    // that plays the resize (step 6), and the one before the full-screen key.
    const std::set<int> standing = {5, 15};
    const std::vector<Pushed> pushes = {
        {10, MouseEvent(SDL_MOUSEBUTTONDOWN, 390, 290)}, {11, MouseEvent(SDL_MOUSEBUTTONUP, 390, 290)},
        {16, KeyEvent(SDL_KEYDOWN, SDLK_F11)},      {18, MouseEvent(SDL_MOUSEBUTTONDOWN, 500, 400)},
        {19, MouseEvent(SDL_MOUSEBUTTONUP, 500, 400)},
    };
    ASSERT_NO_FATAL_FAILURE(PlayInWindow(
        Program(), options, 3.0, pushes,
        [&](int frame) { return standing.count(frame) == 0 ? FixedStepClock::kStepSeconds : 0.0; }, witnesses, 100));
  }
  ASSERT_NO_FATAL_FAILURE(ReplayHeadless(Program(), options, recording, replayed, witnesses));
  const std::string trace = ReadAll(played);
  const std::string recorded = ReadAll(recording);
  // Asked at step 6, the window has the size from the next step on; then full screen (the
  // display's size).
  EXPECT_NE(recorded.find("0.1166 resize 400 300\n"), std::string::npos) << recorded;
  EXPECT_NE(trace.find("\"detail\":\"400x300\""), std::string::npos) << trace;
  EXPECT_NE(trace.find(" pressed at 390,290"), std::string::npos) << trace;
  std::istringstream lines(recorded);
  int resizes = 0;
  for (std::string line; std::getline(lines, line);) resizes += line.find(" resize ") != std::string::npos ? 1 : 0;
  EXPECT_EQ(resizes, 2) << "each size once: " << recorded;
  EXPECT_EQ(ReadAll(replayed), trace) << recorded;
}

using HeadlessEngineTest = EngineTest;

// A PNG's width and height, from its header.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
  const std::string bytes = ReadAll(path);
  if (bytes.size() < 24) return {0, 0};
  auto word = [&bytes](std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

TEST_P(HeadlessEngineTest, ScreenshotsAfterAScriptedResizeAreTakenAtTheNewSize) {
  test::LogCapture log;
  RegisterPlatformComponents();
  const auto script = folder.Path() / "script.txt";
  std::ofstream(script) << "0.05 resize 200 150\n";
  options.InputFile = script.string();
  options.Frames = 6;
  options.Screenshots = {{(folder.Path() / "before.png").string(), 1, {}},
                         {(folder.Path() / "after.png").string(), 5, {}}};
  Engine engine(Program(), options);
  std::string error;
  ASSERT_TRUE(engine.Start(&error)) << error;
  while (engine.RunFrame()) {
  }
  ASSERT_EQ(engine.ExitCode(), 0);
  EXPECT_EQ(PngSize(folder.Path() / "before.png"), std::make_pair(320, 180));
  EXPECT_EQ(PngSize(folder.Path() / "after.png"), std::make_pair(200, 150));
  EXPECT_EQ(Screen::Of(engine.GetWorld()).WidthPixels(), 200) << "the drawing keeps the size the script gave";
}

INSTANTIATE_TEST_SUITE_P(Headless, HeadlessEngineTest, ::testing::Values(true));
INSTANTIATE_TEST_SUITE_P(HeadlessAndWindow, EngineTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& run) { return run.param ? "Headless" : "Window"; });
INSTANTIATE_TEST_SUITE_P(Window, WindowEngineTest, ::testing::Values(false));

}  // namespace
}  // namespace platform
