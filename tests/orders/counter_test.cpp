// The food counter through the real game scene, tapped as a player taps it: the deal, the phase
// gates, the combo plate's rice and condiments, and the dish on the waitress's tray.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/counter_catalogue.h"
#include "orders/delivery_tray.h"
#include "orders/food_behavior.h"
#include "orders/order_manager.h"
#include "orders/rice_behavior.h"
#include "orders/sambal_behavior.h"
#include "orders/sambal_manager.h"
#include "platform/scene/load_context.h"
#include "tests/customers/customer_scene_fixture.h"

namespace eatery::test {
namespace {

using GamePhase = GameManager::GamePhase;
using WaitressPhase = GameManager::WaitressPhase;
using Category = FoodType::Category;

// Plays the food counter in the loaded game scene and checks the state left on plates, tray and
// order manager. StartGuessing launches the scene, lets the deal happen and opens the phases in
// which taps count; it must run before the helpers that look objects up in that world. Taps go
// through pointer input and results are read back from the components, so a check covers the way
// from press to tray. Tests whose cases need a clean start call ResetCounter between them.
class CounterTest : public CustomerSceneFixture {
 protected:
  // The game scene loaded and its counter dealt, the orders being guessed, the waitress ready.
  void StartGuessing(std::uint64_t seed = 1) {
    Launch(true, 1920, 1080, seed);
    StartGame();
    Frames(2);
    ASSERT_NE(OrderManager::Of(World()), nullptr) << "the game scene has no order manager";
    // Remembered before any tap changes the combo plate, since ResetCounter and the sprite checks
    // need the picture it returns to.
    barePlate = Combo().FoodRenderer->Sprite;
    SetPhases(GamePhase::Guess, WaitressPhase::Ready);
  }
  void SetPhases(GamePhase phase, WaitressPhase waitress) {
    Game().CurrentGamePhase = phase;
    Game().CurrentWaitressPhase = waitress;
  }

  OrderManager& Orders() { return *OrderManager::Of(World()); }
  template <class T>
  T& At(const std::string& name) {
    platform::SceneObject* object = World().FindByPath("Counter/" + name);
    EXPECT_NE(object, nullptr) << "Counter/" << name;
    return *object->GetComponent<T>();
  }
  FoodBehavior& Plate(const std::string& name) { return At<FoodBehavior>(name); }
  FoodBehavior& Combo() { return Plate("ComboPlate"); }
  // The combo plate's own picture on the scene.
  const platform::Sprite* barePlate = nullptr;
  // Tapped as a player taps: press, hold two frames, release over the item.
  void TapItem(const std::string& name) { Tap("Counter/" + name); }

