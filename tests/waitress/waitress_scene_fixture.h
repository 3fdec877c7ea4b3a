// The game scene with its waitress: a seated wave being guessed, dishes put on her tray as the
// counter puts them, and her moves watched frame by frame on the stepped clock.
#pragma once

#include <string>

#include "customers/served_food.h"
#include "orders/food_behavior.h"
#include "orders/sambal_behavior.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "tests/orders/order_scene_fixture.h"
#include "waitress/waitress_behavior.h"

namespace eatery::test {

class WaitressSceneFixture : public OrderSceneFixture {
 protected:
  using WaitressPhase = GameManager::WaitressPhase;

  WaitressBehavior& Waitress() { return *World().FindByPath("Waitress")->GetComponent<WaitressBehavior>(); }
  platform::SceneObject& Her() { return Waitress().Object(); }
  platform::SceneObject& Tray() { return *Waitress().FoodSpot; }
  std::string State() { return Her().GetComponent<platform::Animator>()->CurrentState(); }
  WaitressPhase HerPhase() { return Game().CurrentWaitressPhase; }

  // Taps at the counter that put `foodId` on her tray.
  void Build(int foodId) {
    platform::SceneObject* counter = World().FindByPath("Counter");
    ASSERT_NE(counter, nullptr);
    for (platform::SceneObject* item : counter->Children()) {
      const auto* plate = item->GetComponent<FoodBehavior>();
      if (plate && plate->FoodId() == foodId && item->Name != "ComboPlate") return Tap("Counter/" + item->Name);
      const auto* condiment = item->GetComponent<SambalBehavior>();
      if (condiment && condiment->SambalType.SambalId == foodId) {
        Tap("Counter/RicePot");
        Tap("Counter/" + item->Name);
        return Tap("Counter/ComboPlate");
      }
    }
    FAIL() << "no counter item gives dish " << foodId;
  }
  int DishesOnTray() {
    int n = 0;
    for (platform::SceneObject* child : Tray().Children())
      if (!child->IsDestroyed()) ++n;
    return n;
  }
  // The press on a table that its bubble announces.
  void Announce(int table) { OrderBehavior::OnOrderDelivered.Raise(World(), *Bubble(table)); }

  // A table whose customer has eaten and left plates: as the order check and the customer leave it.
  void LeavePlates(int table, int plates) {
    for (int i = 0; i < plates; ++i) Table(table).PutFood(i, 10 + i);
    Table(table).IsDoneEating = true;
  }
  int PlatesOn(int table) {
    int n = 0;
    for (ServedFood* plate : Table(table).Object().GetComponentsInChildren<ServedFood>())
      if (!plate->Object().IsDestroyed()) ++n;
    return n;
  }
  // Seconds of game time until `done` holds, or -1.
  double SecondsUntil(const std::function<bool()>& done, double limitSeconds = 20.0) {
    const double start = Time();
    return RunUntil(done, limitSeconds) ? Time() - start : -1.0;
  }
};

}  // namespace eatery::test
