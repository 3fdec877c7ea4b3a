/*
 * Finds the catalogue the load-time checks compare plates with, answers simple queries on it, and
 * looks for Complementary dishes that have no plate. The queries scan FoodList from front to back
 * and change nothing. The plate check works on the ids written on the scene, because a plate looks
 * its dish up only when it starts.
 */
#include "orders/counter_catalogue.h"

#include <set>
#include <string>

#include "orders/food_behavior.h"
#include "platform/scene/check_context.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace eatery::counter {

const OrderManager* CatalogueFor(const platform::Component& checked) {
  if (const OrderManager* registered = OrderManager::Of(checked.GetWorld())) return registered;
  // Roots are tried in the order the world lists them, and the first order manager found ends the
  // search.
  for (const platform::SceneObject* root : checked.GetWorld().Roots())
    if (const OrderManager* loaded = root->GetComponentInChildren<OrderManager>()) return loaded;
  return nullptr;
}

std::size_t EntryCount(const OrderManager& catalogue, FoodType::Category category) {
  std::size_t count = 0;
  for (const FoodType& entry : catalogue.FoodList)
    if (entry.FoodCategory == category) ++count;
  return count;
}

bool HasEntry(const OrderManager& catalogue, std::int32_t foodId) {
  for (const FoodType& entry : catalogue.FoodList)
    if (entry.FoodId == foodId) return true;
  return false;
}

void CheckComplementaryPlates(const OrderManager& orders, platform::CheckContext& context) {
  std::set<std::int32_t> onPlates;
  bool anyPlate = false;
  for (const platform::SceneObject* root : orders.GetWorld().Roots()) {
    for (const FoodBehavior* plate : root->GetComponentsInChildren<FoodBehavior>()) {
      if (plate->Object().IsDestroyed()) continue;
      anyPlate = true;
      // A plate that names no dish inserts -1 but still counts as a plate, so a counter with
      // nothing but such plates is checked too.
      onPlates.insert(plate->SceneFoodId());
    }
  }
  if (!anyPlate) return;
  for (std::size_t i = 0; i < orders.FoodList.size(); ++i) {
    const FoodType& entry = orders.FoodList[i];
    if (entry.FoodCategory == FoodType::Category::Complementary && onPlates.count(entry.FoodId) == 0)
      context.At("FoodList")
          .At(i)
          .Fail("no counter plate holds this Complementary dish (FoodId " + std::to_string(entry.FoodId) +
                "), yet any of them may be ordered");
  }
}

}  // namespace eatery::counter
