/*
 * Turns axis input, key presses and health changes into movement, throws, talk and feedback. Each
 * frame's update reads the input and leaves it in currentInput for the physics step, which moves
 * the body, while lookDirection keeps the last heading for the animator, the projectile and the
 * talk rays. Damage and healing both pass through ChangeHealth, which calls Respawn at zero, and
 * Respawn heals by calling ChangeHealth once more. Sibling components are looked up on creation
 * and tested for null where they are used.
 */
#include "sample/zude_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/physics_system.h"
#include "platform/render/animator.h"
#include "platform/scene/world.h"
#include "sample/non_player_character.h"
#include "sample/projectile.h"
#include "sample/template_check.h"
#include "sample/ui_health_bar.h"

namespace sample {
namespace {
// Below this an axis reads as released (the axes are -1, 0 or 1 today; a stick would drift).
constexpr float kAxisEpsilon = 1e-4f;
}  // namespace

void ZudeController::Describe(platform::FieldList<ZudeController>& f) {
  f.Field("speed", &ZudeController::speed)
      .Field("maxHealth", &ZudeController::maxHealth)
      .Field("timeInvincible", &ZudeController::timeInvincible)
      .Field("respawnPosition", &ZudeController::respawnPosition)
      .Field("hitParticle", &ZudeController::hitParticle)
      .Field("projectilePrefab", &ZudeController::projectilePrefab)
      .Field("hitSound", &ZudeController::hitSound)
      .Field("shootingSound", &ZudeController::shootingSound)
      .Field("touchPad", &ZudeController::touchPad)
      .Operation("LaunchProjectile", &ZudeController::LaunchProjectile)
      .Operation("Talk", &ZudeController::Talk);
}

// Later code leans on these limits: maxHealth divides the health bar's value and must be above
// zero for Respawn to lift health off zero, and LaunchProjectile dereferences projectilePrefab
// without a test.
void ZudeController::Check(const ZudeController& z, platform::CheckContext& c) {
  if (!z.respawnPosition) c.Fail("respawnPosition", "expected the path of the respawn point's object");
  if (z.maxHealth < 1) c.Fail("maxHealth", "expected at least 1");
  if (z.timeInvincible < 0.0f) c.Fail("timeInvincible", "expected seconds, 0 or more");
  RequireTemplate(z.projectilePrefab, "projectilePrefab", {"Projectile", "Body", "BoxCollider"}, c);
}

void ZudeController::OnCreate() {
  rigidbody2d = GetSibling<platform::Body>();
  animator = GetSibling<platform::Animator>();
  audioSource = GetSibling<platform::AudioSource>();
  currentHealth = maxHealth;
  invincibleTimer = -1.0f;
}

void ZudeController::OnUpdate() {
  if (isInvincible) {
    invincibleTimer -= DeltaTime();
    // The test is strictly below zero: with timeInvincible 2 and frames of 0.5 s, the fourth frame
    // lands on 0 and the fifth ends the spell.
    if (invincibleTimer < 0.0f) isInvincible = false;
  }

  const platform::Input* input = GetWorld().GetSystem<platform::Input>();
  float h = input ? input->Axis("Horizontal") : 0.0f;
  float v = input ? input->Axis("Vertical") : 0.0f;
  // The on-screen pad stands in for the keys on a touch screen.
  if (const TouchPad* pad = touchPad.Get(); pad && h == 0.0f && v == 0.0f) {
    const platform::Vec2 axes = pad->Axes();
    h = axes.x;
    v = axes.y;
  }
  // Without input lookDirection keeps its last value, so a throw or a talk still has a heading and
  // the division does not meet a zero length. Both axes at 1 give a length of about 1.414 and a
  // direction of about (0.707, 0.707).
  if (std::fabs(h) > kAxisEpsilon || std::fabs(v) > kAxisEpsilon) {
    // sqrt is exact in every library; hypot need not be, and the direction feeds the projectile.
    const float length = std::sqrt(h * h + v * v);
    lookDirection = {h / length, v / length};
  }
  currentInput = {h, v};

  if (animator) {
    animator->SetFloat("Look X", lookDirection.x);
    animator->SetFloat("Look Y", lookDirection.y);
    animator->SetFloat("Speed", std::sqrt(h * h + v * v));
  }

  // Keys are handled after the direction is refreshed, so a throw in the same frame as a turn
  // takes the new heading.
  if (input && input->KeyPressedThisFrame("C")) LaunchProjectile();
  if (input && input->KeyPressedThisFrame("X")) Talk();
}

void ZudeController::OnPhysicsStep() {
  if (!rigidbody2d) return;
  // Not normalised: both axes held walk faster than one, as the input reads.
  const float step = Clock().FixedDeltaTime * speed;
  // With speed 4 and a fixed step of 0.02 s, a full axis moves her 0.08 units a step.
  rigidbody2d->MovePosition(BodyPosition() + platform::Vec3{currentInput.x * step, currentInput.y * step, 0.0f});
}

platform::Vec3 ZudeController::BodyPosition() const { return Object().WorldPosition(); }

void ZudeController::LaunchProjectile() {
  const platform::Vec3 at = BodyPosition() + platform::Vec3{0.0f, 0.5f, 0.0f};
  platform::SceneObject& thrown = platform::Instantiate(GetWorld(), *projectilePrefab, {at.x, at.y, 0.0f}, 0.0f);
  if (auto* projectile = thrown.GetComponent<Projectile>()) projectile->Launch(lookDirection, kLaunchForce);
  if (animator) animator->SetTrigger("Launch");
  PlaySound(shootingSound);
}

void ZudeController::Talk() {
  const platform::Vec3 from = BodyPosition() + platform::Vec3{0.0f, 0.2f, 0.0f};
  // Ahead first, then to either side: a character she stands beside hears her too (a thumb on a
  // pad rarely leaves her facing it square on). Never behind her.
  const platform::Vec2 ways[] = {lookDirection, {-lookDirection.y, lookDirection.x}, {lookDirection.y, -lookDirection.x}};
  // Facing (1, 0), the rays go along (1, 0), (0, 1) and (0, -1). A miss, or a hit on an object
  // without a NonPlayerCharacter, moves on to the next ray; the first character found ends the
  // search, so one call opens at most one dialog.
  for (const platform::Vec2 way : ways) {
    const auto hit = platform::Raycast(platform::PhysicsSystem::Of(GetWorld()),
                                       {.Origin = from,
                                        .Direction = {way.x, way.y, 0.0f},
                                        .MaxDistance = kTalkDistance,
                                        .Layers = platform::LayerMask({"NPC"})});
    if (!hit) continue;
    if (auto* character = hit->Object->GetComponent<NonPlayerCharacter>()) {
      character->DisplayDialog();
      return;
    }
  }
}

void ZudeController::ChangeHealth(std::int32_t amount) {
  if (amount < 0) {
    if (isInvincible) return;
    isInvincible = true;
    invincibleTimer = timeInvincible;
    if (animator) animator->SetTrigger("Hit");
    PlaySound(hitSound);
    // Spawned before the respawn check below, so the effect of a fatal hurt appears where she was
    // hit.
    if (hitParticle)
      platform::Instantiate(GetWorld(), *hitParticle, BodyPosition() + platform::Vec3{0.0f, 0.5f, 0.0f}, 0.0f);
  }
  currentHealth = std::clamp(currentHealth + amount, 0, maxHealth);
  // Respawn re-enters this method with +maxHealth, so when the outer call reaches the bar,
  // currentHealth is full again and the bar is set to 1. The invincibility begun by the fatal hurt
  // carries over, as healing leaves the timer alone.
  if (currentHealth == 0) Respawn();
  if (UIHealthBar* bar = UIHealthBar::Instance(GetWorld()))
    bar->SetValue(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
}

void ZudeController::Respawn() {
  ChangeHealth(maxHealth);
  if (platform::SceneObject* point = respawnPosition.Get()) {
    const platform::Vec3 to = point->WorldPosition();
    // At once, not swept: she does not slide across the garden, and the next physics step
    // starts from there.
    Object().SetWorldPosition({to.x, to.y, Object().WorldPosition().z});
  }
}

void ZudeController::PlaySound(const platform::AudioClip* clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

}  // namespace sample
