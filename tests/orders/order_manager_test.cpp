// The order display through the real game scene: one bubble per seated table, the catalogue's
// lookups, the tray, a new game, and the scene data it relies on refused at load.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "customers/customer_behavior.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/load_context.h"
#include "tests/orders/order_scene_fixture.h"

namespace eatery::test {
namespace {

using Json = nlohmann::ordered_json;

// Checks the order display from the opening of its bubbles to a new game, and the refusal of
// scenes whose data cannot carry it. The bubble test sets the wave between Launch and StartGame,
// stocks the dish pools after that and seats the queue, which opens the bubbles. Lookups and the
// tray need no seating and are tested once the game has started. The last test edits the scene's
// JSON instead and expects the load to name the path at fault.
class OrderManagerTest : public OrderSceneFixture {};

TEST_F(OrderManagerTest, ShowOrderOpensOneBubblePerTableInSeatingOrder) {
  Launch();
  SetWaveOrders({1, 2, 3});
  StartGame();
  StockAll();
  int memorizeStarts = 0;
  // Connected before the seating, so the count of 1 below covers all three customers: the memorize
  // phase starts once, not once per bubble.
  auto memorize = GameManager::OnMemorizeStart.In(World()).Connect([&] { ++memorizeStarts; });
  Orders().AvailableComplementaryList.clear();  // rebuilt from the catalogue, whatever it held
  ASSERT_TRUE(WaitForQueue());
  // Seated out of table order: the dish counts follow the seating.
  Seat({{1, 4}, {2, 1}, {3, 2}});
  ASSERT_EQ(Phase(), GameManager::GamePhase::Memorize);
  EXPECT_EQ(memorizeStarts, 1);

  struct Case {
    int table;
    int dishes;
    std::size_t slots;  // 2: template 0, 4: template 1
  };
  // Counts go to customers in seating order: customer 2 gets the wave's second count, 2, and sits
  // at Table-1, hence {1, 2, 2}. Three dishes do not fit the two-slot bubble and take the one with
  // four.
  const Case cases[] = {{4, 1, 2}, {1, 2, 2}, {2, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Table-" + std::to_string(c.table));
    OrderBehavior* order = Bubble(c.table);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->OrderCount, c.dishes);
    EXPECT_EQ(order->OrderList.size(), static_cast<std::size_t>(c.dishes));
    EXPECT_EQ(order->FoodDisplay.size(), c.slots);
    EXPECT_EQ(order->ReservedTable, &Table(c.table));
    // Over its own customer's head, its picture and slots fitted to the dish count.
    const CustomerBehavior* customer = Table(c.table).SeatedCustomer.Get();
    ASSERT_NE(customer, nullptr);
    const platform::Vec3 expected = customer->Object().WorldPosition() + platform::Vec3{0.0f, 5.7f, 0.0f};
    EXPECT_TRUE(Near(order->Object().WorldPosition(), expected)) << order->Object().WorldPosition().x;
    const auto* body = order->Object().GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(body && body->Sprite);
    EXPECT_NE(body->Sprite->Path.find("bubble_" + std::to_string(c.dishes)), std::string::npos) << body->Sprite->Path;
    float middle = 0.0f;
    // The x positions of the used slots must add up to 0, so two dishes sit at opposite distances
    // from the middle. A fourth slot left over by three dishes is not counted.
    for (int i = 0; i < c.dishes; ++i) middle += order->FoodDisplay[static_cast<std::size_t>(i)]->Object().Parent()->LocalPosition.x;
    EXPECT_NEAR(middle, 0.0f, 1e-4f) << "the order's slots are centred on the bubble";
  }
  EXPECT_EQ(Bubble(3), nullptr);
  ASSERT_EQ(Orders().AvailableComplementaryList.size(), 2u);
  EXPECT_EQ(Orders().AvailableComplementaryList[0]->FoodId, 40);
  EXPECT_EQ(Orders().AvailableComplementaryList[1]->FoodId, 41);
  EXPECT_EQ(&FoodTray().Object(), World().FindByPath("Waitress/Tray"));
}

TEST_F(OrderManagerTest, LookupsTakeTheCatalogueEntryOfTheId) {
  Launch();
  StartGame();
  const OrderManager& o = Orders();
  struct Case {
    int id;
    bool found;
    FoodType::Category category;
    const char* picture;
  };
  // 5 is a gap between ids that exist, and -1 is what an empty tray reports; both must give null
  // and not a neighbouring entry.
  const Case cases[] = {{0, true, FoodType::Category::Rice, "plain_rice"},
                        {3, true, FoodType::Category::Rice, "rice_sambal_soy"},
                        {11, true, FoodType::Category::SideDish, "satay"},
                        {33, true, FoodType::Category::Beverages, "coffee"},
                        {41, true, FoodType::Category::Complementary, "pickles"},
                        {5, false, {}, ""},
                        {-1, false, {}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const FoodType* food = o.GetFood(c.id);
    ASSERT_EQ(food != nullptr, c.found);
    if (!c.found) {
      EXPECT_EQ(o.GetFoodSprite(c.id), nullptr);
      EXPECT_EQ(o.GetEmptyFoodSprite(c.id), nullptr);
      continue;
    }
    EXPECT_EQ(food->FoodCategory, c.category);
    EXPECT_EQ(o.GetFoodSprite(c.id)->Path, std::string("art/game/food/") + c.picture + "/full.svg");
    EXPECT_EQ(o.GetEmptyFoodSprite(c.id)->Path, std::string("art/game/food/") + c.picture + "/empty.svg");
  }
  std::vector<int> beverages;
  for (const FoodType* food : o.GetFoodList(FoodType::Category::Beverages)) beverages.push_back(food->FoodId);
  EXPECT_EQ(beverages, (std::vector<int>{30, 31, 32, 33}));
}

TEST_F(OrderManagerTest, ClearingTheTrayTakesTheDishAndKeepsTheTray) {
  Launch();
  StartGame();
  Frames(1);
  platform::SceneObject* tray = &FoodTray().Object();
  EXPECT_EQ(tray->Tag, "FoodSpot");
  FoodTray().Clear();  // nothing there: nothing changes
  Frames(1);
  EXPECT_TRUE(tray->Children().empty());

  // Built by hand instead of through Put, so Clear has to remove what hangs under the tray and not
  // just a dish that was recorded.
  platform::SceneObject& dish = World().CreateObject("OrderedFood", tray);
  dish.AddComponent<platform::SpriteRenderer>();
  platform::SceneObject& steam = World().CreateObject("Steam", &dish);
  steam.AddComponent<platform::SpriteRenderer>();
  FoodTray().Clear();
  Frames(1);
  EXPECT_EQ(&FoodTray().Object(), tray);
  EXPECT_TRUE(tray->Children().empty());
}

TEST_F(OrderManagerTest, ANewGameStartsWithNoDishRecordedOnTheTray) {
  Launch();
  StartGame();
  Frames(1);
  // Kept for comparing addresses only: the object belongs to the scene that the restart replaces,
  // so it must not be read after the load.
  platform::SceneObject* firstTray = &FoodTray().Object();
  PutOnTray(Orders().FoodList.back().FoodId);  // taken, never delivered
  ASSERT_GE(Orders().CurrentDeliveryFoodId(), 0);
  // The HUD's restart: the game scene again, then a new game.
  Game().IsRestart = true;
  // IsRestart is set before the load and RestartGame comes after it; the two frames between them
  // let the new scene come up with its own tray.
  World().LoadScene(1);
  Frames(2);
  Game().RestartGame();
  EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1);
  ASSERT_NE(DeliveryTray::Of(World()), nullptr);
  EXPECT_NE(&FoodTray().Object(), firstTray);
  EXPECT_EQ(&FoodTray().Object(), World().FindByPath("Waitress/Tray"));
  EXPECT_FALSE(FoodTray().HoldsDish());
}

class OrderSceneDataTest : public OrderSceneFixture {
 protected:
  // Returns a reference into the scene so that a case can edit it in place, and throws when the
  // object is missing, as there is then nothing to refer to.
  static Json& Manager(Json& scene) {
    for (auto& object : scene["objects"])
      if (object["name"] == "OrderManager") return object["OrderManager"];
    throw std::runtime_error("no OrderManager");
  }
  // Builds the path from the object's index, for instance /objects/4/OrderManager at index 4, so
  // the expected paths stay right when objects are added to the scene.
  static std::string ManagerPath(const Json& scene) {
    for (std::size_t i = 0; i < scene["objects"].size(); ++i)
      if (scene["objects"][i]["name"] == "OrderManager") return "/objects/" + std::to_string(i) + "/OrderManager";
    return "";
  }
};

TEST_F(OrderSceneDataTest, DataTheOrdersRelyOnIsRefusedWithTheFileAndPath) {
  Launch();
  SetWaveOrders({1, 4});
  const Json base = GameSceneJson();
  const std::string manager = ManagerPath(base);
  // Each case gives one edit, the path to be named and the text expected with it. For the FoodId
  // used twice, entry 6 takes the 10 of entry 5: the path points at the later entry, the text at
  // the earlier one. A missing kind of dish has no entry to blame, so the path is the list itself.
  const BrokenScene cases[] = {
      {"one bubble template", [](Json& s) { Manager(s)["OrderPrefab"].erase(1); }, manager + "/OrderPrefab",
       "needs two bubble templates"},
      {"a template that is no bubble", [](Json& s) { Manager(s)["OrderPrefab"][0] = "Prefabs/UI/LeaderboardScreen"; },
       manager + "/OrderPrefab/0", "has no OrderBehavior"},
      {"template 1 smaller than the largest order",
       [](Json& s) { Manager(s)["OrderPrefab"][1] = "templates/orders/order_small.json"; }, manager + "/OrderPrefab/1",
       "has 2 display slots, needs at least 4"},
      {"a FoodId twice", [](Json& s) { Manager(s)["FoodList"][6]["FoodId"] = 10; }, manager + "/FoodList/6/FoodId",
       "FoodId 10 is taken by /FoodList/5"},
      {"no plain rice", [](Json& s) { Manager(s)["FoodList"][0]["FoodId"] = 9; }, manager + "/FoodList",
       "needs an entry with FoodId 0"},
      {"no complementary dish",
       [](Json& s) {
         // The catalogue has two complementary dishes, 40 and 41, so changing just one would leave
         // a valid list.
         for (auto& food : Manager(s)["FoodList"])
           if (food["FoodCategory"] == "Complementary") food["FoodCategory"] = "Dessert";
       },
       manager + "/FoodList", "needs at least one Complementary entry"},
      {"a picture that is missing",
       [](Json& s) { Manager(s)["FoodList"][2]["FoodSprite"] = "art/game/food/nothing/full.svg"; },
       manager + "/FoodList/2/FoodSprite", "art/game/food/nothing/full.svg"},
  };
  ExpectRefused(base, cases);
}

}  // namespace
}  // namespace eatery::test
