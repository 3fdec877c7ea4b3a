#include "orders/food_behavior.h"

#include "screens/signs/action_signs.h"

#include <string>

#include "orders/counter_catalogue.h"
#include "orders/counter_tap.h"
#include "orders/order_manager.h"
#include "platform/scene/check_context.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace eatery {
namespace {

// A beverage stands taller than a plate: its copy sits this much higher on the tray.
constexpr float kBeverageRaise = 0.5f;
constexpr float kTrayScale = 0.8f;
constexpr int kTraySortingOrder = 22;

}  // namespace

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
  if (!counter::IsGuessing(GetWorld()) || !counter::IsWaitressReady(GetWorld())) {
    counter::Refuse(*this);
    return;
  }
  counter::PlayTapSound(TapSound);
  if (!IsFinalDish) counter::Refuse(*this);  // the combo plate before its condiment
  TakeFood();
}

void FoodBehavior::ShowDish(const FoodType* dish) {
  FoodDetail = dish;
  if (FoodRenderer) FoodRenderer->Sprite = dish ? dish->FoodSprite : nullptr;
}

void FoodBehavior::TakeFood() {
  if (!IsFinalDish || !FoodDetail) return;
  OrderManager* orders = Unique<OrderManager>();
  platform::SceneObject* tray = orders ? orders->DeliverySpot() : nullptr;
  if (!tray) return;
  // The dish this one replaces leaves the tray where the player sees it go.
  if (ActionSigns* signs = ActionSigns::Of(GetWorld()))
    for (const platform::SpriteRenderer* old : tray->GetComponentsInChildren<platform::SpriteRenderer>())
      if (!old->Object().IsDestroyed())
        signs->Leave(old->Sprite, old->Object().WorldPosition(), old->Object().WorldScale(), old->SortingOrder);
  orders->ClearDeliverySpot();
  orders->CurrentDeliveryFoodId = FoodDetail->FoodId;

  platform::SceneObject& copy = GetWorld().CreateObject("OrderedFood", tray);
  FoodDuplicate = platform::ObjectHandle(&copy);
  const bool beverage = FoodDetail->FoodCategory == FoodType::Category::Beverages;
  copy.LocalPosition = {0.0f, beverage ? kBeverageRaise : 0.0f, 0.0f};
  copy.LocalScale = {kTrayScale, kTrayScale, kTrayScale};
  auto& renderer = copy.AddComponent<platform::SpriteRenderer>();
  renderer.Sprite = FoodDetail->FoodSprite;
  renderer.SortingOrder = kTraySortingOrder;
  counter::Squash(*this, copy);

  if (ResetAfterTake) {
    // Emptied, the plate shows the picture it had on the scene (the bare plate), not nothing.
    if (FoodRenderer) FoodRenderer->Sprite = emptySprite;
    IsRiceReady = false;
    IsFinalDish = false;
  }
}

void FoodBehavior::Squash() {
  squash.Kill(true);
  squash = counter::Squash(*this, Object());
}

}  // namespace eatery
