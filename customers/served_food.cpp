/*
 * Turns a served dish into a dirty plate on EmptyPlate: the sprite is swapped, an endless pulse
 * starts, and the Rotten routine waits before it adds the cloud. The isEmptied flag is not cleared
 * again, so a plate goes through this once.
 */
#include "customers/served_food.h"

#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "platform/tween/tweens.h"

namespace eatery {
namespace {

constexpr float kPulseGrowth = 0.15f;
constexpr float kPulseSeconds = 0.5f;
constexpr platform::Vec3 kSmellPosition{0.18f, 1.0f, 0.0f};

}  // namespace

void ServedFood::OnCreate() { PlateRenderer = GetSibling<platform::SpriteRenderer>(); }

void ServedFood::OnEnable() { PlateRenderer = GetSibling<platform::SpriteRenderer>(); }

void ServedFood::EmptyPlate() {
  // The customer eats once; a second call would stack a second pulse and cloud.
  if (isEmptied) return;
  isEmptied = true;
  if (PlateRenderer) PlateRenderer->Sprite = EmptyPlateSprite;
  // The growth is added to the scale found here: a plate at 1 swings between 1 and 1.15 on each
  // axis.
  const platform::Vec3 s = Object().LocalScale;
  platform::Tweens::Of(*this)
      .ScaleTo(Object(), {s.x + kPulseGrowth, s.y + kPulseGrowth, s.z + kPulseGrowth}, kPulseSeconds)
      .SetEase(platform::Ease::OutSine)
      .SetLoops(platform::kEndlessLoops, platform::LoopType::Yoyo);
  RottenCoroutine = StartRoutine(Rotten());
}

platform::Routine ServedFood::Rotten() {
  co_await platform::WaitSeconds(kRottenAfterSeconds);
  std::string error;
  const platform::Template* cloud = platform::Templates::LoadResource(kSmellyFXResource, &error);
  // A template that fails to load costs only the cloud; the plate stays and keeps pulsing.
  if (!cloud) {
    platform::Log::Error("the smell cloud is missing: " + error);
    co_return;
  }
  platform::SceneObject& smell = platform::Instantiate(GetWorld(), *cloud, Object().WorldPosition(), 0.0f, &Object());
  smell.LocalPosition = kSmellPosition;
}

}  // namespace eatery
