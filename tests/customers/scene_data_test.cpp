// The game scene's data the queue and the tables rely on is refused at load, naming the file and
// the JSON path, and a wave with no customer starts no entrance.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/load_context.h"
#include "tests/customers/customer_scene_fixture.h"

namespace eatery::test {
namespace {

using Json = nlohmann::ordered_json;

// Damages copies of the game scene's JSON one detail at a time and expects each to be refused with
// a given path and message, then plays a wave of no customers. The helpers find objects by name,
// and the expected paths are built from the positions found, so reordering the scene's objects
// does not break the cases. The wave table has to be set before the refusals are checked, because
// the number of queue spots is measured against the largest wave.
class SceneDataTest : public CustomerSceneFixture {
 protected:
  // Searches the top level only, not children. The result refers into the given scene, so a case
  // edits that scene through it; a missing name throws, so no case can go on without its edit.
  static Json& Named(Json& scene, const std::string& name) {
    for (auto& object : scene["objects"])
      if (object["name"] == name) return object;
    throw std::runtime_error("no object " + name);
  }
  static Json& TableOne(Json& scene) { return Named(scene, "Tables")["children"][0]; }
  static int IndexOf(Json& scene, const std::string& name) {
    int i = 0;
    for (auto& object : scene["objects"]) {
      if (object["name"] == name) return i;
      ++i;
    }
    return -1;
  }
};

TEST_F(SceneDataTest, DataTheQueueAndTablesRelyOnIsRefusedWithTheFileAndPath) {
  Launch();
  SetWaves({4});  // the largest wave has four customers
  const Json base = GameSceneJson();
  // IndexOf takes a scene it may change, since indexing JSON with [] can add a missing key, so it
  // gets a copy and base stays intact.
  const std::string queue = "/objects/" + std::to_string([&] { Json s = base; return IndexOf(s, "QueueManager"); }()) + "/QueueManager";
  const std::string tables = "/objects/" + std::to_string([&] { Json s = base; return IndexOf(s, "TableManager"); }()) + "/TableManager";
  const std::string tableOne =
      "/objects/" + std::to_string([&] { Json s = base; return IndexOf(s, "Tables"); }()) + "/children/0/TableBehavior";
  // Each entry holds a label, the edit, the path and the message text expected. Erasing queue spot
  // 3, for example, leaves three spots for a wave of four, hence "has 3".
  const BrokenScene cases[] = {
      {"no customer template", [](Json& s) { Named(s, "QueueManager")["QueueManager"]["CustomerPrefabs"] = Json::array(); },
       queue + "/CustomerPrefabs", "needs at least one customer template"},
      {"a template that is not a customer",
       [](Json& s) { Named(s, "QueueManager")["QueueManager"]["CustomerPrefabs"][1] = "Prefabs/UI/LeaderboardScreen"; },
       queue + "/CustomerPrefabs/1", "has no CustomerBehavior"},
      {"fewer queue spots than the largest wave",
       [](Json& s) { Named(s, "QueueManager")["QueueManager"]["QueueSpot"].erase(3); }, queue + "/QueueSpot",
       "largest wave (4), has 3"},
      {"an exit path of one point", [](Json& s) { Named(s, "QueueManager")["QueueManager"]["ExitRightSpot"].erase(1); },
       queue + "/ExitRightSpot", "needs exactly two points"},
      {"a basin too far for the scan stop",
       [](Json& s) { Named(s, "QueueManager")["QueueManager"]["HandSanitizerSpot"] = Json::array({30, -10, 0}); },
       queue + "/HandSanitizerSpot", "must end before the queue walk starts at 4.5 s"},
      {"a table with one dish position",
       [](Json& s) {
         auto& spots = TableOne(s)["TableBehavior"]["FoodPlaceholderPosition"];
         spots = Json::array({spots[0]});
       },
       tableOne + "/FoodPlaceholderPosition", "needs at least 2 dish positions, has 1"},
      {"no marker", [](Json& s) { Named(s, "TableManager")["TableManager"]["TableIndicator"] = nullptr; },
       tables + "/TableIndicator", "needs the selection marker object"},
  };
  ExpectRefused(base, cases);
}

TEST_F(SceneDataTest, AWaveWithNoCustomerStartsNoEntrance) {
  Launch();
  SetWaves({0});  // set after the wave table's own load check
  int scans = 0;
  auto scanned = QueueManager::OnScanTemperature.In(World()).Connect([&] { ++scans; });
  StartGame();
  // Long enough for a scan to show: EntranceTest keeps the door walk plus 1.5 s plus the basin
  // walk under 4 s, so a customer would reach the door, and be scanned, within 2.5 s.
  Seconds(3);
  EXPECT_TRUE(Queue().QueueList.empty());
  EXPECT_EQ(scans, 0);
  // Zero scans would also be seen if the wave had never been drawn; the log line shows that it was
  // reached and found empty.
  EXPECT_TRUE(Logged("no customer; no entrance is started"));
}

}  // namespace
}  // namespace eatery::test
