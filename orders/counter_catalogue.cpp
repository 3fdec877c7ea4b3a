#include "orders/counter_catalogue.h"

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace eatery::counter {

const OrderManager* CatalogueFor(const platform::Component& checked) {
  if (const OrderManager* registered = OrderManager::Instance; registered && !registered->Object().IsDestroyed())
    return registered;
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

}  // namespace eatery::counter
