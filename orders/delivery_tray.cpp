/*
 * Keeps the waiting dish as a record plus a child object that draws it. Put clears the tray,
 * writes the record and builds the picture; Take empties the record alone; Clear empties both.
 * Between Take and Clear the tray therefore reports no dish while one is still drawn.
 */
#include "orders/delivery_tray.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/check_context.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace eatery {

void DeliveryTray::Check(const DeliveryTray& tray, platform::CheckContext& context) {
  if (!tray.HasObject()) return;
  const platform::SceneObject& spot = tray.Object();
  if (spot.Tag != kFoodSpotTag)
    context.Fail(std::string("the tray's object must be tagged \"") + kFoodSpotTag + "\", is tagged \"" + spot.Tag +
                 "\"");
  // Clearing the tray destroys every picture in its tree: the tray itself, or whatever else is
  // drawn there, would go with the dish.
  for (const platform::SpriteRenderer* drawn : spot.GetComponentsInChildren<platform::SpriteRenderer>())
    context.Fail("the tray's tree must draw nothing (the dishes put on it are drawn there), \"" +
                 drawn->Object().Path() + "\" carries a SpriteRenderer");
}

DeliveryTray* DeliveryTray::Of(const platform::World& world) { return world.Service<DeliveryTray>(); }

void DeliveryTray::OnCreate() { GetWorld().SetService<DeliveryTray>(*this, Object()); }

const platform::SpriteRenderer* DeliveryTray::Picture() const {
  // The record decides, not the object: after Take the picture still exists, but it belongs to a
  // dish being judged and must not pass for a waiting one.
  const platform::SceneObject* drawn = HoldsDish() ? picture.Get() : nullptr;
  return drawn ? drawn->GetComponent<platform::SpriteRenderer>() : nullptr;
}

platform::SceneObject& DeliveryTray::Put(const FoodType& food) {
  // Clearing comes first even when the record is empty, because a picture left behind by Take may
  // still be there.
  Clear();
  dish = {food.FoodId, food.FoodSprite};
  platform::SceneObject& copy = GetWorld().CreateObject("OrderedFood", &Object());
  picture = platform::ObjectHandle(&copy);
  const bool beverage = food.FoodCategory == FoodType::Category::Beverages;
  copy.LocalPosition = {0.0f, beverage ? kBeverageRaise : 0.0f, 0.0f};
  copy.LocalScale = {kDishScale, kDishScale, kDishScale};
  auto& renderer = copy.AddComponent<platform::SpriteRenderer>();
  renderer.Sprite = food.FoodSprite;
  renderer.SortingOrder = kDishSortingOrder;
  return copy;
}

TrayDish DeliveryTray::Take() {
  // The picture stays until the waitress clears the tray, when the judgement is over.
  const TrayDish taken = dish;
  dish = {};
  return taken;
}

void DeliveryTray::Clear() {
  dish = {};
  picture = platform::ObjectHandle();
  // The objects are listed before the first is destroyed, so the search does not run over a
  // changing tree, and an object found twice is listed once.
  std::vector<platform::SceneObject*> drawn;
  for (platform::SpriteRenderer* sprite : Object().GetComponentsInChildren<platform::SpriteRenderer>())
    if (std::find(drawn.begin(), drawn.end(), &sprite->Object()) == drawn.end()) drawn.push_back(&sprite->Object());
  // A listed object may already be destroyed when its turn comes, for instance along with its
  // parent, and is then skipped.
  for (platform::SceneObject* object : drawn)
    if (!object->IsDestroyed()) GetWorld().Destroy(*object);
}

}  // namespace eatery
