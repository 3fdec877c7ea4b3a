// A window size remembered from a larger screen opens onto this one (a virtual display of
// 1280 x 720): the window is no larger than the screen and lies on it, and the size it then had
// is the one remembered next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowFitTest, ARememberedSizeLargerThanTheScreenOpensOntoIt) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const platform::test::TestFolder folder("eatery-window-fit");
  const fs::path at = folder.Path();
  fs::create_directories(at / "d");
  std::ofstream(at / "d" / "window.json") << "{\"height\":1600,\"width\":2600}\n";
  const std::string command = std::string(platform::test::kWindowTestEnvironment) +
                              "timeout 60 xvfb-run -a -s '-screen 0 1280x720x24' " + EATERY_PROGRAM +
                              " --frames 20 --assets " EATERY_SOURCE_DIR "/assets --data-dir " + (at / "d").string() +
                              " > " + (at / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << platform::test::ReadText(at / "out.txt");
  const std::string output = platform::test::ReadText(at / "out.txt");
  EXPECT_NE(output.find("the remembered size 2600x1600 does not fit the screen"), std::string::npos) << output;
  const auto saved = nlohmann::json::parse(platform::test::ReadText(at / "d" / "window.json"));
  EXPECT_LE(saved.at("width").get<int>(), 1280) << saved;
  EXPECT_LE(saved.at("height").get<int>(), 720) << saved;
  EXPECT_GE(saved.at("width").get<int>(), 320) << saved;
}

}  // namespace
