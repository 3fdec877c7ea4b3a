/*
 * A negative timerDisplay means that no dialogue is up; DisplayDialog sets it to the full time,
 * and OnUpdate counts it down and hides the box once it passes zero.
 */
#include "sample/non_player_character.h"

#include "platform/scene/scene_object.h"

namespace sample {

void NonPlayerCharacter::OnStart() {
  ShowDialog(false);
  timerDisplay = -1.0f;
}

void NonPlayerCharacter::OnUpdate() {
  if (timerDisplay < 0.0f) return;
  timerDisplay -= DeltaTime();
  if (timerDisplay < 0.0f) ShowDialog(false);
}

void NonPlayerCharacter::DisplayDialog() {
  timerDisplay = displayTime;
  ShowDialog(true);
}

void NonPlayerCharacter::ShowDialog(bool shown) {
  if (platform::SceneObject* box = dialog.Get()) box->SetActive(shown);
}

}  // namespace sample
