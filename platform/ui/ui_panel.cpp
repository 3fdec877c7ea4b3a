#include "platform/ui/ui_panel.h"

#include "platform/scene/scene_object.h"

namespace platform {

void UIPanel::Close() {
  if (!IsOpen()) return;
  // An operation may destroy the panel (destruction waits for the end of the frame): copy the
  // list, and raise nothing for a dead panel.
  const auto bindings = OnClose;
  for (const auto& binding : bindings) binding.Invoke();
  if (Object().IsDestroyed()) return;
  Closed.Raise();
}

}  // namespace platform
