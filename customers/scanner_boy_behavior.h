// The attendant at the door: when the queue announces a customer there (OnScanTemperature), he
// raises his scanner ("Scan"), beeps 0.5 s later and goes back to "Idle" 0.75 s after that,
// inside the customer's 1.5 s stop.
#pragma once

#include "platform/render/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/routine.h"

namespace eatery {

class ScannerBoyBehavior final : public platform::Component {
  PLATFORM_COMPONENT(ScannerBoyBehavior)
 public:
  platform::Animator* ScannerBoyAnimator = nullptr;

  static void Describe(platform::FieldList<ScannerBoyBehavior>&) {}

  void OnStart() override;

  void PlayScan();
  void PlayIdle();

 private:
  platform::Routine WaitForScan();
  platform::RoutineHandle lstCoroutine;
};

}  // namespace eatery
