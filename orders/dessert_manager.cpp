/*
 * Binds the dessert plates to the shared plate deal: the load-time check and the deal at start
 * both pass DessertPlate with the Dessert category, and the deal also gets the order manager and
 * its AvailableDessertList.
 */
#include "orders/dessert_manager.h"

#include "orders/food_behavior.h"
#include "orders/order_manager.h"
#include "orders/plate_deal.h"

namespace eatery {

void DessertManager::Describe(platform::FieldList<DessertManager>& f) {
  f.Field("DessertPlate", &DessertManager::DessertPlate);
}

void DessertManager::Check(const DessertManager& manager, platform::CheckContext& context) {
  counter::CheckPlates(manager, manager.DessertPlate, "DessertPlate", FoodType::Category::Dessert, context);
}

void DessertManager::OnStart() { RandomDessert(); }

void DessertManager::RandomDessert() {
  OrderManager& orders = Needed<OrderManager>();
  counter::DealPlates(orders, DessertPlate, FoodType::Category::Dessert, orders.AvailableDessertList);
}

}  // namespace eatery
