/*
 * Runs one door scan for each announcement as a timed routine: raised scanner and reading picture,
 * then the beep with the OK picture, then the idle pose, and last a blank screen. PlayScan is both
 * the listener and the restart point, so at most one routine drives the animator and the screen.
 */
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
  ShowOnDisplay(nullptr);
}

void ScannerBoyBehavior::ShowOnDisplay(const platform::Sprite* sprite) {
  if (!ScanDisplay) return;
  ScanDisplay->Sprite = sprite;
  ScanDisplay->Visible = sprite != nullptr;
}

void ScannerBoyBehavior::PlayScan() {
  StopRoutine(lstCoroutine);  // a scan still showing its OK gives way to the next customer's
  lstCoroutine = StartRoutine(WaitForScan());
}

platform::Routine ScannerBoyBehavior::WaitForScan() {
  if (ScannerBoyAnimator) {
    ScannerBoyAnimator->Play("Scan");
    ScannerBoyAnimator->Speed = 1.0f;
  }
  ShowOnDisplay(ReadingSprite);
  co_await platform::WaitSeconds(kBeepAfterSeconds);
  Needed<SoundManager>().PlayScan();
  ShowOnDisplay(OkSprite);
  co_await platform::WaitSeconds(kIdleAfterBeepSeconds);
  PlayIdle();
  // The OK picture has been up for 0.75 s by now, so 1.2 - 0.75 = 0.45 s remain; kOkSeconds must
  // not drop below kIdleAfterBeepSeconds.
  co_await platform::WaitSeconds(kOkSeconds - kIdleAfterBeepSeconds);
  ShowOnDisplay(nullptr);
}

void ScannerBoyBehavior::PlayIdle() {
  if (!ScannerBoyAnimator) return;
  ScannerBoyAnimator->Play("Idle");
  ScannerBoyAnimator->Speed = 1.0f;
}

}  // namespace eatery
