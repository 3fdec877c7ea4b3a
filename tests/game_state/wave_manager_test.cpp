/*
 * Checks how WaveManager steps through its wave table and how a scene load refuses a table that
 * does not fit its indices. The stepping and counting tests build a table in code and set the mode
 * on the fixture's GameManager; the load test passes scene text to the loader and compares the
 * whole error. The mode has to be set before StartPlay, which picks the first wave, and
 * SetNextWave then moves on from there.
 */
#include "game_state/wave_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_state/game_manager.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "tests/game_state/game_state_fixture.h"

namespace eatery {
namespace {

using Mode = GameManager::GameMode;

// A table of `length` waves; wave i has i + 1 customers, slot j ordering j + 1 dishes.
std::vector<WaveInfo> Table(int length) {
  // Tying both counts to the position makes a wrong index show up as a wrong number: wave 2 has 3
  // customers, who order 1, 2 and 3 dishes.
  std::vector<WaveInfo> table(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i)
    for (int j = 0; j <= i; ++j) table[static_cast<std::size_t>(i)].CustomerNumber.push_back({j + 1});
  return table;
}

class WaveManagerTest : public test::GameStateTest {
 protected:
  // The default extreme start of 5 needs at least 6 waves, which the tables of 6 and 8 used here
  // provide.
  WaveManager& Waves(int length, int repeatIndex, int extremeStart = 5) {
    auto& object = world->CreateObject("WaveManager");
    object.SetActive(false);  // fields first, as the scene loader does
    auto& waves = object.AddComponent<WaveManager>();
    waves.WaveDetail = Table(length);
    waves.NormalModeRepeatIndex = repeatIndex;
    waves.ExtremeModeStartIndex = extremeStart;
    object.SetActive(true);
    return waves;
  }
  // Made with the fixture, so it is there before Waves activates a wave manager.
  GameManager& game = Make<GameManager>("GameManager");
};

TEST_F(WaveManagerTest, WaveSequencesOfBothModes) {
  struct Case {
    const char* name;
    Mode mode;
    int length;
    int repeatIndex;
    WaveManager::RepeatWave repeatMode;
    std::vector<int> waves;
  };
  using R = WaveManager::RepeatWave;
  // Normal mode climbs from 0 to the repeat index and stays there. Extreme mode starts at its own
  // index and stays on the last wave, which is 7 in a table of 8. The StartOver rows expect the
  // same sequences as LastWave.
  const Case cases[] = {
      {"normal, repeat 3", Mode::Normal, 8, 3, R::LastWave, {0, 1, 2, 3, 3, 3, 3}},
      {"normal, repeat 3, start over", Mode::Normal, 8, 3, R::StartOver, {0, 1, 2, 3, 3, 3, 3}},
      {"normal, repeat 0", Mode::Normal, 6, 0, R::LastWave, {0, 0, 0, 0}},
      {"extreme from 5 of 8", Mode::Extreme, 8, 3, R::LastWave, {5, 6, 7, 7, 7}},
      {"extreme from 5 of 8, start over", Mode::Extreme, 8, 3, R::StartOver, {5, 6, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    auto& waves = Waves(c.length, c.repeatIndex);
    waves.RepeatMode = c.repeatMode;
    game.CurrentGameMode = c.mode;
    game.StartPlay();
    // The first wave is recorded before any step, so a row of 7 waves takes 6 calls to
    // SetNextWave.
    std::vector<int> seen{waves.CurrentWave};
    while (seen.size() < c.waves.size()) {
      waves.SetNextWave();
      seen.push_back(waves.CurrentWave);
    }
    EXPECT_EQ(seen, c.waves) << c.name;
    // The manager goes before the next case creates its own, so there is one at a time.
    world->Destroy(waves.Object());
    world->FlushDestroyed();
  }
  EXPECT_TRUE(logLines.empty());
}

TEST_F(WaveManagerTest, CustomerAndDishCountsComeFromTheCurrentWave) {
  auto& waves = Waves(8, 3);
  waves.CurrentWave = 2;
  EXPECT_EQ(waves.GetWaveCustomerNumber(), 3);
  EXPECT_EQ(waves.GetCustomerOrderCount(0), 1);
  EXPECT_EQ(waves.GetCustomerOrderCount(2), 3);
  waves.WaveDetail[2].CustomerNumber[0].OrderCount = 4;  // read when asked, not cached
  EXPECT_EQ(waves.GetCustomerOrderCount(0), 4);
}

// "WaveDetail" as a scene gives it: `length` waves of one customer each.
std::string WaveDetail(int length) {
  std::string table;
  // Gives no outer braces, so a case can append more fields after the list. Each customer is an
  // empty record and takes the default order count.
  for (int i = 0; i < length; ++i) table += std::string(i ? ", " : "") + R"({"CustomerNumber": [{}]})";
  return R"("WaveDetail": [)" + table + "]";
}

TEST_F(WaveManagerTest, ATableThatDoesNotFitItsIndicesStopsTheLoad) {
  // The loader is handed no registry below, so the type has to be in the shared one.
  platform::ComponentRegistry::Shared().Register<WaveManager>();
  struct Case {
    std::string fields;
    std::string error;
  };
  const std::string at = "scenes/game.json: /objects/0/WaveManager/";
  // An empty error means the load succeeds. The table must reach one past the larger index: 3 and
  // 5 need 6 waves, 7 and 2 need 8. The last two rows give six waves, so the length passes and the
  // customers are what is refused.
  const Case cases[] = {
      {WaveDetail(6) + R"(, "NormalModeRepeatIndex": 3)", ""},
      {WaveDetail(5) + R"(, "NormalModeRepeatIndex": 3)",
       at + "WaveDetail: has 5 waves, needs at least 6 (NormalModeRepeatIndex 3, ExtremeModeStartIndex 5)"},
      {WaveDetail(6) + R"(, "NormalModeRepeatIndex": 7, "ExtremeModeStartIndex": 2)",
       at + "WaveDetail: has 6 waves, needs at least 8 (NormalModeRepeatIndex 7, ExtremeModeStartIndex 2)"},
      // Would take the game outside the table on its first SetNextWave or StartPlay.
      {WaveDetail(6) + R"(, "NormalModeRepeatIndex": -1)", at + "NormalModeRepeatIndex: -1 is below 0"},
      {WaveDetail(6) + R"(, "ExtremeModeStartIndex": -2)", at + "ExtremeModeStartIndex: -2 is below 0"},
      {R"("WaveDetail": [{}, {}, {}, {}, {}, {}])", at + "WaveDetail/0/CustomerNumber: a wave needs a customer"},
      {R"("WaveDetail": [{"CustomerNumber": [{}, {"OrderCount": 0}]}, {}, {}, {}, {}, {}])",
       at + "WaveDetail/0/CustomerNumber/1/OrderCount: must be 1 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    std::string error;
    try {
      platform::LoadSceneText(*world, R"({"objects": [{"name": "Waves", "WaveManager": {)" + c.fields + "}}]}",
                              "scenes/game.json");
    } catch (const platform::SceneLoadError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error);
    // Walks a copy, since destroying objects may change the world's own list. The fixture's
    // GameManager is a root too, so game must not be used after the first case.
    for (auto* root : std::vector<platform::SceneObject*>(world->Roots())) world->Destroy(*root);
    world->FlushDestroyed();
  }
  EXPECT_TRUE(logLines.empty());
}

TEST_F(WaveManagerTest, AWaveOutsideTheTableIsReportedAndHasNoCustomer) {
  auto& waves = Waves(6, 3);
  waves.CurrentWave = 9;
  // Index 9 is past the last wave, 5, so the answer is 0 along with one log line.
  EXPECT_EQ(waves.GetWaveCustomerNumber(), 0);
  EXPECT_EQ(logLines.size(), 1u);
}

}  // namespace
}  // namespace eatery
