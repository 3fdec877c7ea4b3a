/*
 * Deals side dishes onto the counter's plates at start by passing its plates and the order
 * manager's side-dish list to the shared DealPlates.
 */
#include "orders/side_dish_manager.h"

#include "orders/food_behavior.h"
#include "orders/order_manager.h"
#include "orders/plate_deal.h"

namespace eatery {

void SideDishManager::Describe(platform::FieldList<SideDishManager>& f) {
  f.Field("SideDishPlate", &SideDishManager::SideDishPlate);
}

void SideDishManager::Check(const SideDishManager& manager, platform::CheckContext& context) {
  counter::CheckPlates(manager, manager.SideDishPlate, "SideDishPlate", FoodType::Category::SideDish, context);
}

void SideDishManager::OnStart() { RandomSideDish(); }

void SideDishManager::RandomSideDish() {
  OrderManager& orders = Needed<OrderManager>();
  // The list is passed by reference and emptied first, so dishes left from an earlier scene do not
  // remain.
  counter::DealPlates(orders, SideDishPlate, FoodType::Category::SideDish, orders.AvailableSideDishList);
}

}  // namespace eatery
