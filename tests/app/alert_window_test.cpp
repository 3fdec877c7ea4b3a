// A failed sign-in in the real window, on a virtual display: the game's own alert panel shows and
// the frame loop goes on behind it (the operating system's message box would stop it until
// dismissed, and nobody dismisses it here: the run would never end).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(AlertWindowTest, AFailedSignInShowsTheGamesAlertWhileFramesKeepComing) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const platform::test::TestFolder folder("eatery-alert-window");
  const fs::path at = folder.Path();
  fs::create_directories(at / "d");
  std::ofstream(at / "d" / "save.json") << "{\"version\": 1, \"values\": {\"AudioMute\": {\"bool\": true}}}";
  std::ofstream(at / "input.txt") << "0.30 press @Canvas/NormalModeLdButton\n0.35 release @Canvas/NormalModeLdButton\n";
  // The sign-in answers 0.5 s after the press; the picture is taken a second after that.
  const std::string command = std::string(platform::test::kWindowTestEnvironment) +
                              "timeout 60 xvfb-run -a -s '-screen 0 1280x720x24' " + EATERY_PROGRAM +
                              " --frames 150 --size 800x450 --sign-in fail --assets " EATERY_SOURCE_DIR
                              "/assets --data-dir " + (at / "d").string() + " --input " + (at / "input.txt").string() +
                              " --trace " + (at / "trace.jsonl").string() + " --screenshot " +
                              (at / "alert.png").string() + "@140 > " + (at / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << platform::test::ReadText(at / "out.txt");
  const std::string trace = platform::test::ReadText(at / "trace.jsonl");
  const auto alert = trace.find("alert: Failed: Failed to open leaderboard");
  ASSERT_NE(alert, std::string::npos) << trace;
  EXPECT_TRUE(fs::exists(at / "alert.png")) << platform::test::ReadText(at / "out.txt");
  EXPECT_GT(fs::file_size(at / "alert.png"), 10000u);
  // The frame of the alert's line, and frames traced after it.
  const auto frameAt = trace.rfind("{\"frame\":", alert);
  ASSERT_NE(frameAt, std::string::npos);
  const int alertFrame = std::stoi(trace.substr(frameAt + 9));
  EXPECT_LT(alertFrame, 110) << trace;
  EXPECT_NE(platform::test::ReadText(at / "out.txt").find("screenshot: "), std::string::npos);
}

}  // namespace
