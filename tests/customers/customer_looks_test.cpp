// Eight customer looks, and a wave's customers drawn so that none look alike while there are
// looks to spare: no wave ever shows three identical customers.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/customers/customer_scene_fixture.h"

namespace eatery::test {
namespace {

class CustomerLooksTest : public CustomerSceneFixture {
 protected:
  // How many customers of the wave now in the queue wear each look (the folder of their pictures).
  std::map<std::string, int> LooksOfTheWave() {
    std::map<std::string, int> looks;
    for (const auto& ref : Queue().QueueList) {
      const CustomerBehavior* customer = ref.Get();
      if (!customer || !customer->CustomerRenderer || !customer->CustomerRenderer->Sprite) continue;
      ++looks[std::filesystem::path(customer->CustomerRenderer->Sprite->Path).parent_path().string()];
    }
    return looks;
  }
  // The wave's customers go and a new wave of `customers` is drawn.
  void DrawAgain(int customers) {
    for (const auto& ref : Queue().QueueList)
      if (CustomerBehavior* customer = ref.Get()) World().Destroy(customer->Object());
    Frames(1);
    SetWaves({customers});
    Queue().SpawnCustomer();
    Frames(1);  // the customers take their sprites when they first become active
  }
};

TEST_F(CustomerLooksTest, WavesOfUpToEightShowEveryCustomerDifferentAndLargerOnesNoThreeAlike) {
  Launch();
  SetWaves({4});
  StartGame();
  EXPECT_GE(Queue().CustomerPrefabs.size(), 8u);
  std::map<std::string, int> seen;
  for (const int customers : {4, 8, 10, 16}) {
    SCOPED_TRACE(std::to_string(customers) + " customers");
    for (int wave = 0; wave < 30; ++wave) {
      DrawAgain(customers);
      const auto looks = LooksOfTheWave();
      int count = 0;
      for (const auto& [look, n] : looks) {
        count += n;
        seen[look] += n;
        // One each while the templates last; then every template once more before any a third time.
        EXPECT_LE(n, (customers + 7) / 8) << look;
      }
      EXPECT_EQ(count, customers);
    }
  }
  EXPECT_EQ(seen.size(), 8u) << "every look comes";
}

}  // namespace
}  // namespace eatery::test
