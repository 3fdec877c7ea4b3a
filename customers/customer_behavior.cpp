/*
 * Carries one customer through a visit. A press in the Seating phase starts a drag, OnUpdate moves
 * the customer with the pointer and shows the sitting pose over a linked table, and the release
 * hands it to that table or returns it to QueuePosition. PlayEat or TakeAway later starts a timed
 * routine ending in LeftVostrel, whose tweens walk it out, ask for the next wave and destroy the
 * object. IsFacingRight, recorded while hovering over a table, decides the mirroring of later
 * poses and the exit taken.
 */
#include "customers/customer_behavior.h"

#include "customers/queue_manager.h"
#include "customers/table_behavior.h"
#include "game_state/game_manager.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "screens/signs/action_signs.h"
#include "screens/sound/sound_manager.h"

namespace eatery {
namespace {

constexpr int kStartOrder = -4;
constexpr int kDraggedOrder = 25;
constexpr int kQueuedOrder = 0;
constexpr int kSeatedOrder = 1;
constexpr float kEatSeconds = 2.5f;
constexpr float kHappyBeforeLeavingSeconds = 1.5f;
constexpr float kTakeAwayHappySeconds = 1.0f;
constexpr float kFirstExitModifier = 8.0f;
constexpr float kLastExitModifier = 12.0f;

// The area a finger presses to pick the customer up: wider than the body so a thumb finds it
// (3.06 units is 44 px on a 640 x 360 screen), as wide as the queue's spacing. It carries no
// handler, so a press on it reaches the customer; it is no customer's trigger (no tag, no body).
constexpr platform::Vec2 kHitAreaSize = {3.1f, 3.6f};

bool InSeating(const GameManager& game) { return game.CurrentGamePhase == GameManager::GamePhase::Seating; }

}  // namespace

void CustomerBehavior::Describe(platform::FieldList<CustomerBehavior>& f) {
  f.Field("QueuePosition", &CustomerBehavior::QueuePosition)
      .Field("CanBeDragged", &CustomerBehavior::CanBeDragged)
      .Field("IsTakeAway", &CustomerBehavior::IsTakeAway)
      .Field("SeatOffset", &CustomerBehavior::SeatOffset)
      .Field("CustomerShadow", &CustomerBehavior::CustomerShadow)
      .Field("AngryClip", &CustomerBehavior::AngryClip)
      .Field("HappyClip", &CustomerBehavior::HappyClip);
}

void CustomerBehavior::OnStart() {
  CustomerAnimator = GetSibling<platform::Animator>();
  CustomerRenderer = GetSibling<platform::SpriteRenderer>();
  CustomerAudio = GetSibling<platform::AudioSource>();
  LinkedTable.Reset();
  AssignedTable.Reset();
  QueuePosition = Object().WorldPosition();
  SetSortingOrder(kStartOrder);
  // Added once: a second start finds the child by name and keeps it. The offset lifts the box by
  // half its height, 1.8 units, so it rises from the customer's origin instead of being centred on
  // it.
  if (!Object().Find("HitArea")) {
    auto& area = GetWorld().CreateObject("HitArea", &Object()).AddComponent<platform::BoxCollider>();
    area.Size = kHitAreaSize;
    area.Offset = {0.0f, 0.5f * kHitAreaSize.y};
    area.IsTrigger = true;
  }
}

void CustomerBehavior::OnUpdate() {
  if (CustomerShadow) CustomerShadow->SortingOrder = SortingOrder() - 1;
  if (!IsDragging) return;
  const platform::Input* input = GetWorld().GetSystem<platform::Input>();
  if (!input) return;
  const platform::Vec3 pointer = input->PointerWorldPosition();
  const platform::Vec3 own = Object().WorldPosition();
  // The customer hangs one unit below the finger, so the finger does not hide it.
  Object().SetWorldPosition({pointer.x, pointer.y - 1.0f, own.z});
  // A linked table shows the seat pose before the drop. TakeASeat also stores IsFacingRight, which
  // stays in force after the release.
  if (const TableBehavior* table = LinkedTable.Get())
    TakeASeat(table->SeatDirection == TableBehavior::FaceDirection::Right);
  else
    PlayStand();
}

void CustomerBehavior::OnPointerPress() {
  if (!CanBeDragged || !InSeating(Needed<GameManager>())) {
    // Walking in, or waiting outside the seating: the customer cannot be moved now.
    if (ActionSigns* signs = ActionSigns::Of(GetWorld())) signs->Refuse(Object());
    return;
  }
  IsDragging = true;
  Needed<QueueManager>().SelectedCustomer = this;
  SetSortingOrder(kDraggedOrder);

  const platform::Vec3 s = Object().LocalScale;
  auto&& tweens = platform::Tweens::Of(*this);
  tweens.NewSequence()
      .Insert(0.0f, tweens.ScaleTo(Object(), platform::Vec3{s.x + 0.2f, s.y + 0.2f, s.z}, 0.1f)
                        .SetEase(platform::Ease::InOutBounce))
      .Insert(0.1f, tweens.ScaleTo(Object(), s, 0.05f).SetEase(platform::Ease::InOutBounce));
}

void CustomerBehavior::OnPointerRelease() {
  if (!CanBeDragged || !InSeating(Needed<GameManager>())) return;
  IsDragging = false;
  Needed<QueueManager>().SelectedCustomer.Reset();

  TableBehavior* table = LinkedTable.Get();
  // CanBeSeated is tested before the table, so a customer over no free table goes back even if
  // LinkedTable still points at one. IsOccupied is tested again at the drop itself.
  if (!CanBeSeated) {
    GoBackToQueue();
  } else if (table && table->IsOccupied) {
    GoBackToQueue();
  } else if (table) {
    AssignedTable = table;
    table->AssignSeat(*this);
    SetSortingOrder(kSeatedOrder);
  }
  // Seat flag without a linked table: it stays where it was dropped, still draggable.
  LinkedTable.Reset();
}

void CustomerBehavior::GoBackToQueue() {
  Object().SetWorldPosition(QueuePosition);
  SetSortingOrder(kQueuedOrder);
  PlayStand();
}

void CustomerBehavior::PlayStand() {
  Mirror(false);
  Play("idle", 0.5f);
}

void CustomerBehavior::PlayWashHand() {
  Mirror(false);
  Play("wash", 1.0f);
  // Undoes the order 1 that the entrance tween writes on each update of the walk to the basin.
  SetSortingOrder(0);
}

void CustomerBehavior::PlayWalk(bool flip) {
  Mirror(flip);
  Play("walk", 0.5f);
}

void CustomerBehavior::PlayTakeAway(bool flip) {
  Mirror(flip);
  Play("take", 0.5f);
}

void CustomerBehavior::TakeASeat(bool rightDirection) {
  IsFacingRight = rightDirection;
  Mirror(!rightDirection);
  Play("sit", 1.0f);
}

void CustomerBehavior::OnSeated() {
  CanBeSeated = false;
  CanBeDragged = false;
  if (auto* area = GetSibling<platform::BoxCollider>()) area->Enabled = false;
  // Seated, nothing is left to pick up: the table beside takes the taps.
  if (platform::SceneObject* hit = Object().Find("HitArea"))
    if (auto* area = hit->GetComponent<platform::BoxCollider>()) area->Enabled = false;
  Needed<SoundManager>().PlaySit();
}

void CustomerBehavior::PlayEat() { lastRoutine = StartRoutine(EatSequence()); }

void CustomerBehavior::TakeAway() { lastRoutine = StartRoutine(TakeAwaySequence()); }

// Leaving starts 4 s in: 2.5 s of eating, then 1.5 s of the happy pose. The table is looked up
// after the wait because the reference may have gone empty by then.
platform::Routine CustomerBehavior::EatSequence() {
  Mirror(!IsFacingRight);
  Play("eat", 1.0f);
  co_await platform::WaitSeconds(kEatSeconds);
  if (TableBehavior* table = AssignedTable.Get()) table->EmptyPlate();
  PlayHappy();
  co_await platform::WaitSeconds(kHappyBeforeLeavingSeconds);
  LeftVostrel();
}

platform::Routine CustomerBehavior::TakeAwaySequence() {
  PlayHappy();
  co_await platform::WaitSeconds(kTakeAwayHappySeconds);
  // Set before leaving, since the walk-out callback reads it to choose between "take" and "walk".
  IsOrderComplete = true;
  LeftVostrel();
}

void CustomerBehavior::PlayHappy() { PlayMood("happy", HappyClip); }
void CustomerBehavior::PlayAngry() { PlayMood("angry", AngryClip); }

// The draw is 0 or 1 and comes before the clip check, so a customer without sounds uses up as many
// random numbers as one with them.
void CustomerBehavior::PlayMood(const char* state, const platform::AudioClip* clip) {
  Mirror(!IsFacingRight);
  Play(state, 1.0f);
  // Half the time only: a room of customers all voicing every mood would be noise.
  if (GetWorld().RandomSource().Range(0, 2) != 0) return;
  if (!CustomerAudio || !clip) return;
  CustomerAudio->Clip = clip;
  CustomerAudio->Play();
  CustomerAudio->SetMute(Needed<SoundManager>().IsAudioMuted);
}

// Seconds for a straight walk at 2 x modifier units a second: 32 units at modifier 8 take 32 / 16
// = 2 s. Equal points give 0, and the modifier must not be 0.
float CustomerBehavior::GetDuration(platform::Vec3 a, platform::Vec3 b, float modifier) {
  return platform::Vec3::Distance(a, b) / (2.0f * modifier);
}

void CustomerBehavior::LeftVostrel() {
  if (TableBehavior* table = AssignedTable.Get()) table->IsDoneEating = true;
  const QueueManager& queue = Needed<QueueManager>();
  // A customer facing right leaves by the left spots and the other way round;
  // PlayWalk(IsFacingRight) mirrors the right-facing art, so it turns round to walk.
  const auto& path = IsFacingRight ? queue.ExitLeftSpot : queue.ExitRightSpot;
  if (path.size() < 2) return;  // refused at load; kept safe for scenes built in code
  const platform::Vec3 p = Object().WorldPosition();
  const float e1 = GetDuration(p, path[0], kFirstExitModifier);
  // Both durations are measured from the present position, not from one exit point to the next.
  // With path[0] 16 units away and path[1] 48, the legs take 1 s and 2 s and the sequence ends at
  // 3 s.
  const float e2 = GetDuration(p, path[1], kLastExitModifier);

  auto leaving = [this] {
    if (IsTakeAway && IsOrderComplete)
      PlayTakeAway(IsFacingRight);
    else
      PlayWalk(IsFacingRight);
  };
  auto&& tweens = platform::Tweens::Of(*this);
  // Each leaver calls RespawnCustomer at the first exit point, but the queue ignores the call
  // while a wave is waiting. So the first leaver of a fully seated wave starts the next one, and
  // calls during that wave's entrance change nothing.
  tweens.NewSequence()
      .Insert(0.0f, tweens.MoveTo(Object(), path[0], e1)
                        .SetEase(platform::Ease::Linear)
                        .OnUpdate(leaving)
                        .OnComplete([this] { Needed<QueueManager>().RespawnCustomer(); }))
      .Insert(e1, tweens.MoveTo(Object(), path[1], e2).SetEase(platform::Ease::Linear).OnUpdate(leaving))
      .OnComplete([this] {
        // Counted before the object is destroyed: the callback reaches the game manager and the
        // world through this customer, so nothing may follow Destroy.
        Needed<GameManager>().UpdateCurrentServedCustomer();
        GetWorld().Destroy(Object());
      });
}

void CustomerBehavior::Play(const char* state, float speed) {
  if (!CustomerAnimator) return;
  CustomerAnimator->Play(state);
  CustomerAnimator->Speed = speed;
}

void CustomerBehavior::SetSortingOrder(int order) {
  if (CustomerRenderer) CustomerRenderer->SortingOrder = order;
}

void CustomerBehavior::Mirror(bool mirrored) {
  if (CustomerRenderer) CustomerRenderer->FlipX = mirrored;
}

}  // namespace eatery
