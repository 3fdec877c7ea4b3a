/*
 * Runs a pool of particles. Play resets the emission state and emits the burst; OnUpdate ages and
 * moves the live particles, then emits what the rate owes; Emit fills a slot and Show writes it
 * onto its child object. Slots are never erased, only marked dead and reused, so a particle's
 * alive flag, its object's active state and liveCount must change together.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/portable_math.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/world.h"

namespace platform {
namespace {
constexpr float kPi = 3.14159265358979f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void ParticleEffect::Check(const ParticleEffect& e, CheckContext& c) {
  if (!e.Sprite) c.Fail("Sprite", "expected the particles' picture");
  // Written as a negated comparison so that NaN is refused too. Show divides by this value and
  // OnUpdate takes a remainder by DurationSeconds, so neither may be 0.
  if (!(e.LifetimeSeconds > 0.0f)) c.Fail("LifetimeSeconds", "expected seconds above 0");
  if (!(e.DurationSeconds > 0.0f)) c.Fail("DurationSeconds", "expected seconds above 0");
  if (e.RatePerSecond < 0.0f) c.Fail("RatePerSecond", "expected particles a second, 0 or more");
  if (e.Burst < 0) c.Fail("Burst", "expected a count, 0 or more");
  if (e.MaxParticles < 1) c.Fail("MaxParticles", "expected at least 1");
  if (e.EmitRadius < 0.0f) c.Fail("EmitRadius", "expected world units, 0 or more");
  if (e.SpeedMin < 0.0f || e.SpeedMax < e.SpeedMin) c.Fail("SpeedMax", "expected 0 <= SpeedMin <= SpeedMax");
}

void ParticleEffect::OnCreate() {
  random.Seed(static_cast<std::uint64_t>(GetWorld().RandomSource().Range(0, INT_MAX)));
}

void ParticleEffect::OnStart() {
  if (PlayOnStart) Play();
}

void ParticleEffect::Play() {
  emitting = true;
  playSeconds = 0.0f;
  owed = 0.0f;
  for (int i = 0; i < Burst; ++i) Emit();
}

void ParticleEffect::Stop() { emitting = false; }

void ParticleEffect::Clear() {
  for (Particle& p : particles) {
    if (!p.alive) continue;
    p.alive = false;
    p.object->SetActive(false);
  }
  liveCount = 0;
}

void ParticleEffect::Emit() {
  // A particle refused here is dropped, not postponed: the loops in OnUpdate take it off `owed`
  // all the same, so no backlog builds up.
  if (liveCount >= MaxParticles || !Sprite) return;
  Particle* slot = nullptr;
  for (Particle& p : particles)
    if (!p.alive) {
      slot = &p;
      break;
    }
  if (!slot) {
    Particle made;
    made.object = &GetWorld().CreateObject("Particle", &Object());
    made.renderer = &made.object->AddComponent<SpriteRenderer>();
    // This may move the vector and leave references to its particles dangling, which is why
    // OnUpdate emits only after its loop over them has ended.
    particles.push_back(made);
    slot = &particles.back();
  }
  const float angle = (DirectionDegrees + random.Range(-0.5f, 0.5f) * SpreadDegrees) * kPi / 180.0f;
  const float speed = random.Range(SpeedMin, SpeedMax);
  // A uniform point in the disc: the square root spreads them evenly rather than to the centre.
  const float at = random.Range(0.0f, 2.0f * kPi);
  const float radius = EmitRadius * std::sqrt(random.Range(0.0f, 1.0f));
  const Vec3 offset{radius * Cos(at), radius * Sin(at), 0.0f};
  slot->position = WorldSpace ? Object().WorldPosition() + offset : offset;
  slot->velocity = {speed * Cos(angle), speed * Sin(angle), 0.0f};
  slot->ageSeconds = 0.0f;
  slot->bornOnFrame = Clock().FrameCount;
  slot->alive = true;
  slot->object->SetActive(true);
  ++liveCount;
  Show(*slot);
}

void ParticleEffect::Show(Particle& p) {
  // A quarter through its life t is 0.25, so an alpha going from 1 to 0 stands at 0.75.
  const float t = std::clamp(p.ageSeconds / LifetimeSeconds, 0.0f, 1.0f);
  p.renderer->Sprite = Sprite;
  p.renderer->SortingOrder = SortingOrder;
  p.renderer->Color = {Lerp(StartColor.r, EndColor.r, t), Lerp(StartColor.g, EndColor.g, t),
                       Lerp(StartColor.b, EndColor.b, t), Lerp(StartColor.a, EndColor.a, t)};
  const float scale = Lerp(StartScale, EndScale, t);
  p.object->LocalScale = {scale, scale, 1.0f};
  if (WorldSpace)
    p.object->SetWorldPosition(p.position);
  else
    p.object->LocalPosition = p.position;
}

void ParticleEffect::OnUpdate() {
  const float dt = DeltaTime();
  // Ageing comes before emission, so slots freed in this frame can be filled again in it.
  for (Particle& p : particles) {
    if (!p.alive || p.bornOnFrame == Clock().FrameCount) continue;
    p.ageSeconds += dt;
    if (p.ageSeconds >= LifetimeSeconds) {
      p.alive = false;
      p.object->SetActive(false);
      --liveCount;
      continue;
    }
    p.velocity += Vec3{Gravity.x, Gravity.y, 0.0f} * dt;
    p.position += p.velocity * dt;
    Show(p);
  }

  if (emitting) {
    // The part of this frame that falls inside the play: a play ending mid-frame emits only
    // for the time it still had.
    float emitFor = dt;
    playSeconds += dt;
    if (playSeconds >= DurationSeconds) {
      // With a duration of 1, playSeconds at 0.9 and a dt of 0.25, playSeconds becomes 1.15 and
      // emitFor 0.25 - 0.15 = 0.1.
      emitFor = dt - (playSeconds - DurationSeconds);
      owed += RatePerSecond * emitFor;
      for (; owed >= 1.0f; owed -= 1.0f) Emit();
      if (Loop) {
        // The remainder keeps playSeconds below the duration even after a frame longer than a
        // whole play; such a frame still gives one new burst.
        const float into = std::fmod(playSeconds - DurationSeconds, DurationSeconds);
        const float carried = owed;  // a particle part-due at the turn is not lost
        Play();
        // Play has just zeroed both owed and playSeconds, so they are set after it.
        owed = carried;
        playSeconds = into;
        emitFor = into;
      } else {
        emitting = false;
        emitFor = 0.0f;
      }
    }
    owed += RatePerSecond * emitFor;
    for (; owed >= 1.0f; owed -= 1.0f) Emit();
  }

  if (DestroyWhenDone && !IsAlive()) GetWorld().Destroy(Object());
}

}  // namespace platform