  platform::SceneObject& Tray() {
    platform::SceneObject* tray = World().FindWithTag("FoodSpot");
    EXPECT_NE(tray, nullptr);
    return *tray;
  }
  // The drawn children are the dishes. One that has been destroyed may still be listed under the
  // tray until a later frame, so it is skipped here.
  std::vector<platform::SceneObject*> TrayDishes() {
    std::vector<platform::SceneObject*> dishes;
    for (platform::SceneObject* child : Tray().Children())
      if (!child->IsDestroyed() && child->GetComponent<platform::SpriteRenderer>()) dishes.push_back(child);
    return dishes;
  }
  // An empty combo plate and an empty tray, as at the start of a game.
  void ResetCounter() {
    Combo().FoodDetail = nullptr;
    Combo().FoodRenderer->Sprite = barePlate;
    Combo().IsRiceReady = false;
    Combo().IsFinalDish = false;
    DeliveryTray::Of(World())->Clear();
    Frames(1);
  }
};

// Builds the scene's item names, counting from 1: Names("SideDish", 3) gives SideDish-1,
// SideDish-2, SideDish-3. The order matters to callers that compare lists in plate order.
std::vector<std::string> Names(const char* kind, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(std::string(kind) + "-" + std::to_string(i));
  return names;
}

TEST_F(CounterTest, EachKindIsDealtDistinctDishesInPlateOrderAndTheDealDiffersBetweenGames) {
  struct Kind {
    const char* plate;
    int plates;
    Category category;
    std::vector<const FoodType*> OrderManager::*available;
  };
  const Kind kinds[] = {{"SideDish", 3, Category::SideDish, &OrderManager::AvailableSideDishList},
                        {"Dessert", 2, Category::Dessert, &OrderManager::AvailableDessertList},
                        {"Beverage", 2, Category::Beverages, &OrderManager::AvailableBeveragesList}};
  // Holds one id sequence per distinct deal. The sequence keeps plate order, so {1, 2, 3} and {2,
  // 1, 3} would count as two deals.
  std::set<std::vector<std::int32_t>> sideDishDeals;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Launches the scene anew for this seed. Dish ids, unlike dish pointers, can still be compared
    // across launches, so the deals are collected as ids.
    StartGuessing(seed);
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(kind.plate);
      std::vector<const FoodType*> onPlates;
      for (const std::string& name : Names(kind.plate, kind.plates)) {
        const FoodBehavior& plate = Plate(name);
        ASSERT_NE(plate.FoodDetail, nullptr) << name;
        EXPECT_EQ(plate.FoodDetail->FoodCategory, kind.category) << name;
        EXPECT_EQ(plate.FoodRenderer->Sprite, plate.FoodDetail->FoodSprite) << name;
        onPlates.push_back(plate.FoodDetail);
      }
      // A set drops repeats, so equal sizes mean no dish lies on two plates.
      EXPECT_EQ(std::set<const FoodType*>(onPlates.begin(), onPlates.end()).size(), onPlates.size());
      EXPECT_EQ(Orders().*kind.available, onPlates);
      if (kind.category == Category::SideDish) {
        std::vector<std::int32_t> ids;
        for (const FoodType* dish : onPlates) ids.push_back(dish->FoodId);
        sideDishDeals.insert(ids);
      }
    }
    // Condiments: distinct kinds, each item showing its kind, the rice list holding their dishes.
    std::vector<const FoodType*> riceDishes;
    std::set<std::int32_t> condiments;
    for (const std::string& name : Names("Sambal", 3)) {
      const SambalBehavior& item = At<SambalBehavior>(name);
      EXPECT_EQ(item.FoodRenderer->Sprite, item.SambalType.SambalSprite) << name;
      condiments.insert(item.SambalType.SambalId);
      // A condiment's SambalId is also the FoodId of the rice dish it makes, which is how the
      // expected rice list is found.
      riceDishes.push_back(Orders().GetFood(item.SambalType.SambalId));
    }
    EXPECT_EQ(condiments.size(), 3u);
    EXPECT_EQ(Orders().AvailableRiceList, riceDishes);
    for (const FoodType* dish : riceDishes) EXPECT_EQ(dish->FoodCategory, Category::Rice);
  }
  // Two seeds may happen to deal alike; this fails only if all four gave the same sequence.
  EXPECT_GT(sideDishDeals.size(), 1u) << "every seed dealt the same side dishes";
}

