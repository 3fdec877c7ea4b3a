// A particle effect: emits small sprites that fly out, slow or fall, grow or shrink, fade and end.
// Put it on a template's root to spawn a one-off effect (a hit, a burst), or on a scene object for
// a lasting one (smoke that follows its parent).
//
// A play emits Burst particles at once, then RatePerSecond for DurationSeconds of game time; with
// Loop it starts over after each DurationSeconds (a new burst each time) until Stop. Each particle
// starts within EmitRadius of the object's world position, flies at a speed drawn in
// [SpeedMin, SpeedMax] units a second towards DirectionDegrees (0 right, 90 up) give or take half
// of SpreadDegrees, gains Gravity (units a second squared) every second, and lives
// LifetimeSeconds; its colour and scale go linearly from StartColor / StartScale to EndColor /
// EndScale over its life (the default fades white to clear). At most MaxParticles live at once:
// particles due while the effect is full are not emitted.
//
// Particles are child objects named "Particle" with a SpriteRenderer (Sprite, SortingOrder), made
// as needed and reused, so they die with the effect and go dark with it when it is switched off.
// With WorldSpace (the default) a particle stays where it was emitted when the effect moves (a
// trail); otherwise it moves with the effect. DestroyWhenDone removes the effect's object once
// it has stopped emitting and its last particle has ended.
//
// Runs in OnUpdate on game time (stops with the pause). Draws come from the effect's own random
// source, seeded once from its world's random source, so a seeded run looks the same every time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/vec.h"
#include "platform/picture/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class SpriteRenderer;

class ParticleEffect : public Component {
  PLATFORM_COMPONENT(ParticleEffect)
 public:
  const platform::Sprite* Sprite = nullptr;
  int SortingOrder = 0;
  bool PlayOnStart = true;
  float DurationSeconds = 1.0f;
  bool Loop = false;
  float RatePerSecond = 10.0f;
  int Burst = 0;
  int MaxParticles = 64;
  float LifetimeSeconds = 1.0f;
  float SpeedMin = 1.0f;
  float SpeedMax = 1.0f;
  float DirectionDegrees = 90.0f;
  float SpreadDegrees = 360.0f;
  Vec2 Gravity;
  float EmitRadius = 0.0f;
  float StartScale = 1.0f;
  float EndScale = 1.0f;
  Color StartColor = Color::White();
  Color EndColor = {1.0f, 1.0f, 1.0f, 0.0f};
  bool WorldSpace = true;
  bool DestroyWhenDone = false;

  static void Describe(FieldList<ParticleEffect>& f) {
    f.Field("Sprite", &ParticleEffect::Sprite)
        .Field("SortingOrder", &ParticleEffect::SortingOrder)
        .Field("PlayOnStart", &ParticleEffect::PlayOnStart)
        .Field("DurationSeconds", &ParticleEffect::DurationSeconds)
        .Field("Loop", &ParticleEffect::Loop)
        .Field("RatePerSecond", &ParticleEffect::RatePerSecond)
        .Field("Burst", &ParticleEffect::Burst)
        .Field("MaxParticles", &ParticleEffect::MaxParticles)
        .Field("LifetimeSeconds", &ParticleEffect::LifetimeSeconds)
        .Field("SpeedMin", &ParticleEffect::SpeedMin)
        .Field("SpeedMax", &ParticleEffect::SpeedMax)
        .Field("DirectionDegrees", &ParticleEffect::DirectionDegrees)
        .Field("SpreadDegrees", &ParticleEffect::SpreadDegrees)
        .Field("Gravity", &ParticleEffect::Gravity)
        .Field("EmitRadius", &ParticleEffect::EmitRadius)
        .Field("StartScale", &ParticleEffect::StartScale)
        .Field("EndScale", &ParticleEffect::EndScale)
        .Field("StartColor", &ParticleEffect::StartColor)
        .Field("EndColor", &ParticleEffect::EndColor)
        .Field("WorldSpace", &ParticleEffect::WorldSpace)
        .Field("DestroyWhenDone", &ParticleEffect::DestroyWhenDone)
        .Operation("Play", &ParticleEffect::Play)
        .Operation("Stop", &ParticleEffect::Stop)
        .Operation("Clear", &ParticleEffect::Clear);
  }
  // Refused at load: no picture, a lifetime or duration not above 0, a negative rate, burst,
  // radius or speed range, a maximum below 1.
  static void Check(const ParticleEffect& e, CheckContext& c);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Starts a play from its beginning (a burst now, then the rate); a play already running
  // restarts, its live particles carry on.
  void Play();
  // Emits no more; live particles finish their lives.
  void Stop();
  // Ends every live particle now (emission goes on if playing).
  void Clear();

  bool IsEmitting() const { return emitting; }
  // Emitting or with a particle still alive.
  bool IsAlive() const { return emitting || liveCount > 0; }
  int ParticleCount() const { return liveCount; }

 private:
  struct Particle {
    SceneObject* object = nullptr;  // a child of this effect's object
    SpriteRenderer* renderer = nullptr;
    Vec3 position;  // world units (WorldSpace) or local to the effect
    Vec3 velocity;
    float ageSeconds = 0.0f;
    std::int64_t bornOnFrame = -1;  // not aged in the frame it is emitted
    bool alive = false;
  };
  void Emit();
  void Show(Particle& p);

  Random random;
  std::vector<Particle> particles;
  int liveCount = 0;
  bool emitting = false;
  float playSeconds = 0.0f;
  float owed = 0.0f;  // particles due by the rate, not yet emitted
};

}  // namespace platform
