/*
 * Recomputes the sibling camera's size from the current aspect.
 */
#include "platform/scene/camera_fit.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/scene/screen.h"

namespace platform {

void CameraFit::Fit() {
  if (Camera* camera = GetSibling<Camera>())
    camera->OrthographicSize = OrthographicSizeFor(MinVisible, Screen::Of(GetWorld()).Aspect());
}

float CameraFit::OrthographicSizeFor(Vec2 minVisible, float aspect) {
  // For 10x10, aspect 2 gives max(10, 5) / 2 = 5; aspect 0.5 gives 10.
  return std::max(minVisible.y, minVisible.x / aspect) * 0.5f;
}

}  // namespace platform