TEST_F(CounterTest, TapsActOnlyInTheirPhasesAndSilentlyOtherwise) {
  // Plates and the rice side have separate gates: taking a dish needs Guess and a Ready waitress,
  // while rice and condiments need Guess alone.
  struct Case {
    GamePhase phase;
    WaitressPhase waitress;
    bool plateTakes;
    bool riceActs;
  };
  const Case cases[] = {
      {GamePhase::Guess, WaitressPhase::Ready, true, true},
      {GamePhase::Guess, WaitressPhase::Delivery, false, true},
      {GamePhase::Guess, WaitressPhase::Cleaning, false, true},
      {GamePhase::Guess, WaitressPhase::Preparing, false, true},
      {GamePhase::Memorize, WaitressPhase::Ready, false, false},
      {GamePhase::Seating, WaitressPhase::Ready, false, false},
      {GamePhase::Hint, WaitressPhase::Ready, false, false},
      {GamePhase::Pause, WaitressPhase::Ready, false, false},
      {GamePhase::GameOver, WaitressPhase::Ready, false, false},
      {GamePhase::FirstRun, WaitressPhase::Ready, false, false},
  };
  StartGuessing();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GameManager::PhaseName(c.phase)) + ", waitress " +
                 std::to_string(static_cast<int>(c.waitress)));
    ResetCounter();
    SetPhases(c.phase, c.waitress);
    TapItem("SideDish-1");
    EXPECT_EQ(Orders().CurrentDeliveryFoodId(), c.plateTakes ? Plate("SideDish-1").FoodId() : -1);
    EXPECT_EQ(TrayDishes().size(), c.plateTakes ? 1u : 0u);
    TapItem("RicePot");
    EXPECT_EQ(Combo().IsRiceReady, c.riceActs);
    // 0 is plain rice and -1 an empty plate. In the Delivery case the pot therefore gives 0,
    // although the tap on SideDish-1 just before it left the tray at -1.
    EXPECT_EQ(Combo().FoodId(), c.riceActs ? 0 : -1);
    TapItem("Sambal-1");
    EXPECT_EQ(Combo().IsFinalDish, c.riceActs);
    // A gated tap makes no sound.
    Frames(30);
    // Fed by hand so that the sound is looked at one frame after the release. The 30 frames before
    // give a sound started in an earlier case time to run out, or a gated tap could seem to have
    // played it.
    Input().FeedPointerDown(CentreOf("Counter/Sambal-2").x, CentreOf("Counter/Sambal-2").y);
    Frames(1);
    Input().FeedPointerUp(CentreOf("Counter/Sambal-2").x, CentreOf("Counter/Sambal-2").y);
    Frames(1);
    EXPECT_EQ(At<SambalBehavior>("Sambal-2").TapSound->IsPlaying(), c.riceActs);
  }
}

TEST_F(CounterTest, APressThatSlidesOffThePlateTakesNothing) {
  StartGuessing();
  // Pressed on the plate, released over a table: the release must land on the item for the tap to
  // count.
  DragPixels(CentreOf("Counter/SideDish-1"), CentreOf("Tables/Table-4"));
  EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1);
  EXPECT_TRUE(TrayDishes().empty());
}

TEST_F(CounterTest, RiceAndACondimentMakeTheComboDish) {
  StartGuessing();
  const std::int32_t red = At<SambalBehavior>("Sambal-1").SambalType.SambalId;
  const std::int32_t green = At<SambalBehavior>("Sambal-2").SambalType.SambalId;
  // One run of taps from an emptied counter, with the state expected afterwards. plateId and final
  // are judged apart because a taken combo keeps its FoodId while IsFinalDish goes back to false.
  struct Case {
    const char* what;
    std::vector<std::string> taps;
    std::int32_t plateId;  // the combo plate's dish afterwards
    bool final;
    std::int32_t trayId;
  };
  // Tapping rice a second time replaces red with 0 but leaves the dish final, so plain rice can
  // then be taken; rice alone, not yet finished by a condiment, cannot.
  const Case cases[] = {
      {"a condiment without rice changes nothing", {"Sambal-1"}, -1, false, -1},
      {"rice alone cannot be taken", {"RicePot", "ComboPlate"}, 0, false, -1},
      {"rice and a condiment", {"RicePot", "Sambal-1"}, red, true, -1},
      {"the combo dish taken empties the plate", {"RicePot", "Sambal-1", "ComboPlate"}, red, false, red},
      {"the last condiment counts", {"RicePot", "Sambal-1", "Sambal-2", "ComboPlate"}, green, false, green},
      {"rice again gives plain rice", {"RicePot", "Sambal-1", "RicePot"}, 0, true, -1},
      {"and plain rice is taken", {"RicePot", "Sambal-1", "RicePot", "ComboPlate"}, 0, false, 0},
      {"an emptied plate takes no condiment", {"RicePot", "Sambal-1", "ComboPlate", "Sambal-2", "ComboPlate"}, red,
       false, red},
  };
  // Read before the first tap, since a tap squashes the plate for a few frames; the ten frames in
  // the loop let it return to this scale.
  const platform::Vec3 restingScale = Combo().Object().LocalScale;
  const platform::Sprite* riceSprite = At<RiceBehavior>("RicePot").ComboSprite;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetCounter();
    for (const std::string& tap : c.taps) TapItem(tap);
    Frames(10);
    EXPECT_EQ(Combo().FoodId(), c.plateId);
    EXPECT_EQ(Combo().IsFinalDish, c.final);
    EXPECT_EQ(Orders().CurrentDeliveryFoodId(), c.trayId);
    // A tap on the plate is not enough to empty it. In the rice-alone case ComboPlate is the last
    // tap but trayId is -1, so taken is false and the rice picture is expected to remain.
    const bool taken = c.taps.back() == "ComboPlate" && c.trayId >= 0;
    // After RicePot, Sambal-1 and ComboPlate, plateId is still red but taken is true, so the bare
    // plate is expected. Without the last tap the same id calls for red's own picture.
    const platform::Sprite* shown = taken || c.plateId < 0 ? barePlate
                                    : c.plateId == 0       ? riceSprite
                                                           : Orders().GetFoodSprite(c.plateId);
    EXPECT_EQ(Combo().FoodRenderer->Sprite, shown);
    EXPECT_EQ(Combo().Object().LocalScale, restingScale);
  }
}

