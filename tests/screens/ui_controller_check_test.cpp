// The HUD's load-time check on the game scene as shipped, broken in one place at a time.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_scene_fixture.h"

namespace eatery::test {
namespace {

// Damages one HUD field per case in a copy of the shipped scene's JSON and compares the load error
// word for word, once the untouched scene has loaded without one.
class UIControllerCheckTest : public GameSceneFixture {};

TEST_F(UIControllerCheckTest, TooFewLifeIconsOrAMissingPartStopTheLoadNamingThePlace) {
  Launch();
  const nlohmann::ordered_json shipped = GameSceneJson();
  // Errors name an object by its index, so the index is looked up; with no Canvas it ends at the
  // array's size and the assertion below stops the test.
  std::size_t canvas = 0;
  while (canvas < shipped["objects"].size() && shipped["objects"][canvas]["name"] != "Canvas") ++canvas;
  ASSERT_LT(canvas, shipped["objects"].size());
  const std::string at = "scenes/game.json: /objects/" + std::to_string(canvas) + "/UIController/";
  EXPECT_EQ(LoadError(shipped), "");

  struct Case {
    const char* what;
    void (*breakIt)(nlohmann::ordered_json& hud);
    std::string error;
  };
  const Case cases[] = {
      {"two hearts", [](nlohmann::ordered_json& hud) { hud["LifeIcons"].erase(2); },
       at + "LifeIcons: has 2 images, needs at least 3 (one per life of a Normal game)"},
      {"no pause button", [](nlohmann::ordered_json& hud) { hud.erase("PauseButton"); },
       at + "PauseButton: must be set: the HUD relies on it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy each time, or the second case would still lack the heart erased by the first.
    nlohmann::ordered_json broken = shipped;
    c.breakIt(broken["objects"][canvas]["UIController"]);
    EXPECT_EQ(LoadError(broken), c.error);
  }
}

}  // namespace
}  // namespace eatery::test
