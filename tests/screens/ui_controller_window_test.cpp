// The real window on a virtual X display: the keyboard focus taken away mid-game pauses it, game
// time stands still, and it stays paused after the focus comes back until the player resumes.
// Leak checking is off for this run, as for the program's own window test: the X and OpenGL
// libraries keep allocations past exit from modules already unloaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/test_folder.h"

namespace eatery::test {
namespace {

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

TEST(UIControllerWindowTest, FocusMovedAwayMidGamePausesItAndItStaysPausedAfterTheFocusReturns) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run or xwininfo is not installed";
  const fs::path folder = platform::test::MakeUniqueTempFolder("eatery-window-focus");
  fs::create_directories(folder / "d");
  std::ofstream(folder / "d" / "save.json")
      << R"({"version": 1, "values": {"AudioMute": {"bool": true}, "TutDone3": {"bool": true}}})" << "\n";
  // A Normal game: its first queue is ready about 12 s of play in; the helper takes the focus away
  // as soon as the trace (written frame by frame) shows it, and gives it back 2 s later; Escape
  // resumes at 26 s of play; the run ends by itself at 30 s of play (1800 steps). Everything
  // waits on the game's own progress, so a slow machine only makes the run longer.
  std::ofstream(folder / "input.txt") << "1.0 press @Canvas/NormalModeButton\n1.1 release @Canvas/NormalModeButton\n"
                                         "26.0 keydown Escape\n26.1 keyup Escape\n";
  const fs::path trace = folder / "trace.txt";
  const std::string game = std::string(EATERY_PROGRAM) + " --frames 1800 --size 800x450 --assets " EATERY_SOURCE_DIR
                           "/assets --data-dir " + (folder / "d").string() + " --input " + (folder / "input.txt").string() +
                           " --trace " + trace.string() + " > " + (folder / "out.txt").string() + " 2>&1";
  const std::string helper = "python3 " EATERY_SOURCE_DIR "/tests/screens/ui_controller_window_focus.py " + trace.string() +
                             " 2 $pid > " + (folder / "helper.txt").string() + " 2>&1";
  const std::string script = game + " & pid=$!; " + helper + "; helped=$?; wait $pid && exit $helped";
  const std::string command = std::string(platform::test::kWindowTestEnvironment) + "timeout 300 xvfb-run -a -s "
                              "'-screen 0 1280x720x24' sh -c '" + script + "'";
  const int status = std::system(command.c_str());
  ASSERT_EQ(status, 0) << ReadAll(folder / "out.txt") << ReadAll(folder / "helper.txt");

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
  // Game time ran only through the pause animation (0.35 s, in frames of at most 0.1 s while
  // the window has no focus), and not at all for the ten seconds after.
  EXPECT_LT(phases[pause + 1] - phases[pause], 0.6) << ReadAll(trace);
  EXPECT_NEAR(focusChanges[1], phases[pause + 1], 1e-3) << "no game time between the return and the resume";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace eatery::test
