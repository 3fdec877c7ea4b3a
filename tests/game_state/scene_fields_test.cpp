// The game-state managers as a scene file configures them: fields by name, enums by name, the
// wave table as nested records, and errors that say where the bad value is.
#include <gtest/gtest.h>

#include <string>

#include "game_state/game_manager.h"
#include "game_state/wave_manager.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "tests/support/temp_assets.h"
#include "tests/game_state/game_state_fixture.h"

namespace eatery {
namespace {

// Writes a one-object scene file, loads it through the real scene loader and checks what the
// component's fields then hold. Load is the shared path: it registers the component type, builds
// the JSON around the given fields text, loads it into the fixture's world and hands back the
// component. One test reads good values into both managers; the other feeds bad ones and compares
// the whole error message.
class SceneFieldsTest : public test::GameStateTest {
 protected:
  // Loads a scene file holding one object with `fields` on a T, through the real loader, and
  // returns the T.
  template <class T>
  T& Load(const std::string& fields) {
    // The loader can build a T only if the registry knows it, so this comes before the load. A
    // test that calls Load repeatedly registers the same type again each time.
    platform::ComponentRegistry::Shared().Register<T>();
    const std::string type(T::StaticTypeName);
    assets.Write("scenes/home.json",
                 R"({"objects": [{"name": ")" + type + R"(", ")" + type + R"(": )" + fields + "}]}");
    const auto roots = platform::LoadSceneFile(*world, "scenes/home.json");
    return *roots.at(0)->template GetComponent<T>();
  }

  platform::test::TempAssets assets;
};

TEST_F(SceneFieldsTest, TheWaveTableAndTheManagersReadFromSceneValues) {
  auto& waves = Load<WaveManager>(R"({"RepeatMode": "StartOver", "NormalModeRepeatIndex": 1, "ExtremeModeStartIndex": 2,
      "WaveDetail": [{"CustomerNumber": [{"OrderCount": 1}]},
                     {"CustomerNumber": [{"OrderCount": 2}, {"OrderCount": 3}]},
                     {"CustomerNumber": [{}]}]})");
  EXPECT_EQ(waves.RepeatMode, WaveManager::RepeatWave::StartOver);
  ASSERT_EQ(waves.WaveDetail.size(), 3u);
  EXPECT_EQ(waves.WaveDetail[1].CustomerNumber[1].OrderCount, 3);
  // The third wave's customer is an empty record, so this 1 is the field's default, not a value
  // from the file.
  EXPECT_EQ(waves.WaveDetail[2].CustomerNumber[0].OrderCount, 1);

  auto& game = Load<GameManager>(R"({"MemorizeTime": 8, "MaxLife": 4, "HintCounter": 5, "CurrentGameMode": "Extreme",
      "CurrentGamePhase": "Seating", "CurrentWaitressPhase": "Ready"})");
  EXPECT_EQ(game.MemorizeTime, 8);
  EXPECT_EQ(game.MaxLife, 4);
  EXPECT_EQ(game.HintCounter, 5);
  EXPECT_EQ(game.CurrentGameMode, GameManager::GameMode::Extreme);
  EXPECT_EQ(game.CurrentGamePhase, GameManager::GamePhase::Seating);
  EXPECT_EQ(game.CurrentWaitressPhase, GameManager::WaitressPhase::Ready);
}

TEST_F(SceneFieldsTest, BadValuesNameTheFileAndThePlace) {
  struct Case {
    const char* fields;
    const char* message;
  };
  // Paths walk the JSON by key and zero-based index: the unknown field sits in wave 0, customer 0,
  // hence WaveDetail/0/CustomerNumber/0/Orders.
  const Case cases[] = {
      {R"({"RepeatMode": "Sometimes"})",
       "scenes/home.json: /objects/0/WaveManager/RepeatMode: unknown value \"Sometimes\", expected one of LastWave, "
       "StartOver"},
      {R"({"WaveDetail": [{"CustomerNumber": [{"Orders": 2}]}]})",
       "scenes/home.json: /objects/0/WaveManager/WaveDetail/0/CustomerNumber/0/Orders: unknown field \"Orders\""},
      {R"({"WaveDetail": [{"CustomerNumber": [{"OrderCount": "two"}]}]})",
       "scenes/home.json: /objects/0/WaveManager/WaveDetail/0/CustomerNumber/0/OrderCount: expected an integer"},
  };
  for (const Case& c : cases) {
    try {
      Load<WaveManager>(c.fields);
      // Reached only when the load did not throw; without it a bad value that was accepted would
      // pass unnoticed.
      ADD_FAILURE() << "no error for " << c.fields;
    } catch (const platform::SceneLoadError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace eatery
