// Dealing without repeats, shared by the counter's four dealing managers, and their load-time
// check.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "orders/food_type.h"
#include "platform/scene/component_ref.h"

namespace platform {
class CheckContext;
class Component;
class Random;
}  // namespace platform

namespace eatery {

class FoodBehavior;
class OrderManager;

namespace counter {

// `count` distinct indices below `poolSize`, each drawn uniformly from `random` (the world's
// random source) and drawn again while it repeats an earlier one, in draw order. `count` must not exceed
// `poolSize` (the draw could never end): the managers' load-time checks refuse such a scene.
std::vector<std::size_t> DealDistinct(platform::Random& random, std::size_t count, std::size_t poolSize);

// The side-dish, dessert and beverage deal: empties `available`, then deals the entries of
// `category` in the catalogue `orders` onto the plates in plate order, each plate showing its
// entry and the entry appended to `available`, so the list holds exactly the dishes on the
// plates, in plate order.
void DealPlates(const OrderManager& orders, const std::vector<platform::ComponentRef<FoodBehavior>>& plates,
                FoodType::Category category, std::vector<const FoodType*>& available);

// Refuses an empty plate reference (naming it in `field`) and more plates than the catalogue has
// entries of `category`.
void CheckPlates(const platform::Component& manager, const std::vector<platform::ComponentRef<FoodBehavior>>& plates,
                 std::string_view field, FoodType::Category category, platform::CheckContext& context);

}  // namespace counter
}  // namespace eatery
