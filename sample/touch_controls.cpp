/*
 * Turns this frame's input into showing or hiding the listed objects; without an Input system
 * nothing changes.
 */
#include "sample/touch_controls.h"

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace sample {

void TouchControls::OnUpdate() {
  const platform::Input* input = GetWorld().GetSystem<platform::Input>();
  if (!input) return;
  if (input->PointerPressedThisFrame()) {
    Show(true);
    // Returning here lets a pointer press win over a key pressed in the same frame.
    return;
  }
  for (const char* key : {"Left", "Right", "Up", "Down", "A", "D", "W", "S", "C", "X"}) {
    if (input->KeyPressedThisFrame(key)) {
      Show(false);
      return;
    }
  }
}

void TouchControls::Show(bool show) {
  shown = show;
  for (platform::SceneObject* control : Controls)
    if (control) control->SetActive(show);
}

}  // namespace sample