TEST_F(CounterTest, TheTrayHoldsTheLastDishTakenABeverageHalfAUnitHigher) {
  StartGuessing();
  struct Case {
    const char* plate;
    float y;
  };
  // There is no reset between cases: from the second on, a tap must replace the dish already on
  // the tray. SideDish-1 comes back last to show that a plate can be taken from again.
  const Case cases[] = {{"SideDish-1", 0.0f},      {"Beverage-1", 0.5f}, {"Dessert-2", 0.0f},
                        {"Complementary-1", 0.0f}, {"Beverage-2", 0.5f}, {"SideDish-1", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plate);
    const FoodBehavior& plate = Plate(c.plate);
    TapItem(c.plate);
    Frames(10);  // the squash is over
    EXPECT_EQ(Orders().CurrentDeliveryFoodId(), plate.FoodId());
    const auto dishes = TrayDishes();
    ASSERT_EQ(dishes.size(), 1u);
    const platform::SceneObject& dish = *dishes.front();
    EXPECT_EQ(plate.FoodDuplicate.Get(), &dish);
    EXPECT_EQ(dish.Name, "OrderedFood");
    EXPECT_EQ(dish.LocalPosition, (platform::Vec3{0.0f, c.y, 0.0f}));
    EXPECT_EQ(dish.LocalScale, (platform::Vec3{0.8f, 0.8f, 0.8f}));
    const auto* renderer = dish.GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(renderer->Sprite, plate.FoodDetail->FoodSprite);
    EXPECT_EQ(renderer->SortingOrder, 22);
    // An ordinary plate keeps its dish.
    EXPECT_TRUE(plate.IsFinalDish);
    EXPECT_EQ(plate.FoodRenderer->Sprite, plate.FoodDetail->FoodSprite);
  }
  EXPECT_EQ(Plate("Complementary-1").FoodDetail->FoodCategory, Category::Complementary);
}

// The counter's scene data the deal and the combo plate rely on is refused at load, naming the
// file and the JSON path.
class CounterDataTest : public CounterTest {
 protected:
  using Json = nlohmann::ordered_json;
  // The root object holding `key` (a name or a component), and its JSON path.
  static std::pair<Json*, std::string> Root(Json& scene, const std::string& key) {
    // A match on either the name or a component key is enough, and the first one found wins. The
    // index becomes the path, so object 3 is /objects/3.
    for (std::size_t i = 0; i < scene["objects"].size(); ++i) {
      Json& object = scene["objects"][i];
      if (object.value("name", "") == key || object.contains(key)) return {&object, "/objects/" + std::to_string(i)};
    }
    throw std::runtime_error("no object " + key);
  }
  static std::pair<Json*, std::string> Item(Json& scene, const std::string& name) {
    auto [counter, path] = Root(scene, "Counter");
    Json& children = (*counter)["children"];
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i]["name"] == name) return {&children[i], path + "/children/" + std::to_string(i)};
    throw std::runtime_error("no Counter/" + name);
  }
  static Json& FoodList(Json& scene) { return (*Root(scene, "OrderManager").first)["OrderManager"]["FoodList"]; }
};

