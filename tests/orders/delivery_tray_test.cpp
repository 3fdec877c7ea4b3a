// The waitress's tray through the real game scene: what put, take and clear leave on it, and a
// broken tray refused at load with the file and path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/delivery_tray.h"
#include "tests/orders/order_scene_fixture.h"

namespace eatery::test {
namespace {

using Json = nlohmann::ordered_json;
using Category = FoodType::Category;

// Drives the waitress's tray directly in the loaded game scene, then breaks the tray's scene data
// and expects the load to be refused. The tray keeps two things in step: the dish record, which
// Take hands over and empties, and the drawn copy under the tray, which outlives Take and goes
// with Clear. Removed copies are looked for after a frame has run, and Drawn leaves out those
// already destroyed.
class DeliveryTrayTest : public OrderSceneFixture {
 protected:
  // The live objects drawn under the tray.
  std::vector<platform::SceneObject*> Drawn() {
    std::vector<platform::SceneObject*> drawn;
    for (platform::SceneObject* child : FoodTray().Object().Children())
      if (!child->IsDestroyed() && child->GetComponent<platform::SpriteRenderer>()) drawn.push_back(child);
    return drawn;
  }
};

TEST_F(DeliveryTrayTest, PutTakeAndClearKeepOneDishAndItsPicture) {
  Launch();
  StartGame();
  Frames(1);
  DeliveryTray& tray = FoodTray();
  EXPECT_FALSE(tray.HoldsDish());
  EXPECT_EQ(tray.Picture(), nullptr);
  EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1);

  // Each put replaces the dish before it; a beverage stands 0.5 higher than a plate.
  const FoodType& side = *Orders().GetFoodList(Category::SideDish).front();
  const FoodType& drink = *Orders().GetFoodList(Category::Beverages).front();
  struct Case {
    const FoodType* food;
    float y;
  };
  // The side dish goes first so that the drink's put has a dish to replace; the drink is then the
  // one the later Take must return.
  for (const Case& c : {Case{&side, 0.0f}, Case{&drink, 0.5f}}) {
    SCOPED_TRACE(c.food->FoodId);
    platform::SceneObject& copy = tray.Put(*c.food);
    EXPECT_EQ(tray.Dish().FoodId, c.food->FoodId);
    EXPECT_EQ(tray.Dish().FoodSprite, c.food->FoodSprite);
    EXPECT_EQ(Orders().CurrentDeliveryFoodId(), c.food->FoodId);
    EXPECT_EQ(copy.Parent(), &tray.Object());
    EXPECT_EQ(copy.Name, "OrderedFood");
    EXPECT_FLOAT_EQ(copy.LocalPosition.y, c.y);
    EXPECT_FLOAT_EQ(copy.LocalScale.x, 0.8f);
    const platform::SpriteRenderer* picture = tray.Picture();
    ASSERT_EQ(picture, copy.GetComponent<platform::SpriteRenderer>());
    EXPECT_EQ(picture->Sprite, c.food->FoodSprite);
    EXPECT_EQ(picture->SortingOrder, 22);
    // Gives a replaced copy a frame to go, so the drink's round must find its own copy alone.
    Frames(1);
    EXPECT_EQ(Drawn(), std::vector<platform::SceneObject*>{&copy}) << "one dish at a time";
  }

  // Taken to be judged: the tray names no dish; its picture waits for the waitress to clear it.
  const TrayDish taken = tray.Take();
  EXPECT_EQ(taken.FoodId, drink.FoodId);
  EXPECT_EQ(taken.FoodSprite, drink.FoodSprite);
  EXPECT_FALSE(tray.HoldsDish());
  EXPECT_EQ(tray.Picture(), nullptr);
  EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1);
  // The first Take emptied the record, so a second gives an empty dish instead of the drink again.
  EXPECT_TRUE(tray.Take().IsEmpty()) << "a dish is taken once";
  EXPECT_EQ(Drawn().size(), 1u);
  tray.Clear();
  Frames(1);
  EXPECT_TRUE(Drawn().empty());

  // Cleared with a dish waiting, and with whatever else was drawn there.
  tray.Put(side);
  // Steam was not made by Put, so Clear must go through the tray's children and not just its own
  // copy.
  platform::SceneObject& steam = World().CreateObject("Steam", &tray.Object());
  steam.AddComponent<platform::SpriteRenderer>();
  tray.Clear();
  // The record and picture are gone at once, before a frame runs; the child objects are looked at
  // after one.
  EXPECT_FALSE(tray.HoldsDish());
  EXPECT_EQ(tray.Picture(), nullptr);
  Frames(1);
  EXPECT_TRUE(tray.Object().Children().empty());
  EXPECT_EQ(&tray.Object(), World().FindByPath("Waitress/Tray")) << "the tray itself stays";
}

TEST_F(DeliveryTrayTest, ABrokenTrayIsRefusedWithTheFileAndPath) {
  Launch();
  const Json base = GameSceneJson();
  // Positions are looked up by name, so the expected paths follow the scene if its objects are
  // reordered.
  std::size_t waitress = 0;
  std::size_t other = 0;
  for (std::size_t i = 0; i < base["objects"].size(); ++i) {
    if (base["objects"][i]["name"] == "Waitress") waitress = i;
    if (base["objects"][i]["name"] == "DeliveryDrag") other = i;
  }
  std::size_t trayChild = 0;
  while (base["objects"][waitress]["children"][trayChild]["name"] != "Tray") ++trayChild;
  const std::string her = "/objects/" + std::to_string(waitress);
  const std::string trayPath = her + "/children/" + std::to_string(trayChild);
  // Finds the tray in whichever scene it is handed, so an edit lands in the copy being broken;
  // base itself is const.
  auto trayOf = [waitress, trayChild](Json& s) -> Json& { return s["objects"][waitress]["children"][trayChild]; };
  const Json picture = {{"Sprite", "art/game/waitress/tray.sprite"}};
  // With DeliveryTray erased, the error path names the waitress's FoodSpot field that needed it; a
  // second DeliveryTray on another object is reported at that object.
  const BrokenScene cases[] = {
      {"a tray without its DeliveryTray", [&](Json& s) { trayOf(s).erase("DeliveryTray"); },
       her + "/WaitressBehavior/FoodSpot", "needs a DeliveryTray"},
      {"a tray drawn itself", [&](Json& s) { trayOf(s)["SpriteRenderer"] = picture; }, trayPath + "/DeliveryTray",
       "carries a SpriteRenderer"},
      {"a picture under the tray",
       [&](Json& s) { trayOf(s)["children"] = Json::array({{{"name", "Steam"}, {"SpriteRenderer", picture}}}); },
       trayPath + "/DeliveryTray", "\"Waitress/Tray/Steam\" carries a SpriteRenderer"},
      {"a tray not tagged FoodSpot", [&](Json& s) { s["objects"][other]["DeliveryTray"] = Json::object(); },
       "/objects/" + std::to_string(other) + "/DeliveryTray", "must be tagged \"FoodSpot\""},
  };
  ExpectRefused(base, cases);
}

}  // namespace
}  // namespace eatery::test
