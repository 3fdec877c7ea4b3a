// The queue's events, apart from the queue itself, so a listener above it (the HUD) needs no
// more of the queue than these:
//   OnScanTemperature  a customer's walk to the door ended (the attendant scans)
//   OnQueueReady       the wave's last customer stands in the queue and seating may start
// QueueManager::OnScanTemperature and QueueManager::OnQueueReady name the same events.
#pragma once

#include "platform/scene/world_event.h"

namespace eatery {

using QueueEvent = platform::WorldEvent<>;

struct QueueEvents {
  static inline QueueEvent OnScanTemperature{"OnScanTemperature"};
  static inline QueueEvent OnQueueReady{"OnQueueReady"};
};

}  // namespace eatery
