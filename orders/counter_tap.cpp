/*
 * Supplies the steps that counter items share when tapped: phase tests, a hit test at the pointer,
 * the sound, the refusal sign and a scale animation. A handler such as
 * FoodBehavior::OnPointerRelease runs the hit test first, then the phase tests, and then either
 * refuses or plays the sound. Nothing is kept here between calls.
 */
#include "orders/counter_tap.h"

#include "game_state/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "screens/signs/action_signs.h"
#include "screens/sound/sound_manager.h"

namespace eatery::counter {
namespace {

constexpr float kSquashSeconds = 0.1f;
constexpr float kPopSeconds = 0.05f;
constexpr float kSquashAmount = 0.5f;

}  // namespace

bool IsGuessing(const GameManager& game) { return game.CurrentGamePhase == GameManager::GamePhase::Guess; }

bool IsWaitressReady(const GameManager& game) {
  return game.CurrentWaitressPhase == GameManager::WaitressPhase::Ready;
}

bool IsReleasedOver(const platform::Component& tapped) {
  platform::World& world = tapped.GetWorld();
  const platform::Input* input = world.GetSystem<platform::Input>();
  platform::PhysicsSystem* physics = world.GetSystem<platform::PhysicsSystem>();
  if (!input || !physics) return false;
  // All areas under the pointer are looked at, so another object overlapping the item does not
  // hide it.
  for (const platform::BoxCollider* under : platform::OverlapPoint(*physics, {.Point = input->PointerWorldPosition()}))
    if (&under->Object() == &tapped.Object()) return true;
  return false;
}

void PlayTapSound(platform::AudioSource* tapSound) {
  if (!tapSound) return;
  const SoundManager* sound = tapSound->Unique<SoundManager>();
  // Set again for each play, so a change of the mute setting since the last tap counts; without a
  // sound manager the source plays unmuted.
  tapSound->Mute = sound && sound->IsAudioMuted;
  tapSound->Play();
}

void Refuse(const platform::Component& tapped) {
  if (ActionSigns* signs = ActionSigns::Of(tapped.GetWorld())) signs->Refuse(tapped.Object());
}

platform::SequenceHandle Squash(const platform::Component& owner, platform::SceneObject& target) {
  // The scale at the time of the call is what the pop returns to: (1, 1, 1) goes to (0.5, 1.5, 1)
  // by 0.1 s and is back at 0.15 s.
  const platform::Vec3 s = target.LocalScale;
  auto&& tweens = platform::Tweens::Of(owner);
  return tweens.NewSequence()
      .Insert(0.0f,
              tweens.ScaleTo(target, platform::Vec3{s.x - kSquashAmount, s.y + kSquashAmount, s.z}, kSquashSeconds)
                  .SetEase(platform::Ease::InOutBounce))
      .Insert(kSquashSeconds, tweens.ScaleTo(target, s, kPopSeconds).SetEase(platform::Ease::InOutBounce));
}

}  // namespace eatery::counter
