/*
 * Walks a robot to and fro along one axis until Fix ends the patrol for good. OnUpdate counts down
 * and flips the direction, which OnPhysicsStep turns into body moves and the animator gets as two
 * floats. The repaired flag is set in Fix and not cleared again here; it stops the timer and the
 * contact damage. OnCreate has to run before the rest, as it looks up the sibling components and
 * starts the timer.
 */
#include "sample/enemy.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/world.h"
#include "sample/template_check.h"
#include "sample/zude_controller.h"

namespace sample {

void Enemy::Describe(platform::FieldList<Enemy>& f) {
  f.Field("speed", &Enemy::speed)
      .Field("timeToChange", &Enemy::timeToChange)
      .Field("horizontal", &Enemy::horizontal)
      .Field("smokeParticleEffect", &Enemy::smokeParticleEffect)
      .Field("fixedParticleEffect", &Enemy::fixedParticleEffect)
      .Field("hitSound", &Enemy::hitSound)
      .Field("fixedSound", &Enemy::fixedSound)
      .Operation("Fix", &Enemy::Fix);
}

void Enemy::Check(const Enemy& e, platform::CheckContext& c) {
  // Without a time the patrol would turn round every frame.
  if (!(e.timeToChange > 0.0f)) c.Fail("timeToChange", "expected seconds between turns, above 0");
  // Zero passes: the enemy then stays in place but still turns to face the other way.
  if (e.speed < 0.0f) c.Fail("speed", "expected world units a second, 0 or more");
  if (!e.smokeParticleEffect) c.Fail("smokeParticleEffect", "expected the path of the smoke's object");
  RequireTemplate(e.fixedParticleEffect, "fixedParticleEffect", {"ParticleEffect"}, c);
}

void Enemy::OnCreate() {
  rigidbody2d = GetSibling<platform::Body>();
  animator = GetSibling<platform::Animator>();
  audioSource = GetSibling<platform::AudioSource>();
  remainingTimeToChange = timeToChange;
  // Later turns only negate this vector, so the axis chosen here stays even if horizontal changes
  // afterwards. A vertical patrol starts downwards.
  direction = horizontal ? platform::Vec2{1.0f, 0.0f} : platform::Vec2{0.0f, -1.0f};
}

void Enemy::OnUpdate() {
  if (repaired) return;
  remainingTimeToChange -= DeltaTime();
  if (remainingTimeToChange <= 0.0f) {
    // With timeToChange 3 and 0.01 left, a 0.03 second frame gives -0.02, then 2.98. A frame turns
    // at most once, so one longer than the interval leaves further turns to the next frames.
    remainingTimeToChange += timeToChange;  // the overshoot carries over
    direction = {-direction.x, -direction.y};
  }
  if (animator) {
    animator->SetFloat("ForwardX", direction.x);
    animator->SetFloat("ForwardY", direction.y);
  }
}

void Enemy::OnPhysicsStep() {
  // Repaired too: its body is out of the simulation by then, so the move does nothing.
  if (!rigidbody2d) return;
  const float step = Clock().FixedDeltaTime * speed;
  rigidbody2d->MovePosition(Object().WorldPosition() + platform::Vec3{direction.x * step, direction.y * step, 0.0f});
}

void Enemy::OnContactStay(platform::SceneObject& other) {
  if (repaired) return;
  if (auto* player = other.GetComponent<ZudeController>()) player->ChangeHealth(-1);
}

void Enemy::Fix() {
  if (repaired) return;
  if (animator) animator->SetTrigger("Fixed");
  if (platform::SceneObject* smokeObject = smokeParticleEffect.Get()) {
    if (auto* effect = smokeObject->GetComponent<platform::ParticleEffect>())
      effect->Stop();
    else
      smokeObject->SetActive(false);
  }
  repaired = true;
  if (fixedParticleEffect)
    platform::Instantiate(GetWorld(), *fixedParticleEffect,
                          Object().WorldPosition() + platform::Vec3{0.0f, 0.5f, 0.0f}, 0.0f);
  if (rigidbody2d) rigidbody2d->IsSimulated = false;
  if (audioSource) {
    // Stopping comes first, so what the source was playing ends before the two one-shots begin.
    audioSource->Stop();
    audioSource->PlayOneShot(hitSound);
    audioSource->PlayOneShot(fixedSound);
  }
}

}  // namespace sample
