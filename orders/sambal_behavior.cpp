/*
 * Turns rice on the combo plate into a finished dish when a condiment item is tapped.
 * SambalManager first stores a kind in SambalType and calls UpdateSambal; later taps pass through
 * OnPointerRelease to SetCombo, which looks that kind's id up in the catalogue. The plate is
 * shared with RiceBehavior, whose IsRiceReady flag has to be set first.
 */
#include "orders/sambal_behavior.h"

#include "game_state/game_manager.h"
#include "orders/counter_tap.h"
#include "orders/food_behavior.h"
#include "orders/order_manager.h"
#include "platform/scene/check_context.h"
#include "platform/scene/scene_object.h"

namespace eatery {
namespace {

FoodBehavior* PlateOf(const platform::ComponentRef<platform::SpriteRenderer>& target) {
  const platform::SpriteRenderer* renderer = target.Get();
  return renderer ? renderer->GetSibling<FoodBehavior>() : nullptr;
}

}  // namespace

void SambalBehavior::Describe(platform::FieldList<SambalBehavior>& f) {
  f.Field("IsDragging", &SambalBehavior::IsDragging)
      .Field("CanBeDragged", &SambalBehavior::CanBeDragged)
      .Field("DefaultPosition", &SambalBehavior::DefaultPosition)
      .Field("DefaultScale", &SambalBehavior::DefaultScale)
      .Field("TargetPlate", &SambalBehavior::TargetPlate);
}

void SambalBehavior::Check(const SambalBehavior& item, platform::CheckContext& context) {
  const platform::SpriteRenderer* plate = item.TargetPlate.Get();
  if (!plate) context.Fail("TargetPlate", "needs the combo plate");
  if (!plate->GetSibling<FoodBehavior>())
    context.Fail("TargetPlate", "object \"" + plate->Object().Path() + "\" has no FoodBehavior");
}

void SambalBehavior::OnCreate() {
  FoodRenderer = GetSibling<platform::SpriteRenderer>();
  TapSound = GetSibling<platform::AudioSource>();
}

void SambalBehavior::OnPointerRelease() {
  if (!counter::IsReleasedOver(*this)) return;
  if (!counter::IsGuessing(Needed<GameManager>())) {
    counter::Refuse(*this);
    return;
  }
  counter::PlayTapSound(TapSound);
  const FoodBehavior* plate = PlateOf(TargetPlate);
  if (plate && plate->FoodId() >= 0) SetCombo();
  // SetCombo does not itself clear IsRiceReady, so a tap that has just finished a dish is not
  // refused here.
  if (!plate || !plate->IsRiceReady) counter::Refuse(*this);  // no rice on the combo plate yet
}

void SambalBehavior::UpdateSambal() {
  if (FoodRenderer) FoodRenderer->Sprite = SambalType.SambalSprite;
}

void SambalBehavior::SetCombo() {
  FoodBehavior* plate = PlateOf(TargetPlate);
  const OrderManager& orders = Needed<OrderManager>();
  // For a SambalId of 2, the plate takes the picture and the catalogue entry of FoodId 2.
  // IsRiceReady is not cleared here, so while it stays set and the plate holds a dish, tapping
  // another condiment replaces the first.
  if (!plate || !plate->IsRiceReady) return;
  TargetPlate->Sprite = orders.GetFoodSprite(SambalType.SambalId);
  plate->FoodDetail = orders.GetFood(SambalType.SambalId);
  plate->IsFinalDish = true;
  plate->Squash();
}

}  // namespace eatery
