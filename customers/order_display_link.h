// What the queue asks of the order display when a wave is seated. The order display lives in the
// orders module, which builds on this one, so it registers itself here while it lives:
//
//   platform::Service<eatery::OrderDisplay>::Set(this);   // OrderManager::OnCreate
//
// With nothing registered the queue logs the miss once and goes on with the memorize phase.
#pragma once

#include <vector>

#include "platform/scene/component_ref.h"

namespace eatery {

class TableBehavior;

class OrderDisplay {
 public:
  virtual ~OrderDisplay() = default;
  // Opens one order bubble over each table (the wave's tables in seating order) and announces
  // the memorize phase.
  virtual void ShowOrder(const std::vector<platform::ComponentRef<TableBehavior>>& tables) = 0;
};

}  // namespace eatery
