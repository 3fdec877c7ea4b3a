// The records of the wave table, edited on the scene as part of WaveManager.WaveDetail:
//   {"CustomerNumber": [{"OrderCount": 1}, {"OrderCount": 2}]}
// is a wave of two customers, the one seated first ordering one dish and the second two.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/field_list.h"

namespace eatery {

// One customer slot of a wave: how many dishes (1 or more) the customer seated at this position
// of the wave's seating order asks for.
struct CustomerOrder {
  std::int32_t OrderCount = 1;

  static void Describe(platform::FieldList<CustomerOrder>& f) { f.Field("OrderCount", &CustomerOrder::OrderCount); }
};

// The customers of one wave, one entry each.
struct WaveInfo {
  std::vector<CustomerOrder> CustomerNumber;

  static void Describe(platform::FieldList<WaveInfo>& f) { f.Field("CustomerNumber", &WaveInfo::CustomerNumber); }
};

}  // namespace eatery
