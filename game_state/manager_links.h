// What the game manager asks of the queue and the table managers. Those live in the customers
// module, which builds on this one, so they reach the game manager directly while it reaches them
// through these two interfaces. Each of them registers itself with its world once it is the
// world's one manager; the registration reads empty once its object is destroyed:
//
//   GetWorld().SetService<eatery::QueueControl>(*this, Object());       // QueueManager::OnCreate
//   GetWorld().SetService<eatery::TableCleanStatus>(*this, Object());   // TableManager::OnCreate
//
// With nothing registered the game manager logs the miss once (Linked below) and skips the call
// (counting the tables as not clean, so no wave ends on its own).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace eatery {

class QueueControl {
 public:
  virtual ~QueueControl() = default;
  // Starts a new game's queue: spawns the first wave, or opens the first-run tutorial.
  virtual void RestartGame() = 0;
  // Spawns the current wave's customers (the first wave, held back while the tutorial was open).
  virtual void SpawnCustomer() = 0;
};

class TableCleanStatus {
 public:
  virtual ~TableCleanStatus() = default;
  // True when every table seated in this wave is clean and free; then forgets the wave's tables.
  virtual bool GetAllTableCleanStatus() = 0;
};

// The world's registered T, or nullptr after logging that nothing answers for `what` (a scene without its
// manager is a broken scene, not a quiet one). `reported` is the caller's flag, so each caller
// says it once.
template <class T>
T* Linked(const platform::World& world, std::string_view what, bool& reported) {
  T* linked = world.Service<T>();
  if (!linked && !reported) {
    reported = true;
    platform::Log::Error(std::string("no ") + std::string(what) + " is registered; the call is skipped");
  }
  return linked;
}

}  // namespace eatery
