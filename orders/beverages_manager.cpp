/*
 * Hands the beverage plates, the Beverages category and the order manager's AvailableBeveragesList
 * to the shared plate deal once the component starts; the load-time check passes the same plates
 * and category, so what is checked is what gets dealt.
 */
#include "orders/beverages_manager.h"

#include "orders/food_behavior.h"
#include "orders/order_manager.h"
#include "orders/plate_deal.h"

namespace eatery {

void BeveragesManager::Describe(platform::FieldList<BeveragesManager>& f) {
  f.Field("BeveragesPlate", &BeveragesManager::BeveragesPlate);
}

void BeveragesManager::Check(const BeveragesManager& manager, platform::CheckContext& context) {
  counter::CheckPlates(manager, manager.BeveragesPlate, "BeveragesPlate", FoodType::Category::Beverages, context);
}

void BeveragesManager::OnStart() { RandomBeverages(); }

void BeveragesManager::RandomBeverages() {
  OrderManager& orders = Needed<OrderManager>();
  counter::DealPlates(orders, BeveragesPlate, FoodType::Category::Beverages, orders.AvailableBeveragesList);
}

}  // namespace eatery
