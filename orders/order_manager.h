// The one owner of what the orders share: the food catalogue (FoodList), the five lists of
// dishes orders may be drawn from in this game (the available lists), the two order-bubble
// templates. The dish waiting to be carried is the waitress's tray's (DeliveryTray);
// CurrentDeliveryFoodId reads its id (-1 for none).
//
// When a wave is seated, ShowOrder opens one bubble (OrderBehavior) over each of the wave's
// tables, in seating order, and announces the memorize phase. The counter fills the rice,
// side-dish, dessert and beverage lists when the game scene starts; ShowOrder rebuilds the
// complementary list from the catalogue.
//
// One per world, OrderManager::Of(world), made with the first game scene and kept across scene
// loads; a later copy destroys its own object. It is the queue's OrderDisplay while it lives
// (customers/order_display_link.h). The catalogue and the available lists are plain records
// owned by the manager (the lists point into FoodList, which never changes at run time). The tray
// belongs to the game scene, so a new game starts with no dish on it.
//
// Load-time checks: two templates in OrderPrefab, each with an OrderBehavior on its root and
// enough display slots (template 0 at least two, template 1 as many as the largest dish count of
// the wave table); FoodId unique; an entry with FoodId 0; at least one Complementary entry.
#pragma once

#include <cstdint>
#include <vector>

#include "customers/order_display_link.h"
#include "orders/food_type.h"
#include "platform/picture/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/unique_component.h"
#include "platform/scene/template.h"

namespace platform {
class CheckContext;
class SceneObject;
}  // namespace platform

namespace eatery {

class GameManager;
class OrderBehavior;
class TableBehavior;
class WaveManager;

class OrderManager final : public platform::Component,
                           public platform::UniqueComponent<OrderManager>,
                           public OrderDisplay {
  PLATFORM_COMPONENT(OrderManager)
 public:
  using Needs = platform::Needs<GameManager, WaveManager>;

  // Element 0 for orders of one or two dishes, element 1 for three or more.
  std::vector<const platform::Template*> OrderPrefab;
  // Kept for the scene; nothing reads it.
  platform::ComponentRef<OrderBehavior> SelectedCustomerOrder;
  // The catalogue, set on the scene; lookups take the first entry with an id.
  std::vector<FoodType> FoodList;
  // Entries of FoodList, in the order added.
  std::vector<const FoodType*> AvailableRiceList;
  std::vector<const FoodType*> AvailableSideDishList;
  std::vector<const FoodType*> AvailableBeveragesList;
  std::vector<const FoodType*> AvailableComplementaryList;
  std::vector<const FoodType*> AvailableDessertList;

  static void Describe(platform::FieldList<OrderManager>& f);
  static void Check(const OrderManager& orders, platform::CheckContext& context);

  void OnCreate() override;

  // One bubble per table (the wave's tables in seating order; table i gets the dish count of the
  // wave's customer entry i), named "Order_" + the table's name, 5.2 above the table and 0.5 to
  // the side its customer faces; then GameManager::StartMemorizing.
  void ShowOrder(const std::vector<platform::ComponentRef<TableBehavior>>& tbList) override;
  // Where a bubble of `order` over `table` stands: over the seated customer's head, kept on the
  // screen; without a fitted bubble or a customer, above the table.
  static platform::Vec3 BubblePosition(const TableBehavior& table, const OrderBehavior* order);
  // A new game: nothing to reset here (the new scene brings its own empty tray).
  void RestartGame() override {}

  // The entries of a category, in catalogue order.
  std::vector<const FoodType*> GetFoodList(FoodType::Category cat) const;
  // The first entry with the id, or nullptr.
  const FoodType* GetFood(std::int32_t foodId) const;
  // That entry's pictures, or nullptr.
  const platform::Sprite* GetFoodSprite(std::int32_t foodId) const override;
  const platform::Sprite* GetEmptyFoodSprite(std::int32_t foodId) const override;
  // The id of the dish waiting on the tray (DeliveryTray), -1 for none or without a tray.
  std::int32_t CurrentDeliveryFoodId() const;
};

}  // namespace eatery
