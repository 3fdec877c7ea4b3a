// The attendant at the door: when the queue announces a customer there (OnScanTemperature), he
// raises his scanner ("Scan"), beeps 0.5 s later and goes back to "Idle" 0.75 s after that,
// inside the customer's 1.5 s stop. The scanner's screen (optional ScanDisplay, a sprite
// renderer on the stand) shows ReadingSprite while he scans, OkSprite from the beep for
// kOkSeconds, and nothing in between scans.
#pragma once

#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/scene/routine.h"

namespace eatery {

class SoundManager;

class ScannerBoyBehavior final : public platform::Component {
  PLATFORM_COMPONENT(ScannerBoyBehavior)
 public:
  using Needs = platform::Needs<SoundManager>;

  platform::Animator* ScannerBoyAnimator = nullptr;
  platform::ComponentRef<platform::SpriteRenderer> ScanDisplay;
  const platform::Sprite* ReadingSprite = nullptr;
  const platform::Sprite* OkSprite = nullptr;

  static constexpr float kOkSeconds = 1.2f;

  static void Describe(platform::FieldList<ScannerBoyBehavior>& f) {
    f.Field("ScanDisplay", &ScannerBoyBehavior::ScanDisplay)
        .Field("ReadingSprite", &ScannerBoyBehavior::ReadingSprite)
        .Field("OkSprite", &ScannerBoyBehavior::OkSprite);
  }

  void OnStart() override;

  void PlayScan();
  void PlayIdle();

 private:
  platform::Routine WaitForScan();
  void ShowOnDisplay(const platform::Sprite* sprite);
  platform::RoutineHandle lstCoroutine;
};

}  // namespace eatery
