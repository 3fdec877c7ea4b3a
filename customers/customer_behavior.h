// One customer, from its creation by the queue until it has walked out and destroyed itself. It
// plays its animations and sounds, can be picked up from the queue and dragged over a table in
// the Seating phase, is dropped on a free table or back on its queue spot, and runs the endings
// of a visit: eating at the table or taking the food away, then leaving by the exit on the side
// it faced.
//
// The template's root carries the tag "Customer", a trigger-area BoxCollider (pressed by the
// pointer, touching the tables' areas; a trigger so that customers standing on one spot do not
// push each other), a Dynamic Body with GravityScale 0 (so the static tables report it), a
// SpriteRenderer, an Animator and an AudioSource. The art faces right unmirrored.
//
// Sorting orders: -4 at start, 25 while dragged, 0 back in the queue, 1 seated (the queue sets 1
// and 0 around the basin); the shadow is drawn one below the customer every frame.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/vec.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/routine.h"

namespace eatery {

class GameManager;
class QueueManager;
class SoundManager;
class TableBehavior;

class CustomerBehavior final : public platform::Component {
  PLATFORM_COMPONENT(CustomerBehavior)
 public:
  using Needs = platform::Needs<QueueManager, GameManager, SoundManager>;

  platform::Animator* CustomerAnimator = nullptr;
  // Where a drag that finds no seat puts the customer back: its spawn spot, then its queue spot.
  platform::Vec3 QueuePosition;
  bool CanBeDragged = false;
  bool IsDragging = false;
  // Over a free table (set and cleared by the tables).
  bool CanBeSeated = false;
  // Set on the template: takes the food away instead of eating at the table.
  bool IsTakeAway = false;
  // Set on the template: horizontal distance between the table's seat point and this customer.
  float SeatOffset = 0.0f;
  platform::SpriteRenderer* CustomerRenderer = nullptr;
  // The table whose area the customer is over, and the table it was seated at.
  platform::ComponentRef<TableBehavior> LinkedTable;
  platform::ComponentRef<TableBehavior> AssignedTable;
  bool IsFacingRight = false;
  bool IsOrderComplete = false;
  platform::SpriteRenderer* CustomerShadow = nullptr;
  const platform::AudioClip* AngryClip = nullptr;
  const platform::AudioClip* HappyClip = nullptr;
  platform::AudioSource* CustomerAudio = nullptr;

  static void Describe(platform::FieldList<CustomerBehavior>& f);

  void OnStart() override;
  void OnUpdate() override;
  void OnPointerPress() override;
  void OnPointerRelease() override;

  void PlayStand();
  void PlayWashHand();
  void PlayWalk(bool flip);
  void PlayTakeAway(bool flip);
  void TakeASeat(bool rightDirection);
  // From the table that seats it: no more dragging, no collision area, the seat sound.
  void OnSeated();
  void SetQueuePosition(platform::Vec3 pos) { QueuePosition = pos; }
  // The order is complete: eat at the table, or take the food away.
  void PlayEat();
  void TakeAway();
  void PlayHappy();
  void PlayAngry();
  // Walks out by the exit on the side it faced; the first exit point may start the next wave.
  void LeftVostrel();
  static float GetDuration(platform::Vec3 a, platform::Vec3 b, float modifier);

  // Sorting order of the customer's sprite (0 without one).
  int SortingOrder() const { return CustomerRenderer ? CustomerRenderer->SortingOrder : 0; }

 private:
  platform::Routine EatSequence();
  platform::Routine TakeAwaySequence();
  void Play(const char* state, float speed);
  void SetSortingOrder(int order);
  void Mirror(bool mirrored);
  void PlayMood(const char* state, const platform::AudioClip* clip);
  void GoBackToQueue();

  platform::RoutineHandle lastRoutine;
};

}  // namespace eatery
