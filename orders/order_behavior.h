// One order bubble over a seated customer's table, made by OrderManager::ShowOrder.
//
// SetOrder draws the order from the five available lists (pools 0 rice, 1 side dish,
// 2 complementary, 3 dessert, 4 beverages) and pops the bubble open with the dishes shown; they
// stay visible through the memorize phase. OnStartGame hides them behind the numbered
// placeholders (scale 1.5) and starts the order's timer: the time bar's x scale runs from 0 to 1
// over OrderTime seconds of game time, the customer turns angry once past 0.7, and at the end
// the order fails. OnUseHint shows the dishes still missing for 1.25 s. OnGameOver stops the
// timer.
//
// Every frame, in every phase, the bubble casts the pointer's ray (straight down, 0.1 units,
// trigger areas included) while the primary button is held; when a press that crossed its own
// table is released, wherever, it raises OnOrderDelivered. The waitress carries the tray's dish
// there and hands it to CheckOrder, which judges the dish it is given: a dish the order still
// lacks is correct (+10, a green mark in the next slot, the plate on the table unless the
// customer takes the food away); anything else costs a life and 5 points. Each judged delivery
// raises OnOrderFinished. Served or failed, the bubble closes and destroys itself about 1.15 s
// later.
//
// Rules kept beyond the draw tables: an order never asks for a dish twice (a repeat draws again;
// a pool with no dish left that the order lacks makes the pool be drawn again), so it always
// holds OrderCount dishes in OrderCount slots. A dish arriving at a bubble whose order is over
// (served, failed or closing) is refused like one to a complete order: no score, no event, and
// the waitress keeps it on her tray (she hands a dish over only while TakesDishes()).
//
// The template gives: FoodDisplay (slot renderers, each with a frame renderer on its parent),
// OnGamePlaceholders (one per slot), CorrectPlaceholder, WrongPlaceholder, OrderTimer (the bar's
// fill, scaled along x from its left edge) and WarningTimerSprite (the fill once late). Checked
// at load: one placeholder per slot, each slot's parent carries a sprite renderer, the timer is
// set. Optional fitting, so a bubble's size follows its dish count: BodySprites (the bubble's own
// picture for an order of 1, 2, ... dishes; an empty entry keeps the template's) and SlotPitch
// (world units between slot centres; above 0, the order's slots are centred on the bubble).
//
// Sorting orders: the green mark 27; the rest as the template sets them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/physics_queries.h"
#include "platform/picture/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/routine.h"
#include "platform/scene/world_event.h"
#include "platform/tween/sequence_handle.h"

namespace platform {
class CheckContext;
class SceneObject;
}  // namespace platform

namespace eatery {

class FoodBehavior;
struct FoodType;
struct TrayDish;
class GameManager;
class OrderBehavior;
class OrderManager;
class SoundManager;
class TableBehavior;

using OrderEvent = platform::WorldEvent<OrderBehavior&>;

class OrderBehavior final : public platform::Component {
  PLATFORM_COMPONENT(OrderBehavior)
 public:
  using Needs = platform::Needs<OrderManager, GameManager, SoundManager>;

  // The pools SetOrder draws from (not the catalogue's Category numbering).
  enum Pool : std::int32_t { kRicePool = 0, kSideDishPool = 1, kComplementaryPool = 2, kDessertPool = 3, kBeveragesPool = 4 };
  static constexpr int kPoolCount = 5;

  std::vector<platform::SpriteRenderer*> FoodDisplay;
  // The time bar's fill; its x scale is the elapsed share of OrderTime.
  platform::SceneObject* OrderTimer = nullptr;
  // The fill's picture once the customer is late (past 70 %); none keeps the picture.
  const platform::Sprite* WarningTimerSprite = nullptr;
  std::vector<const platform::Sprite*> BodySprites;
  float SlotPitch = 0.0f;
  float MaxOrderTime = 60.0f;  // seconds
  float MinOrderTime = 45.0f;  // seconds
  float OrderTime = 0.0f;      // seconds, drawn by SetOrder
  std::int32_t OrderCount = 0;
  // The dishes not yet served (FoodId, FoodSprite), in the order drawn; each id once.
  std::vector<std::pair<std::int32_t, const platform::Sprite*>> OrderList;
  std::int32_t OrderDelivered = 0;
  std::int32_t CorrectOrder = 0;
  std::vector<const platform::Sprite*> OnGamePlaceholders;
  const platform::Sprite* CorrectPlaceholder = nullptr;
  const platform::Sprite* WrongPlaceholder = nullptr;
  // Kept for the scene; nothing reads it.
  platform::ComponentRef<FoodBehavior> HoveredFood;
  platform::ComponentRef<TableBehavior> ReservedTable;

