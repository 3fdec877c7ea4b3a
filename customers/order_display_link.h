// What the customers module asks of the order display (the orders module's OrderManager, which
// builds on this one and registers itself with its world while it lives):
//
//   GetWorld().SetService<eatery::OrderDisplay>(*this, Object());   // OrderManager::OnCreate
//
// The queue opens the wave's bubbles through ShowOrder and starts a new game through RestartGame;
// a table finds the pictures of a served dish through GetFoodSprite and GetEmptyFoodSprite. With
// nothing registered the queue logs the miss once and goes on with the memorize phase, and a
// table shows no picture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture/sprite.h"
#include "platform/scene/component_ref.h"

namespace eatery {

class TableBehavior;

class OrderDisplay {
 public:
  virtual ~OrderDisplay() = default;
  // Opens one order bubble over each table (the wave's tables in seating order) and announces
  // the memorize phase.
  virtual void ShowOrder(const std::vector<platform::ComponentRef<TableBehavior>>& tables) = 0;
  // A new game: nothing of the previous scene's tray is kept.
  virtual void RestartGame() = 0;
  // The catalogue's full and empty pictures of a dish, or nullptr for an id it lacks.
  virtual const platform::Sprite* GetFoodSprite(std::int32_t foodId) const = 0;
  virtual const platform::Sprite* GetEmptyFoodSprite(std::int32_t foodId) const = 0;
};

}  // namespace eatery
