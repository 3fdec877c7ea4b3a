#include "customers/scanner_boy_behavior.h"

#include "customers/queue_manager.h"
#include "screens/sound/sound_manager.h"

namespace eatery {
namespace {

constexpr float kBeepAfterSeconds = 0.5f;
constexpr float kIdleAfterBeepSeconds = 0.75f;

}  // namespace

void ScannerBoyBehavior::OnStart() {
  ScannerBoyAnimator = GetSibling<platform::Animator>();
  Listen(QueueManager::OnScanTemperature, &ScannerBoyBehavior::PlayScan);
}

void ScannerBoyBehavior::PlayScan() { lstCoroutine = StartRoutine(WaitForScan()); }

platform::Routine ScannerBoyBehavior::WaitForScan() {
  if (ScannerBoyAnimator) {
    ScannerBoyAnimator->Play("Scan");
    ScannerBoyAnimator->Speed = 1.0f;
  }
  co_await platform::WaitSeconds(kBeepAfterSeconds);
  if (SoundManager* sound = Unique<SoundManager>()) sound->PlayScan();
  co_await platform::WaitSeconds(kIdleAfterBeepSeconds);
  PlayIdle();
}

void ScannerBoyBehavior::PlayIdle() {
  if (!ScannerBoyAnimator) return;
  ScannerBoyAnimator->Play("Idle");
  ScannerBoyAnimator->Speed = 1.0f;
}

}  // namespace eatery