  static inline OrderEvent OnOrderDelivered{"OnOrderDelivered"};
  static inline OrderEvent OnOrderFinished{"OnOrderFinished"};

  static void Describe(platform::FieldList<OrderBehavior>& f);
  static void Check(const OrderBehavior& order, platform::CheckContext& context);

  void OnCreate() override;
  void OnUpdate() override;

  // Draws the order (orderNumber dishes, 1 or more) for the customer at reservedTable and pops
  // the bubble open with the dishes shown.
  void SetOrder(std::int32_t orderNumber, TableBehavior& reservedTable);
  // The pool of a slot that is not the last of a multi-dish order: rice 70 %, side dish 15 %,
  // complementary 11 %, dessert 4 %; withoutRice: side dish 60 %, complementary 25 %, dessert 15 %.
  std::int32_t RandomOrder(bool withoutRice);
  void OpenOrder();
  void ClearOrder();
  // Picks the body picture for OrderCount dishes and centres the order's slots (the optional
  // BodySprites and SlotPitch).
  void FitToCount();

  // Guessing starts: placeholders in the order's slots, and the timer.
  void StartGame();
  platform::Routine StartTimer();
  void StopTimer();
  void ShowHint();
  platform::Routine ViewHint();
  void CloseOrder();

  // Judges `delivered`, the dish the waitress took off her tray, by its FoodId (an empty dish, or
  // one sent to an order that is over, is not judged).
  void CheckOrder(const TrayDish& delivered);
  void OrderSuccess();
  void OrderFailed();

  // Whether the timer routine runs, and whether the order is over (served or failed: closing).
  bool IsTimerRunning() const { return isTiming; }
  bool IsClosing() const { return isClosing; }
  // Whether a delivered dish is judged here: the order is open and still lacks a dish.
  bool TakesDishes() const { return !isClosing && CorrectOrder < OrderCount; }

 private:
  // How a slot's pool is drawn: uniformly among all five, by RandomOrder, or the beverages.
  enum class DrawRule { AnyPool, RandomOrder, Beverages };
  // Draws a dish the order lacks into `slot`, its pool drawn by `rule` (again while the pool
  // drawn has none left); the pool drawn, or -1 when no pool the rule can give has one left.
  std::int32_t DrawDish(std::int32_t slot, DrawRule rule, bool withoutRice);
  std::int32_t DrawPool(DrawRule rule, bool withoutRice);
  const std::vector<const FoodType*>* PoolList(std::int32_t pool) const;
  bool HasDishLeft(std::int32_t pool) const;
  bool InOrder(std::int32_t foodId) const;
  void ShowInSlot(std::int32_t slot, const platform::Sprite* sprite);
  platform::SpriteRenderer* Slot(std::int32_t slot) const;
  void SetSlot(std::int32_t slot, const platform::Sprite* sprite, float scale);
  void PointerTest();
  // The score now, and the sign of its change since `before` rising from the table.
  std::int32_t ScoreNow() const;
  void SignScore(std::int32_t before);

  platform::SpriteRenderer* timerRenderer = nullptr;
  // The last pointer ray's hits; read only in the frame they are cast.
  std::vector<platform::RaycastHit> rayHit;
  bool isRaycasting = false;
  platform::RoutineHandle orderRoutine;
  platform::RoutineHandle hintRoutine;
  platform::SequenceHandle popSequence;
  bool isLate = false;
  bool isTiming = false;
  bool isClosing = false;
};

}  // namespace eatery
