// The waitress's tray: the one owner of the dish waiting to be carried, its id and its picture.
// It sits on her FoodSpot (the child tagged "FoodSpot") and holds at most one dish.
//
// The counter puts a dish (FoodBehavior::TakeFood), replacing the one waiting; on reaching a
// bubble that still takes dishes, the waitress takes it off and hands it over to be judged
// (OrderBehavior::CheckOrder is given the dish); she clears the tray when the judgement is over
// (OnOrderFinished), when a cleaning starts and at the glove change. A dish sent to an order that
// is over stays on the tray.
//
// One per world while its scene lives: World::Service<DeliveryTray>, registered when the tray is
// made and empty once its scene is gone, so a new game scene starts with an empty tray. No
// configured fields. Load-time checks: the tray's object is tagged "FoodSpot" and nothing in its
// tree is drawn (clearing the tray destroys every picture there). The dish's picture is a child
// "OrderedFood" at sorting order 22, scale 0.8, a beverage 0.5 higher than a plate.
#pragma once

#include <cstdint>

#include "orders/food_type.h"
#include "platform/picture/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/object_handle.h"

namespace platform {
class CheckContext;
class SceneObject;
class World;
}  // namespace platform

namespace eatery {

// A dish on the tray: its catalogue id (-1 for none) and the picture shown there.
struct TrayDish {
  std::int32_t FoodId = -1;
  const platform::Sprite* FoodSprite = nullptr;

  bool IsEmpty() const { return FoodId < 0; }
};

class DeliveryTray final : public platform::Component {
  PLATFORM_COMPONENT(DeliveryTray)
 public:
  // The tag of the tray's object.
  static constexpr const char* kFoodSpotTag = "FoodSpot";
  static constexpr float kBeverageRaise = 0.5f;
  static constexpr float kDishScale = 0.8f;
  static constexpr int kDishSortingOrder = 22;

  static void Describe(platform::FieldList<DeliveryTray>&) {}
  static void Check(const DeliveryTray& tray, platform::CheckContext& context);
  // The world's tray, or nullptr (no game scene loaded).
  static DeliveryTray* Of(const platform::World& world);

  void OnCreate() override;

  // The dish waiting, empty (FoodId -1) for none.
  const TrayDish& Dish() const { return dish; }
  bool HoldsDish() const { return !dish.IsEmpty(); }
  // The waiting dish's picture, or nullptr.
  const platform::SpriteRenderer* Picture() const;

  // Puts `food` on the tray in place of the dish waiting (cleared first) and draws it; returns
  // the picture's object.
  platform::SceneObject& Put(const FoodType& food);
  // Takes the waiting dish off the tray, to be judged: returns it (empty when none), and the tray
  // names no dish from now on. Its picture stays until Clear: the waitress clears the tray when
  // the judgement is over.
  TrayDish Take();
  // Empties the tray: records no dish and destroys every picture in the tray's tree.
  void Clear();

 private:
  TrayDish dish;
  platform::ObjectHandle picture;
};

}  // namespace eatery
