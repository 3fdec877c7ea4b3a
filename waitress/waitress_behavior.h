// The waitress: she walks the dish on her tray to the table of a delivered order and has its
// bubble judge it on arrival, cleans tapped tables, changes gloves and mask when a wave is over,
// and pops up the ready sign when a wave may be seated. She applies no game rule; her activity is
// published in GameManager::CurrentWaitressPhase, which opens and closes the counter.
//
// Listens (from her start): OrderBehavior::OnOrderDelivered (DeliverFood), OnOrderFinished
// (RemoveFood), TableBehavior::OnTableCleaned (CleanTable), GameManager::OnWaveReady
// (SwitchGlovesMask), QueueManager::OnQueueReady (ShowReadySign).
//
// Moves are straight, linear tweens of her world position on game time: 30 units a second to a
// table, six times slower on the walk back to the resting point (the bottom serving point of the
// side just served, 3.2 units towards the middle), which starts 1 s after arrival. A cleaning
// wipes 1.15 s after arrival (2 s in place, no walk back); the glove change plays "switch" 3 s
// after the wave ends and flips the outfit 1 s later. Work is never queued: a request that meets
// IsDelivering (delivery) or IsCleaning (cleaning) is dropped; a new walk to a table kills the
// delivery or cleaning sequence and the walk back.
//
// A table whose seat faces Right is served from the left-side points (she walks mirrored, the
// dish at FoodSpot local x -1.49); one facing Left from the right-side points (unmirrored, +1.49).
//
// The dish she carries is her tray's (DeliveryTray on FoodSpot): a delivery finding none there (a
// cleaning or a glove change emptied it) is dropped; on arrival she takes what is on the tray
// then and hands it to the bubble (CheckOrder), and clears the tray on OnOrderFinished. A dish
// carried to a bubble that was destroyed while she walked, or whose order is over, is not judged
// and stays on her tray.
// One wave ends with one glove change: an end of the wave announced again while a change runs,
// or after it and before the next wave is seated, starts none.
//
// Animation states on her controller's first layer: "deliver", "idle", "clean" for the first
// outfit, "deliver2", "idle2", "clean2" for the second (SwitchColor), and "switch".
//
// Scene values: the four serving points, SwitchColor, FoodSpot (her child tagged "FoodSpot" with
// a DeliveryTray, nothing drawn in its tree) and ReadySign (checked at load).
#pragma once

#include "customers/table_behavior.h"
#include "orders/order_behavior.h"
#include "platform/core/vec.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/routine.h"
#include "platform/tween/sequence_handle.h"

namespace platform {
class CheckContext;
class SceneObject;
}  // namespace platform

namespace eatery {

class DeliveryTray;
class GameManager;
class QueueManager;
class SoundManager;

class WaitressBehavior final : public platform::Component {
  PLATFORM_COMPONENT(WaitressBehavior)
 public:
  using Needs = platform::Needs<QueueManager, GameManager, SoundManager>;

  static constexpr float kWalkUnitsPerSecond = 30.0f;
  static constexpr float kBackSlowdown = 6.0f;
  static constexpr float kBackPauseSeconds = 1.0f;
  static constexpr float kRestOffsetX = 3.2f;
  static constexpr float kFoodSpotX = 1.49f;
  static constexpr float kWipeSeconds = 1.0f;
  static constexpr float kWipeEndSeconds = 0.15f;
  static constexpr float kCleanInPlaceSeconds = 2.0f;
  static constexpr float kSwitchWaitSeconds = 3.0f;
  static constexpr float kSwitchPlaySeconds = 1.0f;

  bool SwitchColor = false;
  platform::Vec3 DefaultPlace;
  // Kept for the scene; nothing reads them.
  platform::Vec3 LeftTable;
  platform::Vec3 RightTable;
  // Where she stands to serve or clean each table (world units): Up / Bottom row, and the side
  // of the room (Left* for tables whose seat faces Right).
  platform::Vec3 CleanRightTableUp;
  platform::Vec3 CleanLeftTableUp;
  platform::Vec3 CleanRightTableBottom;
  platform::Vec3 CleanLeftTableBottom;
  platform::SceneObject* FoodSpot = nullptr;
  // The tray's picture, beside FoodSpot (not under it: emptying the tray destroys every picture
  // there). It follows FoodSpot's side and shows only while her hands hold it (walk and idle).
  platform::SpriteRenderer* TrayRenderer = nullptr;
  platform::ComponentRef<OrderBehavior> CurrentServedTable;
  platform::ComponentRef<TableBehavior> CurrentTable;
  bool IsCleaning = false;
  bool IsDelivering = false;
  platform::SceneObject* ReadySign = nullptr;

  static void Describe(platform::FieldList<WaitressBehavior>& f);
  static void Check(const WaitressBehavior& waitress, platform::CheckContext& context);

  void OnCreate() override;
  void OnStart() override;

  void DeliverFood(OrderBehavior& order);
  void BackToBottom(platform::Vec3 targetPosition, bool flip);
  void FixFoodSpotPosition();
  void RemoveFood(OrderBehavior& order);
  void PlayWalk();
  void PlayIdle();
  void PlayClean();
  void ShowReadySign();

  void CleanTable(TableBehavior& table);
  void SwitchGlovesMask();
  platform::Routine SwitchSequence();

  // Whether she is mirrored (her sprite flipped), and whether a glove change is under way.
  bool IsMirrored() const { return WaitressRenderer && WaitressRenderer->FlipX; }
  bool IsSwitching() const { return isSwitching; }

 private:
  void DeliverLeft();
  // The sign of a delivery she does not make (nothing on the tray, or already walking).
  void RefuseDelivery(const OrderBehavior& order);
  void DeliverRight();
  void Deliver(platform::Vec3 target, bool mirrored, platform::Vec3 rest, bool backFlip);
  void CleanLeft();
  void CleanRight();
  void Clean(platform::Vec3 target, bool walkMirrored, platform::Vec3 rest, bool backFlip);
  // Hands the carried dish to the served bubble; a bubble gone meanwhile judges nothing.
  void Judge();
  float GetDuration(platform::Vec3 a, platform::Vec3 b) const;
  bool StandsAt(platform::Vec3 point) const;
  // Her tray (FoodSpot's DeliveryTray), or nullptr.
  DeliveryTray* Tray() const;
  void RemoveFood();
  void SetMirrored(bool mirrored);
  void Play(const char* state, const char* secondState, float speed);
  void KillWalks();
  void ShowTray(bool shown);

  platform::SpriteRenderer* WaitressRenderer = nullptr;
  platform::Animator* WaitressAnimator = nullptr;
  bool IsBackToBottom = false;
  platform::RoutineHandle LastRoutine;
  platform::SequenceHandle delSeq;
  platform::SequenceHandle backSequence;
  bool IsPlayFlipped = false;
  // A glove change is running.
  bool isSwitching = false;
};

}  // namespace eatery
