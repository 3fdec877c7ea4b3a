// The game scene with its order display: a wave of given dish counts, seated by dragging as a
// player does, with every dish of the menu on offer (as if the counter held them all) unless a
// test stocks its own.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "orders/delivery_tray.h"
#include "orders/order_behavior.h"
#include "orders/order_manager.h"
#include "tests/customers/customer_scene_fixture.h"

namespace eatery::test {

class OrderSceneFixture : public CustomerSceneFixture {
 protected:
  // One wave whose customers order these dish counts, in seating order.
  void SetWaveOrders(std::initializer_list<int> dishes) {
    WaveManager* waves = WaveManager::Of(World());
    ASSERT_NE(waves, nullptr);
    WaveInfo wave;
    for (int n : dishes) wave.CustomerNumber.push_back({n});
    waves->WaveDetail = {wave};
    waves->NormalModeRepeatIndex = 0;
  }

  OrderManager& Orders() { return *OrderManager::Of(World()); }

  // Every dish of the catalogue on offer; the rice pool holds the condiment dishes (not plain rice).
  void StockAll() {
    OrderManager& o = Orders();
    o.AvailableRiceList.clear();
    for (const FoodType* rice : o.GetFoodList(FoodType::Category::Rice))
      if (rice->FoodId != 0) o.AvailableRiceList.push_back(rice);
    o.AvailableSideDishList = o.GetFoodList(FoodType::Category::SideDish);
    o.AvailableDessertList = o.GetFoodList(FoodType::Category::Dessert);
    o.AvailableBeveragesList = o.GetFoodList(FoodType::Category::Beverages);
  }
  // The pools hold exactly these dishes (rice, side dish, dessert, beverage ids).
  void Stock(std::vector<int> rice, std::vector<int> side, std::vector<int> dessert, std::vector<int> beverages) {
    OrderManager& o = Orders();
    auto pick = [&o](const std::vector<int>& ids) {
      std::vector<const FoodType*> list;
      for (int id : ids) list.push_back(o.GetFood(id));
      return list;
    };
    o.AvailableRiceList = pick(rice);
    o.AvailableSideDishList = pick(side);
    o.AvailableDessertList = pick(dessert);
    o.AvailableBeveragesList = pick(beverages);
  }

  // From the home screen to a seated wave: customer i + 1 onto table tables[i], in order. Ends in
  // the memorize phase with the bubbles open.
  void SeatWave(std::initializer_list<int> dishes, std::vector<int> tables) {
    Launch();
    SetWaveOrders(dishes);
    StartGame();
    StockAll();
    ASSERT_TRUE(WaitForQueue());
    for (std::size_t i = 0; i < tables.size(); ++i) Drag(CustomerPath(static_cast<int>(i) + 1), TablePath(tables[i]));
    ASSERT_EQ(Phase(), GameManager::GamePhase::Memorize);
    Seconds(0.3);  // the bubbles' pop is over
  }
  // The player skips the memorize countdown with the HUD's skip button: guessing starts.
  void StartGuessing() {
    Tap(kSkipButton);
    ASSERT_EQ(Phase(), GameManager::GamePhase::Guess);
  }
  static constexpr const char* kSkipButton = "Canvas/Clock/MemorizeSkipButton";

  OrderBehavior* Bubble(int table) {
    platform::SceneObject* object = World().FindByPath("Order_Table-" + std::to_string(table));
    return object && !object->IsDestroyed() ? object->GetComponent<OrderBehavior>() : nullptr;
  }
  // The dish ids of an order, in the order drawn.
  static std::vector<int> Dishes(const OrderBehavior& order) {
    std::vector<int> ids;
    for (const auto& [id, sprite] : order.OrderList) ids.push_back(id);
    return ids;
  }
  // The waitress's tray, and a dish put on it as the counter puts one.
  DeliveryTray& FoodTray() {
    DeliveryTray* tray = DeliveryTray::Of(World());
    EXPECT_NE(tray, nullptr);
    return *tray;
  }
  void PutOnTray(int foodId) {
    const FoodType* food = Orders().GetFood(foodId);
    ASSERT_NE(food, nullptr) << "dish " << foodId << " is not in the catalogue";
    FoodTray().Put(*food);
  }
  // The waitress's arrival with `foodId` on the tray: she hands it over while the order takes it.
  void Deliver(OrderBehavior& order, int foodId) {
    PutOnTray(foodId);
    if (order.TakesDishes()) order.CheckOrder(FoodTray().Take());
  }
  static const platform::SpriteRenderer& SlotOf(const OrderBehavior& order, int slot) {
    return *order.FoodDisplay[static_cast<std::size_t>(slot)];
  }
  static float SlotScale(const OrderBehavior& order, int slot) { return SlotOf(order, slot).Object().LocalScale.x; }
};

}  // namespace eatery::test
