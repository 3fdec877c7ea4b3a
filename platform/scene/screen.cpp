/*
 * Keeps both sizes at least 1, so Aspect cannot divide by zero, and guards the camera pointer with
 * its object's handle.
 */
#include "platform/scene/screen.h"

#include "platform/scene/camera.h"

namespace platform {

void Screen::SetSize(int width, int height) {
  widthPixels = width > 0 ? width : 1;
  heightPixels = height > 0 ? height : 1;
}

void Screen::SetMainCamera(Camera* camera) {
  mainCamera = camera;
  mainCameraObject = ObjectHandle(camera ? &camera->Object() : nullptr);
}

}  // namespace platform
