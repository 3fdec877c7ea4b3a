// A broken robot that patrols along x or y, turning round every timeToChange seconds, hurts the
// player on every physics step of a contact (her invincibility spaces the damage) and smokes
// until a projectile repairs it. Repaired, it stops, takes no part in contacts and hurts nobody.
//
// Its object needs a Kinematic Body with a solid BoxCollider, an Animator whose controller has the
// floats "ForwardX", "ForwardY" and the trigger "Fixed", and an AudioSource. smokeParticleEffect
// is a scene object, usually a child with a looping ParticleEffect, whose emission stops when
// the enemy is repaired (an object without one is switched off instead).
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/template.h"

namespace platform {
class Animator;
class AudioSource;
class Body;
}  // namespace platform

namespace sample {

class Enemy final : public platform::Component {
  PLATFORM_COMPONENT(Enemy)
 public:
  float speed = 0.0f;         // world units a second
  float timeToChange = 0.0f;  // seconds between turns
  bool horizontal = false;
  platform::ObjectHandle smokeParticleEffect;
  const platform::Template* fixedParticleEffect = nullptr;
  const platform::AudioClip* hitSound = nullptr;
  const platform::AudioClip* fixedSound = nullptr;

  static void Describe(platform::FieldList<Enemy>& f);
  static void Check(const Enemy& e, platform::CheckContext& c);

  bool IsRepaired() const { return repaired; }
  platform::Vec2 Direction() const { return direction; }

  void OnCreate() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnContactStay(platform::SceneObject& other) override;

  // Repairs it (once; later calls do nothing).
  void Fix();

 private:
  float remainingTimeToChange = 0.0f;
  platform::Vec2 direction = {1.0f, 0.0f};
  bool repaired = false;
  platform::Body* rigidbody2d = nullptr;
  platform::Animator* animator = nullptr;
  platform::AudioSource* audioSource = nullptr;
};

}  // namespace sample
