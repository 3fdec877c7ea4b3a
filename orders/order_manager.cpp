/*
 * Holds the food catalogue and opens the order bubbles for a wave. ShowOrder takes the tables in
 * order, asks WaveManager for each customer's dish count, makes a bubble from the template of that
 * size, lets OrderBehavior draw its dishes and places it, then starts the memorize phase. The draw
 * reads this manager's available lists, so they must be filled before the bubbles are set up. The
 * lookups at the end turn a FoodId into its catalogue entry or sprites, and Check tests the scene
 * data that all of this leans on.
 */
#include "orders/order_manager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "customers/customer_behavior.h"
#include "customers/table_behavior.h"
#include "game_state/game_manager.h"
#include "game_state/wave_manager.h"
#include "orders/counter_catalogue.h"
#include "orders/delivery_tray.h"
#include "orders/order_behavior.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/check_context.h"

namespace eatery {
namespace {

constexpr float kBubbleSideOffset = 0.5f;
constexpr float kBubbleHeight = 5.2f;
// A bubble stands over its own customer's head, its tail (at the bottom of the picture's middle)
// just above it: the body's centre is this far above the seated customer's feet.
constexpr float kBubbleAboveFeet = 5.7f;
// The body's width beyond its slots, and the part of the room every screen shows (half width).
constexpr float kBubbleRim = 0.8f;
constexpr float kShownHalfWidth = 22.1f;
constexpr std::size_t kSmallTemplateSlots = 2;

// An absent field or one that is not a list counts as 0 slots, so such a template is reported as
// too small.
std::size_t SlotCount(const platform::OrderedJson& fields) {
  return fields.contains("FoodDisplay") && fields["FoodDisplay"].is_array() ? fields["FoodDisplay"].size() : 0;
}

// Gives 0 for an empty wave table; Check then falls back on the small template's size.
std::int32_t LargestOrder(const WaveManager& waves) {
  std::int32_t largest = 0;
  for (const WaveInfo& wave : waves.WaveDetail)
    for (const CustomerOrder& customer : wave.CustomerNumber) largest = std::max(largest, customer.OrderCount);
  return largest;
}

}  // namespace

void OrderManager::Describe(platform::FieldList<OrderManager>& f) {
  f.Field("OrderPrefab", &OrderManager::OrderPrefab)
      .Field("SelectedCustomerOrder", &OrderManager::SelectedCustomerOrder)
      .Field("FoodList", &OrderManager::FoodList);
}

void OrderManager::Check(const OrderManager& orders, platform::CheckContext& context) {
  if (orders.OrderPrefab.size() != 2)
    context.Fail("OrderPrefab", "needs two bubble templates (one or two dishes, three or more), has " +
                                    std::to_string(orders.OrderPrefab.size()));
  // Template 1 serves every order of three dishes or more, so it needs the largest; without the
  // wave table (a tool loading this scene alone) it needs at least what template 0 has.
  const WaveManager* waves = WaveManager::Of(orders.GetWorld());
  const std::size_t largest = waves ? static_cast<std::size_t>(LargestOrder(*waves)) : 0;
  // If the largest order has 5 dishes the templates need 2 and 5 slots; if it has 1, or there is
  // no wave table, both need 2.
  const std::size_t needed[2] = {kSmallTemplateSlots, std::max(largest, kSmallTemplateSlots)};
  for (std::size_t i = 0; i < 2; ++i) {
    const platform::Template* prefab = orders.OrderPrefab[i];
    const auto at = context.At("OrderPrefab").At(i);
    if (!prefab) at.Fail("is empty");
    const std::optional<platform::OrderedJson> fields = prefab->RootComponentFields("OrderBehavior");
    if (!fields) at.Fail("template \"" + prefab->Path() + "\" has no OrderBehavior on its root");
    if (SlotCount(*fields) < needed[i])
      at.Fail("template \"" + prefab->Path() + "\" has " + std::to_string(SlotCount(*fields)) +
              " display slots, needs at least " + std::to_string(needed[i]) +
              (i == 1 ? " (the largest dish count of the wave table)" : ""));
  }
  bool hasPlainRice = false;
  bool hasComplementary = false;
  for (std::size_t i = 0; i < orders.FoodList.size(); ++i) {
    const FoodType& food = orders.FoodList[i];
    hasPlainRice = hasPlainRice || food.FoodId == 0;
    hasComplementary = hasComplementary || food.FoodCategory == FoodType::Category::Complementary;
    // Compares with earlier entries only, so each clash is reported at the later one. Ids must be
    // unique because GetFood returns the first match and would never reach the second.
    for (std::size_t j = 0; j < i; ++j)
      if (orders.FoodList[j].FoodId == food.FoodId)
        context.At("FoodList").At(i).Fail("FoodId", "FoodId " + std::to_string(food.FoodId) +
                                                        " is taken by /FoodList/" + std::to_string(j));
  }
  if (!hasPlainRice) context.Fail("FoodList", "needs an entry with FoodId 0 (the rice on the combo plate)");
  if (!hasComplementary)
    context.Fail("FoodList", "needs at least one Complementary entry (every order may ask for one)");
  counter::CheckComplementaryPlates(orders, context);
}

void OrderManager::OnCreate() {
  // Only the manager that wins the claim goes on to register as the OrderDisplay service.
  if (!ClaimUnique()) return;
  GetWorld().SetService<OrderDisplay>(*this, Object());
}

// The answer is -1 without a tray, not 0, because 0 is the id of plain rice.
std::int32_t OrderManager::CurrentDeliveryFoodId() const {
  const DeliveryTray* tray = Unique<DeliveryTray>();
  return tray ? tray->Dish().FoodId : -1;
}

void OrderManager::ShowOrder(const std::vector<platform::ComponentRef<TableBehavior>>& tbList) {
  // Refilled from the catalogue on each call, before any draw. The other four pools are used as
  // they stand.
  AvailableComplementaryList = GetFoodList(FoodType::Category::Complementary);
  const WaveManager& waves = Needed<WaveManager>();
  for (std::size_t i = 0; i < tbList.size(); ++i) {
    TableBehavior* table = tbList[i].Get();
    // A missing table is skipped but still uses up its index, so the later tables keep the dish
    // counts meant for them.
    if (!table) continue;
    const std::int32_t n = waves.GetCustomerOrderCount(static_cast<std::int32_t>(i));
    const platform::Template* prefab = OrderPrefab.size() == 2 ? OrderPrefab[n <= 2 ? 0 : 1] : nullptr;
    if (!prefab) {
      platform::Log::Error("OrderManager: no bubble template for an order of " + std::to_string(n) + " dishes");
      continue;
    }
    platform::SceneObject& bubble = platform::Instantiate(GetWorld(), *prefab, {}, 0.0f);
    bubble.Name = "Order_" + table->Object().Name;
    OrderBehavior* order = bubble.GetComponent<OrderBehavior>();
    // Comes before the placing below, because BubblePosition uses the OrderCount that SetOrder
    // settles, which may be lower than n if the counter had too few dishes.
    if (order) order->SetOrder(n, *table);
    bubble.SetWorldPosition(BubblePosition(*table, order));
    // A bubble without fitting has its tail drawn pointing at a customer on the table's left.
    if (auto* picture = bubble.GetComponent<platform::SpriteRenderer>())
      picture->FlipX = (!order || order->SlotPitch <= 0.0f) && table->SeatDirection == TableBehavior::FaceDirection::Left;
  }
  // Called once, after the loop, so the phase begins with the whole wave's bubbles in place.
  Needed<GameManager>().StartMemorizing();
}

platform::Vec3 OrderManager::BubblePosition(const TableBehavior& table, const OrderBehavior* order) {
  const CustomerBehavior* customer = table.SeatedCustomer.Get();
  // Without a customer or a slot pitch there is no head to point at or width to work out, so the
  // bubble takes a fixed offset from the table, towards the side of the seat.
  if (!customer || !order || order->SlotPitch <= 0.0f) {
    const float side = table.SeatDirection == TableBehavior::FaceDirection::Left ? -kBubbleSideOffset : kBubbleSideOffset;
    return table.Object().WorldPosition() + platform::Vec3{side, kBubbleHeight, 0.0f};
  }
  const platform::Vec3 feet = customer->Object().WorldPosition();
  // With a pitch of 2 and three dishes the half width is 0.5 * (6 + 0.8) = 3.4 and the limit 18.7,
  // so a customer at x = 20 gets a bubble at 18.7 that still fits on the screen.
  const float halfWidth = 0.5f * (order->SlotPitch * static_cast<float>(std::max(order->OrderCount, 1)) + kBubbleRim);
  // Kept at 0 or more because std::clamp needs its lower bound not to exceed the upper one; a
  // bubble wider than the room is centred at x = 0.
  const float limit = std::max(0.0f, kShownHalfWidth - halfWidth);
  return {std::clamp(feet.x, -limit, limit), feet.y + kBubbleAboveFeet, table.Object().WorldPosition().z};
}

// The pointers lead into FoodList itself, so they hold only as long as its entries are not moved
// or removed.
std::vector<const FoodType*> OrderManager::GetFoodList(FoodType::Category cat) const {
  std::vector<const FoodType*> list;
  for (const FoodType& food : FoodList)
    if (food.FoodCategory == cat) list.push_back(&food);
  return list;
}

// Null for an unknown id, the -1 of an empty tray included; the two sprite lookups below pass that
// null on.
const FoodType* OrderManager::GetFood(std::int32_t foodId) const {
  for (const FoodType& food : FoodList)
    if (food.FoodId == foodId) return &food;
  return nullptr;
}

const platform::Sprite* OrderManager::GetFoodSprite(std::int32_t foodId) const {
  const FoodType* food = GetFood(foodId);
  return food ? food->FoodSprite : nullptr;
}

const platform::Sprite* OrderManager::GetEmptyFoodSprite(std::int32_t foodId) const {
  const FoodType* food = GetFood(foodId);
  return food ? food->EmptyFoodSprite : nullptr;
}

}  // namespace eatery
