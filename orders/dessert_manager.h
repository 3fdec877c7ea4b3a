// Deals distinct desserts of the catalogue onto the counter's dessert plates (DessertPlate), once,
// when it first becomes active (each load of the game scene deals anew), and fills the order
// manager's AvailableDessertList with them in plate order: orders ask only for dishes on the
// counter.
//
// Load-time check: every plate is set, and there are no more plates than catalogue entries of
// the Dessert category (the deal without repeats could not end otherwise).
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"

namespace platform {
class CheckContext;
}

namespace eatery {

class FoodBehavior;
class OrderManager;

class DessertManager final : public platform::Component {
  PLATFORM_COMPONENT(DessertManager)
 public:
  using Needs = platform::Needs<OrderManager>;

  std::vector<platform::ComponentRef<FoodBehavior>> DessertPlate;

  static void Describe(platform::FieldList<DessertManager>& f);
  static void Check(const DessertManager& manager, platform::CheckContext& context);

  void OnStart() override;

  void RandomDessert();
};

}  // namespace eatery
