// One plate of the food counter. Tapped (released over it) in phase Guess while the waitress is
// Ready, it plays its tap sound and TakeFood puts its dish on the waitress's tray
// (DeliveryTray::Put: the dish's id and a copy of its picture). The combo plate is filled by the
// rice item and the condiment items, and is emptied by taking it (ResetAfterTake): it shows its
// picture from the scene (the bare plate) again.
//
// The plate's object carries a SpriteRenderer (its picture), a trigger-area BoxCollider (the
// tap) and an AudioSource (the tap sound); all three are taken when the plate is created.
//
// FoodDetail points into the order manager's catalogue (which outlives the scene). On the scene
// it is written as the dish's FoodId (the complementary plates; -1 or left out: no dish until
// one is dealt or composed); the plate looks the id up and shows the dish when it starts.
//
// Load-time check: a FoodDetail id the catalogue has.
#pragma once

#include <cstdint>

#include "orders/food_type.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/field_list.h"
#include "platform/scene/object_handle.h"
#include "platform/tween/sequence_handle.h"

namespace platform {
class CheckContext;
}

namespace eatery {

class DeliveryTray;
class GameManager;
class OrderManager;

class FoodBehavior final : public platform::Component {
  PLATFORM_COMPONENT(FoodBehavior)
 public:
  using Needs = platform::Needs<OrderManager, GameManager, DeliveryTray>;

  // The dish on the plate now, or none.
  const FoodType* FoodDetail = nullptr;
  // The copy this plate put on the tray last (empty once the tray is cleared).
  platform::ObjectHandle FoodDuplicate;
  platform::SpriteRenderer* FoodRenderer = nullptr;
  // The plate can be taken.
  bool IsFinalDish = true;
  // Taking the plate empties it (the combo plate).
  bool ResetAfterTake = false;
  // Rice is on the plate (the combo plate).
  bool IsRiceReady = false;
  platform::AudioSource* TapSound = nullptr;

  static void Describe(platform::FieldList<FoodBehavior>& f);
  static void Check(const FoodBehavior& plate, platform::CheckContext& context);

  void OnCreate() override;
  void OnStart() override;
  void OnPointerRelease() override;

  void TakeFood();
  // Puts `dish` on the plate and shows its picture (a manager's deal, the rice item, a condiment).
  void ShowDish(const FoodType* dish);
  // FoodDetail's id, -1 without a dish.
  std::int32_t FoodId() const { return FoodDetail ? FoodDetail->FoodId : -1; }
  // The dish the scene names for this plate, -1 for none.
  std::int32_t SceneFoodId() const { return sceneFoodId; }
  // The squash-and-pop on the plate itself, from its resting scale: a squash still playing is
  // completed first, so quick taps never leave the plate stretched.
  void Squash();

 private:
  // The dish named on the scene ("FoodDetail"), looked up when the plate starts.
  std::int32_t sceneFoodId = -1;
  // The plate's picture on the scene, shown again once ResetAfterTake empties it.
  const platform::Sprite* emptySprite = nullptr;
  platform::SequenceHandle squash;
};

}  // namespace eatery
