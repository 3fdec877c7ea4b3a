#include "platform/scene/camera.h"

namespace platform {

void Camera::OnCreate() {
  if (!mainCamera) mainCamera = this;
}

void Camera::OnDestroy() {
  if (mainCamera == this) mainCamera = nullptr;
}

void Camera::SetScreenSize(int widthPixels, int heightPixels) {
  screenWidth = widthPixels > 0 ? widthPixels : 1;
  screenHeight = heightPixels > 0 ? heightPixels : 1;
}

float Camera::PixelsPerUnit() const {
  return OrthographicSize > 0.0f ? static_cast<float>(screenHeight) / (2.0f * OrthographicSize) : 1.0f;
}

Vec3 Camera::ScreenToWorld(Vec2 screenPixels) const {
  const float ppu = PixelsPerUnit();
  const Vec3 centre = Object().WorldPosition();
  return {centre.x + (screenPixels.x - screenWidth * 0.5f) / ppu, centre.y - (screenPixels.y - screenHeight * 0.5f) / ppu,
          0.0f};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const float ppu = PixelsPerUnit();
  const Vec3 centre = Object().WorldPosition();
  return {(world.x - centre.x) * ppu + screenWidth * 0.5f, screenHeight * 0.5f - (world.y - centre.y) * ppu};
}

}  // namespace platform
