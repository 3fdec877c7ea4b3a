/*
 * Takes a counter plate from the id written on the scene to a dish on the waitress's tray.
 * OnCreate finds the sibling components and remembers the bare picture, which has to happen before
 * ShowDish replaces it; OnStart turns the id into a catalogue entry; an accepted release ends in
 * TakeFood. IsFinalDish and FoodDetail together decide whether there is anything to take.
 */
#include "orders/food_behavior.h"

#include "game_state/game_manager.h"
#include "screens/signs/action_signs.h"

#include <string>

#include "orders/counter_catalogue.h"
#include "orders/counter_tap.h"
#include "orders/delivery_tray.h"
#include "orders/order_manager.h"
#include "platform/scene/check_context.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace eatery {

void FoodBehavior::Describe(platform::FieldList<FoodBehavior>& f) {
  f.Field("FoodDetail", &FoodBehavior::sceneFoodId)
      .Field("IsFinalDish", &FoodBehavior::IsFinalDish)
      .Field("ResetAfterTake", &FoodBehavior::ResetAfterTake)
      .Field("IsRiceReady", &FoodBehavior::IsRiceReady);
}

void FoodBehavior::Check(const FoodBehavior& plate, platform::CheckContext& context) {
  if (plate.sceneFoodId < 0) return;
  const OrderManager* catalogue = counter::CatalogueFor(plate);
  if (catalogue && !counter::HasEntry(*catalogue, plate.sceneFoodId))
    context.Fail("FoodDetail", "no catalogue entry has FoodId " + std::to_string(plate.sceneFoodId));
}

void FoodBehavior::OnCreate() {
  FoodRenderer = GetSibling<platform::SpriteRenderer>();
  if (FoodRenderer) emptySprite = FoodRenderer->Sprite;
  TapSound = GetSibling<platform::AudioSource>();
}

void FoodBehavior::OnStart() {
  // The catalogue is registered by now; a dish dealt already is not replaced.
  if (sceneFoodId >= 0 && !FoodDetail)
    ShowDish(Needed<OrderManager>().GetFood(sceneFoodId));
}

void FoodBehavior::OnPointerRelease() {
  if (!counter::IsReleasedOver(*this)) return;
  if (!counter::IsGuessing(Needed<GameManager>()) || !counter::IsWaitressReady(Needed<GameManager>())) {
    counter::Refuse(*this);
    return;
  }
  counter::PlayTapSound(TapSound);
  // No return is needed after this refusal, as TakeFood tests the same flag and leaves the tray
  // alone.
  if (!IsFinalDish) counter::Refuse(*this);  // the combo plate before its condiment
  TakeFood();
}

void FoodBehavior::ShowDish(const FoodType* dish) {
  FoodDetail = dish;
  // A null dish leaves the plate with no picture at all, unlike the reset in TakeFood, which
  // brings back the bare plate.
  if (FoodRenderer) FoodRenderer->Sprite = dish ? dish->FoodSprite : nullptr;
}

void FoodBehavior::TakeFood() {
  if (!IsFinalDish || !FoodDetail) return;
  DeliveryTray& tray = Needed<DeliveryTray>();
  // The dish this one replaces leaves the tray where the player sees it go.
  if (ActionSigns* signs = ActionSigns::Of(GetWorld()))
    if (const platform::SpriteRenderer* old = tray.Picture())
      signs->Leave(old->Sprite, old->Object().WorldPosition(), old->Object().WorldScale(), old->SortingOrder);
  // The old picture must be read before this call, because Put clears the tray and destroys it.
  platform::SceneObject& copy = tray.Put(*FoodDetail);
  FoodDuplicate = platform::ObjectHandle(&copy);
  counter::Squash(*this, copy);

  if (ResetAfterTake) {
    // Emptied, the plate shows the picture it had on the scene (the bare plate), not nothing.
    if (FoodRenderer) FoodRenderer->Sprite = emptySprite;
    // FoodDetail still points to the dish just taken, so it is IsFinalDish that blocks a second
    // take.
    IsRiceReady = false;
    IsFinalDish = false;
  }
}

void FoodBehavior::Squash() {
  // The running squash must be completed before the next starts, since the new one takes the
  // current scale as its rest: begun at (0.5, 1.5, 1), it would settle there.
  squash.Kill(true);
  squash = counter::Squash(*this, Object());
}

}  // namespace eatery
