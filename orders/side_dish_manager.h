// Deals distinct side dishes of the catalogue onto the counter's side-dish plates (SideDishPlate),
// once, when it first becomes active (each load of the game scene deals anew), and fills the order
// manager's AvailableSideDishList with them in plate order: orders ask only for dishes on the
// counter.
//
// Load-time check: every plate is set, and there are no more plates than catalogue entries of
// the SideDish category (the deal without repeats could not end otherwise).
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

class SideDishManager final : public platform::Component {
  PLATFORM_COMPONENT(SideDishManager)
 public:
  using Needs = platform::Needs<OrderManager>;

  std::vector<platform::ComponentRef<FoodBehavior>> SideDishPlate;

  static void Describe(platform::FieldList<SideDishManager>& f);
  static void Check(const SideDishManager& manager, platform::CheckContext& context);

  void OnStart() override;

  void RandomSideDish();
};

}  // namespace eatery
