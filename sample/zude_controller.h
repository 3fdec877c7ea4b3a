// The player character of the adventure: walked by the axes "Horizontal" and "Vertical" (or the
// on-screen pad) on the physics step, throws a projectile with C (no ammunition, no cooldown),
// talks with X to a character on the "NPC" layer up to 1.5 units ahead or to either side, and has
// health with a spell of invincibility after each hurt; at 0 she is back at full health at the
// respawn point. The touch screen's throw and talk buttons call LaunchProjectile and Talk.
//
// Her object needs a Dynamic Body (gravity scale 0) with a BoxCollider, an Animator whose
// controller has the floats "Look X", "Look Y", "Speed" and the triggers "Launch" and "Hit", and
// an AudioSource. Refused at load: no respawn point, no projectile template or one without a
// Projectile, a Body and a BoxCollider on its root.
#pragma once

#include <cstdint>

#include "platform/audio/audio_source.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/template.h"
#include "sample/touch_pad.h"

namespace platform {
class Animator;
class AudioSource;
class Body;
}  // namespace platform

namespace sample {

class ZudeController final : public platform::Component {
  PLATFORM_COMPONENT(ZudeController)
 public:
  float speed = 4.0f;  // world units a second for a full axis
  std::int32_t maxHealth = 5;
  float timeInvincible = 2.0f;  // seconds
  platform::ObjectHandle respawnPosition;
  const platform::Template* hitParticle = nullptr;
  const platform::Template* projectilePrefab = nullptr;
  const platform::AudioClip* hitSound = nullptr;
  const platform::AudioClip* shootingSound = nullptr;
  // Optional: the on-screen pad that walks her on a touch screen while no key does.
  platform::ComponentRef<TouchPad> touchPad;

  static constexpr float kLaunchForce = 300.0f;
  static constexpr float kTalkDistance = 1.5f;

  static void Describe(platform::FieldList<ZudeController>& f);
  static void Check(const ZudeController& z, platform::CheckContext& c);

  std::int32_t health() const { return currentHealth; }
  platform::Vec2 LookDirection() const { return lookDirection; }
  bool IsInvincible() const { return isInvincible; }

  void OnCreate() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;

  // The one entry for damage (amount < 0, ignored while invincible) and healing; health stays in
  // 0..maxHealth and the HUD's bar follows.
  void ChangeHealth(std::int32_t amount);
  void PlaySound(const platform::AudioClip* clip);
  // C, and the throw button on a touch screen.
  void LaunchProjectile();
  // X, and the talk button: the first character on the "NPC" layer within kTalkDistance ahead, or
  // else to either side, is talked to.
  void Talk();

 private:
  void Respawn();
  platform::Vec3 BodyPosition() const;

  platform::Vec2 currentInput;
  std::int32_t currentHealth = 0;
  float invincibleTimer = -1.0f;
  bool isInvincible = false;
  platform::Vec2 lookDirection = {1.0f, 0.0f};
  platform::Body* rigidbody2d = nullptr;
  platform::Animator* animator = nullptr;
  platform::AudioSource* audioSource = nullptr;
};

}  // namespace sample
