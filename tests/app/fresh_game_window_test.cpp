// A new game at every launch of the window: without --seed each launch takes a fresh seed and its
// recording names it, so the game it dealt replays exactly; headless runs keep their one default.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/orders/order_scene_fixture.h"
#include "tests/support/test_folder.h"

namespace eatery::test {
namespace {

namespace fs = std::filesystem;

class FreshGameWindowTest : public OrderSceneFixture {
 protected:
  // The first wave a seed deals: each customer's look and each order, seated on tables 1, 2, ...
  std::vector<std::string> FirstWave(std::uint64_t seed) {
    std::vector<std::string> dealt;
    Launch(true, 1920, 1080, seed);
    StartGame();
    EXPECT_TRUE(WaitForQueue());
    const int customers = Queue().MaxCustomerNumber;
    for (int i = 1; i <= customers; ++i) {
      // The look: the folder of the customer's pictures.
      const platform::SpriteRenderer* look = Customer(i)->CustomerRenderer;
      dealt.push_back(look && look->Sprite ? fs::path(look->Sprite->Path).parent_path().string() : "");
      Drag(CustomerPath(i), TablePath(i));
    }
    EXPECT_EQ(Phase(), GameManager::GamePhase::Memorize);
    for (int i = 1; i <= customers; ++i) {
      std::string order;
      if (const OrderBehavior* bubble = Bubble(i))
        for (int dish : Dishes(*bubble)) order += std::to_string(dish) + " ";
      dealt.push_back(order);
    }
    return dealt;
  }
};

TEST_F(FreshGameWindowTest, TwoLaunchesWithoutASeedDealTwoGamesThatEachReplayExactly) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path folder = dataDir / "runs";
  fs::create_directories(folder);
  // Into a Normal game at once; the first customers walk in.
  std::ofstream(folder / "input.txt") << "0.30 press @Canvas/NormalModeButton\n0.35 release @Canvas/NormalModeButton\n";
  const std::string save =
      "{\"version\": 1, \"values\": {\"AudioMute\": {\"bool\": true}, \"TutDone3\": {\"bool\": true}}}";
  const std::string common = " --frames 150 --size 800x450 --assets " EATERY_SOURCE_DIR "/assets ";
  std::vector<std::uint64_t> seeds;
  for (const char* run : {"first", "second"}) {
    SCOPED_TRACE(run);
    const fs::path at = folder / run;
    for (const char* data : {"window-data", "replay-data"}) {
      fs::create_directories(at / data);
      std::ofstream(at / data / "save.json") << save;
    }
    const std::string window = std::string(platform::test::kWindowTestEnvironment) +
                               "xvfb-run -a -s '-screen 0 1280x720x24' " + EATERY_PROGRAM + common + "--input " +
                               (folder / "input.txt").string() + " --record " + (at / "played.txt").string() +
                               " --trace " + (at / "window.jsonl").string() + " --data-dir " +
                               (at / "window-data").string() + " > " + (at / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(window.c_str()), 0) << platform::test::ReadText(at / "out.txt");
    const std::string recording = platform::test::ReadText(at / "played.txt");
    const std::string marker = " --seed ";
    const auto said = recording.find(marker);
    ASSERT_NE(said, std::string::npos) << recording;
    seeds.push_back(std::stoull(recording.substr(said + marker.size())));
    const std::string replay = std::string("ASAN_OPTIONS=detect_leaks=0 ") + EATERY_PROGRAM + " --headless" + common +
                               "--seed " + std::to_string(seeds.back()) + " --input " + (at / "played.txt").string() +
                               " --trace " + (at / "replay.jsonl").string() + " --data-dir " +
                               (at / "replay-data").string() + " > " + (at / "replay-out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(replay.c_str()), 0) << platform::test::ReadText(at / "replay-out.txt");
    const std::string trace = platform::test::ReadText(at / "window.jsonl");
    EXPECT_NE(trace.find("OnScanTemperature"), std::string::npos) << trace;
    EXPECT_EQ(platform::test::ReadText(at / "replay.jsonl"), trace) << recording;
  }
  ASSERT_EQ(seeds.size(), 2u);
  EXPECT_NE(seeds[0], seeds[1]);
  // What the two seeds deal: different first customers and orders.
  EXPECT_NE(FirstWave(seeds[0]), FirstWave(seeds[1]));
}

}  // namespace
}  // namespace eatery::test
