/*
 * Carries one order bubble from the draw to its removal. SetOrder fills OrderList and the slots,
 * StartGame swaps the dishes for placeholders and starts the timer routine, and the order then
 * ends in CheckOrder once enough right dishes have come, or in OrderFailed when the time runs out.
 * Both ends pass through CloseOrder, whose isClosing flag turns a second ending into a no-op.
 * OrderList shrinks as dishes are served, while CorrectOrder is at once the number of right dishes
 * and the index of the next slot to fill. SetOrder must run before the start event, since it sets
 * the slot count and the timer's length.
 */
#include "orders/order_behavior.h"

#include <algorithm>
#include <string>

#include "customers/customer_behavior.h"
#include "customers/table_behavior.h"
#include "game_state/game_manager.h"
#include "orders/delivery_tray.h"
#include "orders/food_type.h"
#include "orders/order_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/check_context.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "screens/signs/action_signs.h"
#include "screens/sound/sound_manager.h"

namespace eatery {
namespace {

constexpr float kPopScale = 1.2f;
constexpr float kPopUpSeconds = 0.1f;
constexpr float kPopDownSeconds = 0.05f;
constexpr float kCloseDelaySeconds = 1.0f;
constexpr float kPlaceholderScale = 1.5f;
constexpr float kServedScale = 0.7f;
constexpr platform::GameTicks kLateTenths = 7;  // late once 70 % of the order time is gone
constexpr float kHintSeconds = 1.25f;
constexpr float kRayLength = 0.1f;
constexpr int kCorrectMarkOrder = 27;
constexpr platform::Vec3 kCorrectMarkPosition{0.0f, 1.27f, 0.0f};
constexpr float kSignAboveTable = 1.2f;  // where a score change starts rising, over the table top

// Null when the table reference no longer resolves or when nobody is seated there. Callers then
// skip the customer's reaction and still carry on with the score and the bubble.
CustomerBehavior* SeatedCustomerOf(const platform::ComponentRef<TableBehavior>& table) {
  TableBehavior* t = table.Get();
  return t ? t->SeatedCustomer.Get() : nullptr;
}

}  // namespace

// Nothing is marked Required here: Check reports the fields an order can't do without, and the
// code tests the optional pictures and SlotPitch before using them.
void OrderBehavior::Describe(platform::FieldList<OrderBehavior>& f) {
  f.Field("FoodDisplay", &OrderBehavior::FoodDisplay)
      .Field("OrderTimer", &OrderBehavior::OrderTimer)
      .Field("WarningTimerSprite", &OrderBehavior::WarningTimerSprite)
      .Field("BodySprites", &OrderBehavior::BodySprites)
      .Field("SlotPitch", &OrderBehavior::SlotPitch)
      .Field("MaxOrderTime", &OrderBehavior::MaxOrderTime)
      .Field("MinOrderTime", &OrderBehavior::MinOrderTime)
      .Field("OnGamePlaceholders", &OrderBehavior::OnGamePlaceholders)
      .Field("CorrectPlaceholder", &OrderBehavior::CorrectPlaceholder)
      .Field("WrongPlaceholder", &OrderBehavior::WrongPlaceholder);
}

// Covers what the slot code relies on: each slot's frame is reached through its parent, and
// OnGamePlaceholders is indexed by the same slot number as FoodDisplay.
void OrderBehavior::Check(const OrderBehavior& order, platform::CheckContext& context) {
  if (order.FoodDisplay.empty()) context.Fail("FoodDisplay", "needs at least one display slot");
  for (std::size_t i = 0; i < order.FoodDisplay.size(); ++i) {
    const platform::SpriteRenderer* slot = order.FoodDisplay[i];
    if (!slot) context.At("FoodDisplay").At(i).Fail("is empty");
    const platform::SceneObject* frame = slot->Object().Parent();
    if (!frame || !frame->GetComponent<platform::SpriteRenderer>())
      context.At("FoodDisplay").At(i).Fail("the slot's parent object needs a SpriteRenderer (the slot's frame)");
  }
  if (order.OnGamePlaceholders.size() != order.FoodDisplay.size())
    context.Fail("OnGamePlaceholders", "needs one placeholder per display slot (" +
                                           std::to_string(order.FoodDisplay.size()) + "), has " +
                                           std::to_string(order.OnGamePlaceholders.size()));
  for (std::size_t i = 0; i < order.OnGamePlaceholders.size(); ++i)
    if (!order.OnGamePlaceholders[i]) context.At("OnGamePlaceholders").At(i).Fail("is empty");
  if (!order.CorrectPlaceholder) context.Fail("CorrectPlaceholder", "is needed (the mark over a served dish)");
  if (!order.WrongPlaceholder) context.Fail("WrongPlaceholder", "is needed (the picture of a wrong delivery)");
  if (!order.OrderTimer) context.Fail("OrderTimer", "is needed (the time bar)");
  // With an order time of 0 the timer loop would not run once, and the order would fail the moment
  // guessing starts. The minimum must not pass the maximum because SetOrder draws between the two.
  if (order.MinOrderTime <= 0.0f || order.MinOrderTime > order.MaxOrderTime)
    context.Fail("MinOrderTime", "must be above 0 and at most MaxOrderTime");
}

void OrderBehavior::OnCreate() {
  Listen(GameManager::OnStartGame, &OrderBehavior::StartGame);
  Listen(GameManager::OnGameOver, &OrderBehavior::StopTimer);
  Listen(GameManager::OnUseHint, &OrderBehavior::ShowHint);
}

// --- The draw -------------------------------------------------------------------------------

void OrderBehavior::SetOrder(std::int32_t orderNumber, TableBehavior& reservedTable) {
  // Sets the bubble's scale to 0 first, so the slots are filled while it has no size and the pop
  // then reveals the finished order.
  OpenOrder();
  OrderCount = orderNumber;
  ReservedTable = &reservedTable;
  OrderTime = GetWorld().RandomSource().Range(MinOrderTime, MaxOrderTime);
  // Must come before the first draw: InOrder reads OrderList, and dishes left in it would be
  // refused as repeats and counted as part of this order.
  ClearOrder();

  bool drawn = true;
  // A single dish may come from any pool, a drink included. Longer orders keep their last slot for
  // a beverage and fill the earlier ones by RandomOrder, so an order of 3 is two dishes and a
  // drink.
  if (OrderCount == 1) {
    drawn = DrawDish(0, DrawRule::AnyPool, false) >= 0;
  } else {
    // Once one slot has drawn rice, the later slots draw without the rice pool, so an order of
    // several dishes holds at most one rice.
    bool riceDrawn = false;
    for (std::int32_t i = 0; drawn && i < OrderCount - 1; ++i) {
      const std::int32_t pool = DrawDish(i, DrawRule::RandomOrder, riceDrawn);
      drawn = pool >= 0;
      riceDrawn = riceDrawn || pool == kRicePool;
    }
    drawn = drawn && DrawDish(OrderCount - 1, DrawRule::Beverages, riceDrawn) >= 0;
  }
  if (!drawn) {
    // The counter offers too few dishes for this order (scene data): it asks for what there is.
    platform::Log::Error("OrderBehavior: " + Object().Name + " could draw only " + std::to_string(OrderList.size()) +
                         " of " + std::to_string(OrderCount) + " dishes from the counter's dishes");
    // Lowering the goal to what was drawn keeps the order winnable, as CheckOrder ends it when
    // CorrectOrder reaches OrderCount. It must precede FitToCount, which sizes the bubble by this
    // number.
    OrderCount = static_cast<std::int32_t>(OrderList.size());
  }
  FitToCount();
}

void OrderBehavior::FitToCount() {
  // At least 1, because count - 1 is unsigned and would wrap round to a huge index if nothing had
  // been drawn.
  const std::size_t count = static_cast<std::size_t>(std::max<std::int32_t>(OrderCount, 1));
  if (count <= BodySprites.size() && BodySprites[count - 1])
    if (auto* body = GetSibling<platform::SpriteRenderer>()) body->Sprite = BodySprites[count - 1];
  if (SlotPitch <= 0.0f) return;
  // Centres the row on the bubble: with a pitch of 2 and three dishes, first is -2 and the frames
  // land at -2, 0 and 2; with two dishes they land at -1 and 1.
  const float first = -0.5f * SlotPitch * static_cast<float>(count - 1);
  for (std::size_t i = 0; i < count && i < FoodDisplay.size(); ++i) {
    // The frame is moved rather than the slot renderer, so the picture inside keeps its place
    // relative to its frame.
    platform::SceneObject* frame = FoodDisplay[i] ? FoodDisplay[i]->Object().Parent() : nullptr;
    if (frame) frame->LocalPosition.x = first + SlotPitch * static_cast<float>(i);
  }
}

std::int32_t OrderBehavior::RandomOrder(bool withoutRice) {
  const int r = GetWorld().RandomSource().Range(0, 100);
  // The limits are running totals over one draw of 0 to 99. A draw of 72 gives a side dish here
  // (70 to 84), but a complementary dish in the table without rice below (60 to 84).
  if (!withoutRice) return r < 70 ? kRicePool : r < 85 ? kSideDishPool : r < 96 ? kComplementaryPool : kDessertPool;
  return r < 60 ? kSideDishPool : r < 85 ? kComplementaryPool : kDessertPool;
}

// Picks a pool without looking at what is left in it; DrawDish tests the result and calls again if
// that pool is used up.
std::int32_t OrderBehavior::DrawPool(DrawRule rule, bool withoutRice) {
  switch (rule) {
    case DrawRule::AnyPool:
      return GetWorld().RandomSource().Range(0, kPoolCount);
    case DrawRule::RandomOrder:
      return RandomOrder(withoutRice);
    case DrawRule::Beverages:
      return kBeveragesPool;
  }
  return kBeveragesPool;
}

std::int32_t OrderBehavior::DrawDish(std::int32_t slot, DrawRule rule, bool withoutRice) {
  // Only the pools the rule can give may be drawn again; when none has a dish left, no number
  // of draws would end.
  bool anyLeft = false;
  for (std::int32_t pool = 0; pool < kPoolCount; ++pool) {
    // Must match what DrawPool can return for the same rule. If a pool were accepted here that the
    // rule never gives, a dish left only in that pool would let the redraw loop below run forever.
    const bool canGive = rule == DrawRule::AnyPool ||
                         (rule == DrawRule::RandomOrder && pool != kBeveragesPool && !(withoutRice && pool == kRicePool)) ||
                         (rule == DrawRule::Beverages && pool == kBeveragesPool);
    anyLeft = anyLeft || (canGive && HasDishLeft(pool));
  }
  if (!anyLeft) return -1;
  // Drawing again after an exhausted pool leaves the relative odds of the others unchanged:
  // without rice and with no dessert left, side dish to complementary stays 60 to 25.
  std::int32_t pool = DrawPool(rule, withoutRice);
  while (!HasDishLeft(pool)) pool = DrawPool(rule, withoutRice);

  // PoolList can't be null at this point, since HasDishLeft returns false for a pool without a
  // list and the loop above ends only when it returns true.
  const std::vector<const FoodType*>& list = *PoolList(pool);
  platform::Random& random = GetWorld().RandomSource();
  // The first pick may already be in the order and is then drawn again. That ends because
  // HasDishLeft has found at least one dish of this pool that the order lacks.
  const FoodType* dish = list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
  while (InOrder(dish->FoodId)) dish = list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
  // Recorded at once, so the next slot's draw already treats this dish as taken.
  OrderList.emplace_back(dish->FoodId, dish->FoodSprite);
  ShowInSlot(slot, dish->FoodSprite);
  return pool;
}

// Returns the manager's own list, not a copy, so a draw sees the counter's dishes as they are at
// that moment.
const std::vector<const FoodType*>* OrderBehavior::PoolList(std::int32_t pool) const {
  OrderManager& orders = Needed<OrderManager>();
  switch (pool) {
    case kRicePool:
      return &orders.AvailableRiceList;
    case kSideDishPool:
      return &orders.AvailableSideDishList;
    case kComplementaryPool:
      return &orders.AvailableComplementaryList;
    case kDessertPool:
      return &orders.AvailableDessertList;
    case kBeveragesPool:
      return &orders.AvailableBeveragesList;
    default:
      return nullptr;
  }
}

bool OrderBehavior::HasDishLeft(std::int32_t pool) const {
  const std::vector<const FoodType*>* list = PoolList(pool);
  if (!list) return false;
  for (const FoodType* dish : *list)
    if (dish && !InOrder(dish->FoodId)) return true;
  return false;
}

// Compares by FoodId alone, so a dish offered in two pools still counts as a repeat.
bool OrderBehavior::InOrder(std::int32_t foodId) const {
  for (const auto& [id, sprite] : OrderList)
    if (id == foodId) return true;
  return false;
}

// --- Slots ----------------------------------------------------------------------------------

platform::SpriteRenderer* OrderBehavior::Slot(std::int32_t slot) const {
  // Null for an index outside the display slots; ShowInSlot, SetSlot and CheckOrder test for it
  // and leave the picture out.
  if (slot < 0 || static_cast<std::size_t>(slot) >= FoodDisplay.size()) return nullptr;
  return FoodDisplay[static_cast<std::size_t>(slot)];
}

// Used for the draw: it also turns on the slot's frame, which ClearOrder hid, and leaves the scale
// alone. Slots beyond the order's count never get here, so their frames stay hidden.
void OrderBehavior::ShowInSlot(std::int32_t slot, const platform::Sprite* sprite) {
  platform::SpriteRenderer* renderer = Slot(slot);
  if (!renderer) return;
  renderer->Visible = true;
  renderer->Sprite = sprite;
  if (platform::SceneObject* frame = renderer->Object().Parent())
    if (auto* frameRenderer = frame->GetComponent<platform::SpriteRenderer>()) frameRenderer->Visible = true;
}

// Used once guessing runs: it swaps picture and scale in a slot whose frame is already showing.
void OrderBehavior::SetSlot(std::int32_t slot, const platform::Sprite* sprite, float scale) {
  platform::SpriteRenderer* renderer = Slot(slot);
  if (!renderer) return;
  renderer->Visible = true;
  renderer->Sprite = sprite;
  renderer->Object().LocalScale = {scale, scale, scale};
}

void OrderBehavior::OpenOrder() {
  platform::SceneObject& bubble = Object();
  bubble.LocalScale = {0.0f, 0.0f, 0.0f};
  auto&& tweens = platform::Tweens::Of(*this);
  // The second step is inserted at the time the first one ends, so the bubble overshoots to 1.2
  // and then settles at 1. The handle is kept so that CloseOrder can stop a pop still under way.
  popSequence = tweens.NewSequence()
                    .Insert(0.0f, tweens.ScaleTo(bubble, kPopScale, kPopUpSeconds).SetEase(platform::Ease::InOutBounce))
                    .Insert(kPopUpSeconds, tweens.ScaleTo(bubble, 1.0f, kPopDownSeconds).SetEase(platform::Ease::InOutBounce));
}

void OrderBehavior::ClearOrder() {
  OrderList.clear();
  for (platform::SpriteRenderer* slot : FoodDisplay) {
    if (!slot) continue;
    if (platform::SceneObject* frame = slot->Object().Parent())
      if (auto* frameRenderer = frame->GetComponent<platform::SpriteRenderer>()) frameRenderer->Visible = false;
    slot->Sprite = nullptr;
    slot->Visible = false;
  }
}

// --- Guessing, the timer and the hint --------------------------------------------------------

void OrderBehavior::StartGame() {
  // A bubble that is already closing must not get a new timer or have its slots overwritten.
  if (isClosing) return;
  for (std::int32_t i = 0; i < OrderCount; ++i)
    if (static_cast<std::size_t>(i) < OnGamePlaceholders.size()) SetSlot(i, OnGamePlaceholders[static_cast<std::size_t>(i)], kPlaceholderScale);
  // Without this a second start event would leave two timers running, both scaling the bar and
  // each able to fail the order.
  StopRoutine(orderRoutine);  // one timer per order
  isTiming = true;
  orderRoutine = StartRoutine(StartTimer());
}

// Runs one pass per frame until the time is used up. The last pass still waits a frame, so the
// full bar is shown before the order fails.
platform::Routine OrderBehavior::StartTimer() {
  // Counted in ticks, so the frame the order runs out on, and the one it turns late on, are the
  // same on every build (a float countdown lands a rounding either side of zero).
  const platform::GameTicks total = platform::ToTicks(OrderTime);
  // Late once more than kLateTenths of it is gone: floor(total * 7 / 10), without overflow.
  const platform::GameTicks lateAfter = total / 10 * kLateTenths + total % 10 * kLateTenths / 10;
  platform::GameTicks remaining = total;
  timerRenderer = OrderTimer ? OrderTimer->GetComponent<platform::SpriteRenderer>() : nullptr;
  isLate = false;
  while (remaining > 0) {
    // The last step can take this below zero, so the loop tests for more than 0 and the elapsed
    // share may end slightly above 1.
    remaining -= GetWorld().Clock().DeltaTicks;
    const float elapsedShare =
        total > 0 ? static_cast<float>(1.0 - static_cast<double>(remaining) / static_cast<double>(total)) : 1.0f;
    if (OrderTimer) OrderTimer->LocalScale.x = elapsedShare;
    // For a total of 47 ticks lateAfter is 4 * 7 + 7 * 7 / 10 = 32, so the customer turns angry at
    // 33 ticks gone. isLate keeps this to once per order.
    if (total - remaining > lateAfter && !isLate) {
      if (CustomerBehavior* customer = SeatedCustomerOf(ReservedTable)) customer->PlayAngry();
      if (timerRenderer && WarningTimerSprite) timerRenderer->Sprite = WarningTimerSprite;
      isLate = true;
    }
    co_await platform::NextFrame();
  }
  if (OrderTimer) OrderTimer->LocalScale.x = 0.0f;
  // Cleared before the failure is handled, so the code called from OrderFailed already sees the
  // timer as stopped.
  isTiming = false;
  OrderFailed();
}

// Stops the count only: the bubble stays open and the bar keeps its last length.
void OrderBehavior::StopTimer() {
  StopRoutine(orderRoutine);
  isTiming = false;
}

void OrderBehavior::ShowHint() { hintRoutine = StartRoutine(ViewHint()); }

platform::Routine OrderBehavior::ViewHint() {
  // Equals the number of dishes already served, because each right dish leaves OrderList. With 3
  // ordered and 1 served it is 1, so the two missing dishes go into slots 1 and 2 and the served
  // slot 0 is left as it is.
  const std::int32_t hintCount = OrderCount - static_cast<std::int32_t>(OrderList.size());
  // The sprites are copied out so that slots are filled from a fixed list, in the order the dishes
  // were drawn.
  std::vector<const platform::Sprite*> missing;
  for (const auto& [id, sprite] : OrderList) missing.push_back(sprite);
  platform::Log::Info("Show Hint " + std::to_string(hintCount));
  for (std::size_t j = 0; j < missing.size() && hintCount + static_cast<std::int32_t>(j) < OrderCount; ++j)
    SetSlot(hintCount + static_cast<std::int32_t>(j), missing[j], kServedScale);
  co_await platform::WaitSeconds(kHintSeconds);
  for (std::int32_t i = hintCount; i < OrderCount; ++i)
    if (static_cast<std::size_t>(i) < OnGamePlaceholders.size()) SetSlot(i, OnGamePlaceholders[static_cast<std::size_t>(i)], kPlaceholderScale);
  Needed<GameManager>().EndHint();
}

void OrderBehavior::CloseOrder() {
  if (isClosing) return;
  // Set before anything else is called, so that a nested or later ending returns at the top and
  // the manager is told only once that this order is over.
  isClosing = true;
  Needed<GameManager>().UpdateActiveOrder();
  // The table is given up right away, not when the bubble has gone.
  if (TableBehavior* table = ReservedTable.Get()) table->IsOccupied = false;
  platform::SceneObject& bubble = Object();
  auto&& tweens = platform::Tweens::Of(*this);
  // The opening pop scales the same object; left running, it would pull against the closing tween.
  popSequence.Kill();
  popSequence = tweens.NewSequence()
                    .SetDelay(kCloseDelaySeconds)
                    .Insert(0.0f, tweens.ScaleTo(bubble, kPopScale, kPopUpSeconds).SetEase(platform::Ease::InOutBounce))
                    .Insert(kPopUpSeconds, tweens.ScaleTo(bubble, 0.0f, kPopDownSeconds).SetEase(platform::Ease::InOutBounce))
                    .OnComplete([this] { GetWorld().Destroy(Object()); });
}

// --- Judging ---------------------------------------------------------------------------------

void OrderBehavior::OnUpdate() { PointerTest(); }

// Latches isRaycasting while the press is held over the order's own table and raises the event on
// release. Each bubble keeps its own flag, so one press dragged across two tables raises the event
// for both.
void OrderBehavior::PointerTest() {
  const platform::Input* input = GetWorld().GetSystem<platform::Input>();
  if (!input) return;
  // The world's pointer: a press a button or panel took crosses no table.
  if (input->WorldPointerHeld()) {
    const platform::Vec3 p = input->PointerWorldPosition();
    rayHit = platform::RaycastAll(platform::PhysicsSystem::Of(GetWorld()), {.Origin = {p.x, p.y, 0.0f},
                                                                           .Direction = {0.0f, -1.0f, 0.0f},
                                                                           .MaxDistance = kRayLength,
                                                                           .HitTriggers = true});
    // Every hit, not the nearest only: a plate or a bubble above the table must not hide it.
    if (const TableBehavior* table = ReservedTable.Get())
      for (const platform::RaycastHit& hit : rayHit)
        if (hit.Object == &table->Object()) isRaycasting = true;
  }
  if (input->WorldPointerReleasedThisFrame() && isRaycasting) {
    // Cleared before the event, so one press gives one delivery and the listeners find the bubble
    // ready for the next.
    isRaycasting = false;
    OnOrderDelivered.Raise(GetWorld(), *this);
  }
}

void OrderBehavior::CheckOrder(const TrayDish& delivered) {
  // An order that is over (served, failed while the waitress walked, closing) takes nothing.
  if (!TakesDishes()) return;
  const std::int32_t key = delivered.FoodId;
  // Negative ids stand for an empty tray; 0 is a real dish, the plain rice, and must pass.
  if (key < 0) return;

  const auto dish = std::find_if(OrderList.begin(), OrderList.end(), [key](const auto& entry) { return entry.first == key; });
  if (dish != OrderList.end()) {
    const CustomerBehavior* customer = SeatedCustomerOf(ReservedTable);
    if (TableBehavior* table = ReservedTable.Get(); table && !(customer && customer->IsTakeAway))
      table->PutFood(OrderDelivered, key);
    // Slots fill from the left by right dishes, not by which dish was drawn there: if the third
    // dish drawn is served first, it appears in slot 0.
    SetSlot(CorrectOrder, dish->second, kServedScale);
    if (platform::SpriteRenderer* slot = Slot(CorrectOrder)) {
      // The mark is the slot's child and takes on its scale of 0.7, so the offset of 1.27 comes to
      // about 0.89 units above the slot's centre. It goes when the bubble is destroyed.
      platform::SceneObject& mark = GetWorld().CreateObject("CorrectMark", &slot->Object());
      mark.LocalPosition = kCorrectMarkPosition;
      mark.LocalScale = platform::Vec3::One();
      auto& markRenderer = mark.AddComponent<platform::SpriteRenderer>();
      markRenderer.Sprite = CorrectPlaceholder;
      markRenderer.SortingOrder = kCorrectMarkOrder;
      markRenderer.Color = {0.0f, 1.0f, 0.0f, 1.0f};
    }
    ++CorrectOrder;
    // The erase invalidates the iterator, so the picture had to be read from it earlier. The
    // remaining dishes keep their drawn order, which the hint relies on.
    OrderList.erase(dish);
    const std::int32_t before = ScoreNow();
    Needed<GameManager>().AddScore();
    Needed<SoundManager>().PlayCorrect();
    SignScore(before);
  } else {
    // CorrectOrder doesn't advance here, so the wrong picture sits in the next open slot and is
    // replaced by the next dish judged.
    SetSlot(CorrectOrder, WrongPlaceholder, kPlaceholderScale);
    // The customer and the bubble answer first, so they show even when this was the last life.
    if (CustomerBehavior* customer = SeatedCustomerOf(ReservedTable)) customer->PlayAngry();
    if (ActionSigns* signs = ActionSigns::Of(GetWorld())) signs->Shake(Object());
    const std::int32_t before = ScoreNow();
    GameManager& game = Needed<GameManager>();
    game.ReduceLife();
    game.ReduceScore();
    Needed<SoundManager>().PlayWrong();
    SignScore(before);
  }
  // Listeners see CorrectOrder with this dish counted but OrderDelivered without it, and the order
  // is not yet closed by OrderSuccess.
  OnOrderFinished.Raise(GetWorld(), *this);
  ++OrderDelivered;
  if (CorrectOrder >= OrderCount) {
    // The bubble lives on for a moment while closing, and a timer left running could still turn a
    // served customer angry.
    StopTimer();
    OrderSuccess();
  }
}

std::int32_t OrderBehavior::ScoreNow() const {
  return Needed<GameManager>().CurrentScore;
}

// Shows the real difference in the score instead of a fixed number: from 20 to 30 gives "+10",
// from 20 to 15 gives "-5", and an unchanged score gives no sign.
void OrderBehavior::SignScore(std::int32_t before) {
  const std::int32_t change = ScoreNow() - before;
  ActionSigns* signs = ActionSigns::Of(GetWorld());
  const TableBehavior* table = ReservedTable.Get();
  if (!signs || !table || change == 0) return;
  // Only the plus is added by hand, as to_string already writes the minus.
  const std::string text = (change > 0 ? "+" : "") + std::to_string(change);
  signs->RisingText(table->Object().WorldPosition() + platform::Vec3{0.0f, kSignAboveTable, 0.0f}, text, change > 0);
}

void OrderBehavior::OrderSuccess() {
  if (CustomerBehavior* customer = SeatedCustomerOf(ReservedTable)) {
    if (customer->IsTakeAway)
      customer->TakeAway();
    else
      customer->PlayEat();
  }
  CloseOrder();
}

// Reached from the end of the timer routine. Unlike a wrong dish it raises no OnOrderFinished and
// closes the order whatever was served before.
void OrderBehavior::OrderFailed() {
  if (isClosing) return;
  if (CustomerBehavior* customer = SeatedCustomerOf(ReservedTable)) customer->LeftVostrel();
  if (ActionSigns* signs = ActionSigns::Of(GetWorld())) signs->Shake(Object());
  // Read before the penalty, because SignScore works out the change from it afterwards.
  const std::int32_t before = ScoreNow();
  GameManager& game = Needed<GameManager>();
  game.ReduceLife();
  game.ReduceScore();
  SignScore(before);
  CloseOrder();
}

}  // namespace eatery