TEST_F(CounterDataTest, DataTheCounterReliesOnIsRefusedWithTheFileAndPath) {
  Launch();
  Json base = GameSceneJson();
  // Paths are taken from the unbroken scene. They still hold for the broken ones because the edits
  // below neither add, remove nor move objects or children.
  const std::string counter = Root(base, "Counter").second;
  const BrokenScene cases[] = {
      {"more side-dish plates than side dishes",
       [](Json& s) {
         Json& list = FoodList(s);
         Json kept = Json::array();
         int sideDishes = 0;
         // Short-circuiting means only SideDish entries raise the counter: other kinds are kept,
         // the first two side dishes too, and a third is dropped, which leaves 2 for 3 plates.
         for (const Json& entry : list)
           if (entry["FoodCategory"] != "SideDish" || ++sideDishes <= 2) kept.push_back(entry);
         list = kept;
       },
       counter + "/SideDishManager/SideDishPlate", "has 3 plates but the catalogue has only 2 SideDish entries"},
      {"more condiment items than condiment kinds",
       [](Json& s) {
         Json& kinds = (*Root(s, "Counter").first)["SambalManager"]["SambalType"];
         // Erasing index 0 twice removes the first two kinds, since the rest move down after the
         // first erase. Two remain for three items.
         kinds.erase(0);
         kinds.erase(0);
       },
       counter + "/SambalManager/SambalPlate", "has 3 condiment items but only 2 condiment kinds"},
      {"a condiment whose rice dish is not on the menu",
       [](Json& s) { (*Root(s, "Counter").first)["SambalManager"]["SambalType"][1]["SambalId"] = 9; },
       counter + "/SambalManager/SambalType/1/SambalId", "no catalogue entry has FoodId 9"},
      {"a complementary plate naming no dish of the menu",
       [](Json& s) { (*Item(s, "Complementary-2").first)["FoodBehavior"]["FoodDetail"] = 99; },
       Item(base, "Complementary-2").second + "/FoodBehavior/FoodDetail", "no catalogue entry has FoodId 99"},
      {"a rice item aimed at something that is no plate",
       [](Json& s) { (*Item(s, "RicePot").first)["RiceBehavior"]["TargetPlate"] = "Tables/Table-1"; },
       Item(base, "RicePot").second + "/RiceBehavior/TargetPlate", "\"Tables/Table-1\" has no FoodBehavior"},
      {"a condiment item aimed at nothing",
       [](Json& s) { (*Item(s, "Sambal-3").first)["SambalBehavior"]["TargetPlate"] = nullptr; },
       Item(base, "Sambal-3").second + "/SambalBehavior/TargetPlate", "needs the combo plate"},
  };
  ExpectRefused(base, cases);
}

// Part of the order manager's check: every Complementary entry may be ordered, so each needs a
// plate on the counter.
TEST_F(CounterTest, EveryComplementaryDishNeedsACounterPlate) {
  StartGuessing();
  // Runs the check directly on the live order manager instead of reloading the scene. The pointer
  // given here is just the prefix that error paths start with.
  const auto check = [this] {
    platform::DataLoadContext file("scenes/game.json");
    platform::CheckContext context(file, platform::JsonPointer("/objects/7/OrderManager"));
    counter::CheckComplementaryPlates(Orders(), context);
  };
  EXPECT_NO_THROW(check());
  // Read first: the plate is gone once it has been destroyed.
  const std::int32_t removed = Plate("Complementary-2").SceneFoodId();
  std::size_t index = 0;
  while (Orders().FoodList[index].FoodId != removed) ++index;
  World().Destroy(Plate("Complementary-2").Object());
  Frames(1);
  try {
    check();
    ADD_FAILURE() << "a Complementary dish without a plate was accepted";
  } catch (const platform::SceneLoadError& error) {
    // The closing colon and space pin the index: without them FoodList/1 would also match
    // FoodList/12.
    EXPECT_NE(std::string(error.what()).find("/objects/7/OrderManager/FoodList/" + std::to_string(index) + ": "),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace eatery::test
