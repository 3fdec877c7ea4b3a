/*
 * Deals condiment kinds to the counter's items and records the matching rice dishes for orders.
 * OnStart runs RandomSambal, which draws distinct kinds through DealDistinct, copies each into its
 * item and looks its dish up in the catalogue. Check tests the sizes and ids this relies on.
 */
#include "orders/sambal_manager.h"

#include <string>

#include "orders/counter_catalogue.h"
#include "orders/order_manager.h"
#include "orders/plate_deal.h"
#include "orders/sambal_behavior.h"
#include "platform/scene/check_context.h"

namespace eatery {

void SambalManager::Describe(platform::FieldList<SambalManager>& f) {
  f.Field("SambalType", &SambalManager::SambalType).Field("SambalPlate", &SambalManager::SambalPlate);
}

void SambalManager::Check(const SambalManager& manager, platform::CheckContext& context) {
  for (std::size_t i = 0; i < manager.SambalPlate.size(); ++i)
    if (!manager.SambalPlate[i]) context.At("SambalPlate").At(i).Fail("needs a condiment item");
  if (manager.SambalPlate.size() > manager.SambalType.size())
    context.Fail("SambalPlate", "has " + std::to_string(manager.SambalPlate.size()) + " condiment items but only " +
                                    std::to_string(manager.SambalType.size()) +
                                    " condiment kinds (SambalType): each item needs a kind of its own");
  const OrderManager* catalogue = counter::CatalogueFor(manager);
  if (!catalogue) return;
  for (std::size_t i = 0; i < manager.SambalType.size(); ++i)
    if (!counter::HasEntry(*catalogue, manager.SambalType[i].SambalId))
      context.At("SambalType")
          .At(i)
          .Fail("SambalId", "no catalogue entry has FoodId " + std::to_string(manager.SambalType[i].SambalId) +
                                " (the rice dish of this condiment)");
}

// Dealt at start, not at creation: UpdateSambal skips an item whose renderer has not been taken
// yet, which happens in that item's OnCreate.
void SambalManager::OnStart() { RandomSambal(); }

void SambalManager::RandomSambal() {
  OrderManager& orders = Needed<OrderManager>();
  // The order manager outlives the scene, so its list may still hold the previous game's dishes.
  orders.AvailableRiceList.clear();
  const auto dealt = counter::DealDistinct(GetWorld().RandomSource(), SambalPlate.size(), SambalType.size());
  for (std::size_t i = 0; i < SambalPlate.size(); ++i) {
    // With kinds of ids 1, 2, 3 and dealt {2, 0}, item 0 gets id 3, item 1 gets id 1, and the list
    // holds those two dishes in that order.
    const Sambal& kind = SambalType[dealt[i]];
    if (SambalBehavior* item = SambalPlate[i].Get()) {
      item->SambalType = kind;
      item->UpdateSambal();
    }
    orders.AvailableRiceList.push_back(orders.GetFood(kind.SambalId));
  }
}

}  // namespace eatery
