/*
 * Turns game events into the waitress's walks, poses and tray: an order to deliver, a table to
 * clean, a wave's end that changes her gloves, a queue that is ready. A delivery or cleaning walks
 * her out in delSeq, does its work on arrival, and then walks her to a rest place in backSequence.
 * IsDelivering and IsCleaning hold off further requests and are normally cleared only when the
 * walk back starts, while the phase in GameManager returns to Ready earlier. Both kinds of trip
 * move the same object, so a new walk first kills the running ones.
 */
#include "waitress/waitress_behavior.h"

#include "customers/queue_manager.h"
#include "game_state/game_manager.h"
#include "orders/delivery_tray.h"
#include "platform/scene/check_context.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "screens/signs/action_signs.h"
#include "screens/sound/sound_manager.h"

namespace eatery {
namespace {

using WaitressPhase = GameManager::WaitressPhase;

// Compared with a squared distance, so it stands for 0.00001 units.
constexpr float kStandsAtSquared = 1e-10f;
constexpr float kWalkAnimationSpeed = 0.5f;
constexpr float kCleanAnimationSpeed = 1.0f;
constexpr float kSignPopScale = 1.2f;
constexpr float kSignPopSeconds = 0.1f;
constexpr float kSignSettleSeconds = 0.05f;
constexpr float kSignHideAtSeconds = 2.1f;
constexpr float kSignHideSeconds = 0.05f;

}  // namespace

void WaitressBehavior::Describe(platform::FieldList<WaitressBehavior>& f) {
  f.Field("SwitchColor", &WaitressBehavior::SwitchColor)
      .Field("DefaultPlace", &WaitressBehavior::DefaultPlace)
      .Field("LeftTable", &WaitressBehavior::LeftTable)
      .Field("RightTable", &WaitressBehavior::RightTable)
      .Field("CleanRightTableUp", &WaitressBehavior::CleanRightTableUp)
      .Field("CleanLeftTableUp", &WaitressBehavior::CleanLeftTableUp)
      .Field("CleanRightTableBottom", &WaitressBehavior::CleanRightTableBottom)
      .Field("CleanLeftTableBottom", &WaitressBehavior::CleanLeftTableBottom)
      .Field("FoodSpot", &WaitressBehavior::FoodSpot)
      .Field("TrayRenderer", &WaitressBehavior::TrayRenderer)
      .Field("ReadySign", &WaitressBehavior::ReadySign);
}

// The null test has to come first, because the two tests after it read through FoodSpot.
void WaitressBehavior::Check(const WaitressBehavior& waitress, platform::CheckContext& context) {
  if (!waitress.FoodSpot) context.Fail("FoodSpot", "needs her tray (a child tagged \"FoodSpot\")");
  if (waitress.FoodSpot->Tag != DeliveryTray::kFoodSpotTag)
    context.Fail("FoodSpot", "the tray must be tagged \"FoodSpot\", is tagged \"" + waitress.FoodSpot->Tag + "\"");
  if (!waitress.FoodSpot->GetComponent<DeliveryTray>())
    context.Fail("FoodSpot", "the tray \"" + waitress.FoodSpot->Path() +
                                 "\" needs a DeliveryTray (it holds the dish she carries)");
  if (!waitress.ReadySign) context.Fail("ReadySign", "needs the ready sign");
}

// Either sibling may be missing; the methods that draw or animate her test for null.
void WaitressBehavior::OnCreate() {
  WaitressRenderer = GetSibling<platform::SpriteRenderer>();
  WaitressAnimator = GetSibling<platform::Animator>();
  Listen(OrderBehavior::OnOrderDelivered, &WaitressBehavior::DeliverFood);
  // RemoveFood has two overloads; naming the class helps the compiler settle on the one that takes
  // an order.
  Listen<WaitressBehavior>(OrderBehavior::OnOrderFinished, &WaitressBehavior::RemoveFood);
  Listen(TableBehavior::OnTableCleaned, &WaitressBehavior::CleanTable);
  Listen(GameManager::OnWaveReady, &WaitressBehavior::SwitchGlovesMask);
  Listen(QueueManager::OnQueueReady, &WaitressBehavior::ShowReadySign);
}

// Replaces whatever value the field held with the place she stands at when she starts.
void WaitressBehavior::OnStart() { DefaultPlace = Object().WorldPosition(); }

// Seconds for a walk at constant speed, so twice the distance takes twice as long.
float WaitressBehavior::GetDuration(platform::Vec3 a, platform::Vec3 b) const {
  return platform::Vec3::Distance(a, b) / kWalkUnitsPerSecond;
}

// Decides between working on the spot and walking. It compares squares to spare the root, and
// allows a tiny difference because a finished move need not land on exactly the same floats.
bool WaitressBehavior::StandsAt(platform::Vec3 point) const {
  const platform::Vec3 d = Object().WorldPosition() - point;
  return d.x * d.x + d.y * d.y + d.z * d.z < kStandsAtSquared;
}

// Null both when there is no FoodSpot and when it carries no DeliveryTray, so callers need one
// test.
DeliveryTray* WaitressBehavior::Tray() const { return FoodSpot ? FoodSpot->GetComponent<DeliveryTray>() : nullptr; }

void WaitressBehavior::SetMirrored(bool mirrored) {
  if (WaitressRenderer) WaitressRenderer->FlipX = mirrored;
}

// Flipping the sprite does not move the tray's objects, so their x is set to the matching side by
// hand. It reads IsMirrored(), so set her facing first.
void WaitressBehavior::FixFoodSpotPosition() {
  const float x = IsMirrored() ? -kFoodSpotX : kFoodSpotX;
  if (FoodSpot) FoodSpot->LocalPosition.x = x;
  if (TrayRenderer) TrayRenderer->Object().LocalPosition.x = x;
}

void WaitressBehavior::ShowTray(bool shown) {
  if (TrayRenderer) TrayRenderer->Visible = shown;
}

// SwitchColor picks the second state, the one for her other gloves, so every pose played through
// here follows the glove change.
void WaitressBehavior::Play(const char* state, const char* secondState, float speed) {
  if (!WaitressAnimator) return;
  WaitressAnimator->Speed = speed;
  WaitressAnimator->Play(SwitchColor ? secondState : state);
}

// Runs on each update of a walk, not once at its start, so anything added here is repeated all
// along the way.
void WaitressBehavior::PlayWalk() {
  IsPlayFlipped = false;
  ShowTray(true);
  Play("deliver", "deliver2", kWalkAnimationSpeed);
}

void WaitressBehavior::PlayIdle() {
  IsPlayFlipped = false;
  ShowTray(true);
  Play("idle", "idle2", kWalkAnimationSpeed);
}

// Her tray is hidden while she wipes; the next PlayIdle() or PlayWalk() shows it again.
void WaitressBehavior::PlayClean() {
  IsPlayFlipped = true;
  ShowTray(false);
  Play("clean", "clean2", kCleanAnimationSpeed);
}

// Both sequences move her, so one left running would pull against the new walk.
void WaitressBehavior::KillWalks() {
  if (delSeq.IsPlaying()) delSeq.Kill();
  if (backSequence.IsPlaying()) backSequence.Kill();
}

// Accepts an order only when she holds a dish and no earlier delivery is open. Otherwise the order
// is refused with a shake and her state stays as it was.
void WaitressBehavior::DeliverFood(OrderBehavior& order) {
  const DeliveryTray* tray = Tray();
  if (!tray) return;
  if (!tray->HoldsDish() || IsDelivering) {
    RefuseDelivery(order);
    return;
  }
  // Leaves before IsDelivering is set; set earlier, the flag would stay on with no walk to clear
  // it, and later orders would be refused.
  const TableBehavior* table = order.ReservedTable.Get();
  if (!table) return;
  IsDelivering = true;
  Needed<GameManager>().CurrentWaitressPhase = WaitressPhase::Delivery;
  CurrentServedTable = &order;
  // Tables whose seats face right are served from the left-hand places, the others from the
  // right-hand ones. CleanTable() chooses the same way.
  if (table->SeatDirection == TableBehavior::FaceDirection::Right)
    DeliverLeft();
  else
    DeliverRight();
}

void WaitressBehavior::RefuseDelivery(const OrderBehavior& order) {
  // Empty-handed or still on her way: the table the finger went to shakes, and so does she.
  ActionSigns* signs = ActionSigns::Of(GetWorld());
  if (!signs) return;
  if (const TableBehavior* table = order.ReservedTable.Get()) signs->Refuse(table->Object());
  if (IsDelivering) signs->Shake(Object());
}

// The upper or lower place is only the target. The rest place is always the lower one moved
// kRestOffsetX along positive x, so after an upper table she also comes down. An order or table
// that is gone counts as lower.
void WaitressBehavior::DeliverLeft() {
  const TableBehavior* table = CurrentServedTable ? CurrentServedTable->ReservedTable.Get() : nullptr;
  const bool up = table && table->SeatVerticalPosition == TableBehavior::VerticalPosition::Up;
  Deliver(up ? CleanLeftTableUp : CleanLeftTableBottom, true, CleanLeftTableBottom + platform::Vec3{kRestOffsetX, 0, 0},
          false);
}

// The mirror image of DeliverLeft(): the rest offset is subtracted and both facings are reversed.
void WaitressBehavior::DeliverRight() {
  const TableBehavior* table = CurrentServedTable ? CurrentServedTable->ReservedTable.Get() : nullptr;
  const bool up = table && table->SeatVerticalPosition == TableBehavior::VerticalPosition::Up;
  Deliver(up ? CleanRightTableUp : CleanRightTableBottom, false,
          CleanRightTableBottom - platform::Vec3{kRestOffsetX, 0, 0}, true);
}

void WaitressBehavior::Judge() {
  // What is on the tray now is judged: a cleaning or a glove change on the way emptied it.
  OrderBehavior* order = CurrentServedTable.Get();
  DeliveryTray* tray = Tray();
  // Take() is reached only if the order still takes dishes; otherwise the tray is left untouched.
  if (order && tray && order->TakesDishes()) order->CheckOrder(tray->Take());
}

// Brings the dish to target, has it judged, then sends her to rest. The facing on the way out is
// mirrored, the one on the way back is backFlip.
void WaitressBehavior::Deliver(platform::Vec3 target, bool mirrored, platform::Vec3 rest, bool backFlip) {
  if (StandsAt(target)) {
    Judge();
    // There is no walk back in this branch, so the flag BackToBottom() would clear is cleared
    // here.
    IsDelivering = false;
    SetMirrored(mirrored);
    FixFoodSpotPosition();
    Needed<GameManager>().CurrentWaitressPhase = WaitressPhase::Ready;
    return;
  }
  SetMirrored(mirrored);
  FixFoodSpotPosition();
  KillWalks();
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  delSeq = tweens.NewSequence()
               .Insert(0.0f, tweens.MoveTo(Object(), target, GetDuration(Object().WorldPosition(), target))
                                 .OnUpdate([this] { PlayWalk(); }))
               .OnComplete([this, rest, backFlip] {
                 // The dish is judged before the walk back is set up, and BackToBottom() measures
                 // its time from where she stands now. The phase is Ready at once, but
                 // IsDelivering stays on until she sets off, so another order during the pause is
                 // still refused.
                 PlayIdle();
                 Judge();
                 FixFoodSpotPosition();
                 BackToBottom(rest, backFlip);
                 Needed<GameManager>().CurrentWaitressPhase = WaitressPhase::Ready;
               });
}

// Waits kBackPauseSeconds, then walks her to her rest place, with kBackSlowdown scaling the time
// an outward walk of that length would take.
void WaitressBehavior::BackToBottom(platform::Vec3 targetPosition, bool flip) {
  const float walkSeconds = GetDuration(Object().WorldPosition(), targetPosition) * kBackSlowdown;
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  backSequence = tweens.NewSequence()
                     .Insert(kBackPauseSeconds, tweens.MoveTo(Object(), targetPosition, walkSeconds)
                                                    .OnStart([this] {
                                                      // Here she becomes free for new work: at the first
                                                      // movement, not at the end of the walk, so a request
                                                      // can turn her round halfway. Both flags are
                                                      // cleared, which also frees a delivery that a
                                                      // cleaning broke into.
                                                      IsCleaning = false;
                                                      IsDelivering = false;
                                                    })
                                                    .OnUpdate([this, flip] {
                                                      // Facing comes before the tray's position, which is
                                                      // worked out from it.
                                                      SetMirrored(flip);
                                                      PlayWalk();
                                                      FixFoodSpotPosition();
                                                      IsBackToBottom = true;
                                                    }))
                     .OnComplete([this, flip] {
                       PlayIdle();
                       IsBackToBottom = false;
                       SetMirrored(flip);
                       FixFoodSpotPosition();
                     });
}

// The listener for finished orders: whichever order it was, the tray is emptied.
void WaitressBehavior::RemoveFood(OrderBehavior& /*order*/) { RemoveFood(); }

void WaitressBehavior::RemoveFood() {
  if (DeliveryTray* tray = Tray()) tray->Clear();
}

// Reached from the queue's event and from the end of the glove change. The phase and the seating
// come before the test for the sign, so play opens even without one.
void WaitressBehavior::ShowReadySign() {
  Needed<GameManager>().CurrentWaitressPhase = WaitressPhase::Ready;
  Needed<GameManager>().OpenSeating();
  if (!ReadySign) return;
  ReadySign->LocalScale = {0.0f, 0.0f, 0.0f};
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  // Times count from the start of the sequence: up to 1.2 by 0.1 s, back to 1 by 0.15 s, held
  // until 2.1 s, gone at 2.15 s. Changing one duration does not shift the later steps.
  tweens.NewSequence()
      .Insert(0.0f, tweens.ScaleTo(*ReadySign, kSignPopScale, kSignPopSeconds).SetEase(platform::Ease::InOutBounce))
      .Insert(kSignPopSeconds, tweens.ScaleTo(*ReadySign, 1.0f, kSignSettleSeconds).SetEase(platform::Ease::InOutBounce))
      .Insert(kSignHideAtSeconds,
              tweens.ScaleTo(*ReadySign, platform::Vec3{0.0f, 0.0f, 0.0f}, kSignHideSeconds).SetEase(platform::Ease::InOutBounce));
}

// A request during another cleaning is dropped, not queued. IsDelivering is not looked at, so a
// cleaning can break into a delivery, and the dish she carries is lost either way.
void WaitressBehavior::CleanTable(TableBehavior& table) {
  if (IsCleaning) return;
  IsCleaning = true;
  Needed<GameManager>().CurrentWaitressPhase = WaitressPhase::Cleaning;
  RemoveFood();
  CurrentTable = &table;
  if (table.SeatDirection == TableBehavior::FaceDirection::Right)
    CleanLeft();
  else
    CleanRight();
}

// Uses the same places as DeliverLeft(), so a table cleaned while she still stands there after
// serving it needs no walk.
void WaitressBehavior::CleanLeft() {
  const TableBehavior* table = CurrentTable.Get();
  const bool up = table && table->SeatVerticalPosition == TableBehavior::VerticalPosition::Up;
  Clean(up ? CleanLeftTableUp : CleanLeftTableBottom, true, CleanLeftTableBottom + platform::Vec3{kRestOffsetX, 0, 0},
        false);
}

void WaitressBehavior::CleanRight() {
  const TableBehavior* table = CurrentTable.Get();
  const bool up = table && table->SeatVerticalPosition == TableBehavior::VerticalPosition::Up;
  Clean(up ? CleanRightTableUp : CleanRightTableBottom, false, CleanRightTableBottom - platform::Vec3{kRestOffsetX, 0, 0},
        true);
}

// She wipes facing the opposite way to her walk, hence the negated flag. CurrentTable is looked up
// again when the wiping ends, since the table may be gone by then.
void WaitressBehavior::Clean(platform::Vec3 target, bool walkMirrored, platform::Vec3 rest, bool backFlip) {
  const bool cleanMirrored = !walkMirrored;
  const platform::TweenMaker tweens = platform::Tweens::Of(*this);
  if (StandsAt(target)) {
    // In place: nothing running is killed, no sounds of hers, no walk back.
    delSeq = tweens.NewSequence()
                 .AppendInterval(kCleanInPlaceSeconds)
                 .OnStart([this, cleanMirrored] {
                   PlayClean();
                   SetMirrored(cleanMirrored);
                 })
                 .OnComplete([this] {
                   PlayIdle();
                   SetMirrored(false);
                   if (TableBehavior* table = CurrentTable.Get()) table->CleanFood();
                   // Cleared here because no walk back follows to do it.
                   IsCleaning = false;
                   FixFoodSpotPosition();
                   Needed<GameManager>().CurrentWaitressPhase = WaitressPhase::Ready;
                 });
    return;
  }
  // Also times the end of the wiping: the scale step starts kWipeSeconds after arrival and keeps
  // the sequence from completing until it is done. Taken before she moves, as it depends on where
  // she stands.
  const float walkSeconds = GetDuration(Object().WorldPosition(), target);
  KillWalks();
  delSeq = tweens.NewSequence()
               .Insert(0.0f, tweens.MoveTo(Object(), target, walkSeconds)
                                 .OnUpdate([this, walkMirrored] {
                                   PlayWalk();
                                   SetMirrored(walkMirrored);
                                 })
                                 .OnComplete([this, cleanMirrored] {
                                   PlayClean();
                                   SetMirrored(cleanMirrored);
                                   SoundManager& sound = Needed<SoundManager>();
                                   sound.PlayCleanPlates();
                                   sound.PlayWipeTable();
                                 }))
               .Insert(walkSeconds + kWipeSeconds, tweens.ScaleTo(Object(), platform::Vec3::One(), kWipeEndSeconds))
               .OnComplete([this, cleanMirrored, rest, backFlip] {
                 // The table is cleared only now, after the wiping. IsCleaning stays on until the
                 // walk back starts, so a second table is ignored during the pause.
                 PlayIdle();
                 SetMirrored(cleanMirrored);
                 if (TableBehavior* table = CurrentTable.Get()) table->CleanFood();
                 FixFoodSpotPosition();
                 BackToBottom(rest, backFlip);
                 Needed<GameManager>().CurrentWaitressPhase = WaitressPhase::Ready;
               });
}

void WaitressBehavior::SwitchGlovesMask() {
  // One wave, one change: an end of the wave announced again (its last table cleaned before its
  // last customer walked out) while the change runs, or after it and before anyone of the next
  // wave is seated (the queue clears IsWaitressReady at each seating), changes nothing.
  if (isSwitching || Needed<QueueManager>().IsWaitressReady) return;
  IsPlayFlipped = false;
  // Set before the routine starts, because its first step is a wait during which the wave's end
  // may be announced again.
  isSwitching = true;
  LastRoutine = StartRoutine(SwitchSequence());
}

// Waits, empties her tray, swaps the gloves, plays the change and then reports her ready to the
// queue. SwitchColor flips before the animation, so the poses after it are already in the new
// colour: from false, the closing idle is "idle2".
platform::Routine WaitressBehavior::SwitchSequence() {
  co_await platform::WaitSeconds(kSwitchWaitSeconds);
  Needed<GameManager>().CurrentWaitressPhase = WaitressPhase::Preparing;
  RemoveFood();
  SwitchColor = !SwitchColor;
  Needed<SoundManager>().PlayChangeGloves();
  if (WaitressAnimator) {
    WaitressAnimator->Speed = kCleanAnimationSpeed;
    // Played directly, since this state is the same for both colours.
    WaitressAnimator->Play("switch");
  }
  ShowTray(false);
  co_await platform::WaitSeconds(kSwitchPlaySeconds);
  // No wait stands between this and setting IsWaitressReady, so one of the two guards in
  // SwitchGlovesMask() holds throughout.
  isSwitching = false;
  QueueManager& queue = Needed<QueueManager>();
  queue.IsWaitressReady = true;
  // If the queue is not ready yet, the sign is left to the OnQueueReady listener, which calls the
  // same method.
  if (queue.IsQueueReady()) ShowReadySign();
  PlayIdle();
}

}  // namespace eatery
