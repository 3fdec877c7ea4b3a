// A game in the window, on a stepped clock: the keyboard focus taken away mid-game pauses it,
// game time stands still, and it stays paused after the focus comes back until the player resumes.
// The window is SDL's own (its dummy video driver) and gets the focus events a window manager
// sends, between frames, as a player would cause them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_components.h"
#include "app/game_program.h"
#include "game_state/game_manager.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "tests/support/sdl_events.h"
#include "tests/support/test_folder.h"

namespace eatery {
namespace {

using platform::test::WindowEvent;
using platform::test::KeyEvent;

namespace fs = std::filesystem;

struct TraceLine {
  double time;
  std::string kind;
  std::string detail;
};

std::vector<TraceLine> ReadTrace(const fs::path& path) {
  std::vector<TraceLine> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) lines.push_back({j["time"].get<double>(), j["kind"].get<std::string>(), j["detail"].get<std::string>()});
  }
  return lines;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FocusPauseWindowTest, FocusMovedAwayMidGamePausesItAndItStaysPausedAfterTheFocusReturns) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  platform::RegisterPlatformComponents();
  RegisterGameComponents();
  platform::Log::SetEchoToStderr(false);
  platform::test::TestFolder folder("focus-pause");
  fs::create_directories(folder.Path() / "d");
  std::ofstream(folder.Path() / "d" / "save.json")
      << R"({"version": 1, "values": {"AudioMute": {"bool": true}, "TutDone3": {"bool": true}}})" << "\n";
  std::ofstream(folder.Path() / "input.txt") << "1.0 press @Canvas/NormalModeButton\n1.1 release @Canvas/NormalModeButton\n";
  const fs::path trace = folder.Path() / "trace.txt";
  platform::ProgramOptions options;
  options.AssetsDir = EATERY_SOURCE_DIR "/assets";
  options.DataDir = (folder.Path() / "d").string();
  options.InputFile = (folder.Path() / "input.txt").string();
  options.TraceFile = trace.string();
  options.Width = 800;
  options.Height = 450;
  {
    platform::Engine engine(Description(), options);
    double now = 0.0;
    engine.SetRealClock([&now] { return now; });
    std::string error;
    ASSERT_TRUE(engine.Start(&error)) << error;
    // A Normal game's first queue is ready about 12 s of play in; the focus goes then and comes
    // back 2 s later; Escape resumes 10 s after that.
    constexpr double kFrame = 1.0 / 60.0;
    auto run = [&](double seconds) {
      for (double left = seconds; left > 0.0; left -= kFrame) {
        ASSERT_TRUE(engine.RunFrame());
        now += kFrame;
      }
    };
    auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
    for (int frame = 0; !(GameManager::Of(engine.GetWorld()) && GameManager::Of(engine.GetWorld())->CurrentGamePhase ==
                                                       GameManager::GamePhase::Seating);
         ++frame) {
      ASSERT_LT(frame, 60 * 40) << "no queue ready in 40 s of play\n" << ReadAll(trace);
      run(kFrame);
    }
    push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    run(2.0);
    push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    run(10.0);
    EXPECT_EQ(GameManager::Of(engine.GetWorld())->CurrentGamePhase, GameManager::GamePhase::Pause) << "not resumed by the focus";
    push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    run(0.1);
    push(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    run(1.0);
    EXPECT_EQ(GameManager::Of(engine.GetWorld())->CurrentGamePhase, GameManager::GamePhase::Seating) << "resumed by Escape";
  }
  platform::Log::SetEchoToStderr(true);

  const std::vector<TraceLine> lines = ReadTrace(trace);
  std::size_t ready = 0;
  while (ready < lines.size() && lines[ready].detail != "OnQueueReady") ++ready;
  ASSERT_LT(ready, lines.size()) << ReadAll(trace);
  std::vector<double> focusChanges, phases;
  std::vector<std::string> phaseNames;
  for (std::size_t i = ready; i < lines.size(); ++i) {
    if (lines[i].detail == "OnApplicationFocus") focusChanges.push_back(lines[i].time);
    if (lines[i].kind == "phase") {
      phases.push_back(lines[i].time);
      phaseNames.push_back(lines[i].detail);
    }
  }
  ASSERT_EQ(focusChanges.size(), 2u) << "lost, then gained, after the queue was ready\n" << ReadAll(trace);
  // The phase right after the ready queue's Seating: the pause, when the focus went; then the
  // resume by Escape, long after the focus came back.
  std::size_t pause = 0;
  while (pause < phaseNames.size() && phaseNames[pause] != "Pause") ++pause;
  ASSERT_LT(pause + 1, phaseNames.size()) << ReadAll(trace);
  EXPECT_NEAR(phases[pause], focusChanges[0], 1e-3) << "paused as the focus went";
  EXPECT_EQ(phaseNames[pause + 1], "Seating") << "the phase from before the pause";
  // Game time ran only through the pause animation (0.35 s), and not at all for the ten seconds
  // after.
  EXPECT_LT(phases[pause + 1] - phases[pause], 0.6) << ReadAll(trace);
  EXPECT_NEAR(focusChanges[1], phases[pause + 1], 1e-3) << "no game time between the return and the resume";
}

}  // namespace
}  // namespace eatery
