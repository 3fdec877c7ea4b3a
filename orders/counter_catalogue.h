// The catalogue the counter's load-time checks read. The counter is dealt from the order
// manager registered with the world (OrderManager::Of), so that one's catalogue counts once it is
// registered; on the game scene's first load it is not yet, and the order manager loaded in the
// same file counts instead. With neither (a file loaded on its own) the checks that need the
// catalogue are skipped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orders/order_manager.h"

namespace platform {
class CheckContext;
class Component;
}  // namespace platform

namespace eatery::counter {

const OrderManager* CatalogueFor(const platform::Component& checked);

// How many entries of `category` the catalogue holds, and whether it has an entry with `foodId`.
std::size_t EntryCount(const OrderManager& catalogue, FoodType::Category category);
bool HasEntry(const OrderManager& catalogue, std::int32_t foodId);

// One piece of the order manager's load-time check (`context` is the manager's): every Complementary
// entry of its catalogue may be ordered, so the counter must hold a plate naming it. Fails at
// /FoodList/<index> of the first entry without one. A world without counter plates (a scene
// without a counter) is not checked.
void CheckComplementaryPlates(const OrderManager& orders, platform::CheckContext& context);

}  // namespace eatery::counter
