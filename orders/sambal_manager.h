// Deals distinct condiment kinds (SambalType) onto the counter's condiment items (SambalPlate),
// once, when it first becomes active (each load of the game scene deals anew), and fills the
// order manager's AvailableRiceList with the rice dish of each dealt condiment, in item order:
// orders ask only for rice dishes the counter can make.
//
// Load-time check: every item is set, there are no more items than condiment kinds (the deal
// without repeats could not end otherwise), and each kind's SambalId names a catalogue entry.
#pragma once

#include <vector>

#include "orders/sambal.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"

namespace platform {
class CheckContext;
}

namespace eatery {

class OrderManager;
class SambalBehavior;

class SambalManager final : public platform::Component {
  PLATFORM_COMPONENT(SambalManager)
 public:
  using Needs = platform::Needs<OrderManager>;

  std::vector<Sambal> SambalType;
  std::vector<platform::ComponentRef<SambalBehavior>> SambalPlate;

  static void Describe(platform::FieldList<SambalManager>& f);
  static void Check(const SambalManager& manager, platform::CheckContext& context);

  void OnStart() override;

  void RandomSambal();
};

}  // namespace eatery
