/*
 * Maps between screen pixels and world units around the object's position, and registers the main
 * camera with the world's Screen. Both conversions share PixelsPerUnit, which keeps them inverse
 * in x and y.
 */
#include "platform/scene/camera.h"

#include "platform/scene/screen.h"

namespace platform {

void Camera::OnCreate() {
  Screen& screen = Screen::Of(GetWorld());
  if (!screen.MainCamera()) screen.SetMainCamera(this);
}

Camera* Camera::Main(World& world) { return Screen::Of(world).MainCamera(); }

void Camera::MakeMain() { Screen::Of(GetWorld()).SetMainCamera(this); }

float Camera::PixelsPerUnit() const {
  const int heightPixels = Screen::Of(GetWorld()).HeightPixels();
  // 1080 pixels at size 5 give 108 per unit; the fallback of 1 keeps ScreenToWorld from dividing
  // by zero.
  return OrthographicSize > 0.0f ? static_cast<float>(heightPixels) / (2.0f * OrthographicSize) : 1.0f;
}

Vec3 Camera::ScreenToWorld(Vec2 screenPixels) const {
  const Screen& screen = Screen::Of(GetWorld());
  const float ppu = PixelsPerUnit();
  const Vec3 centre = Object().WorldPosition();
  // On 1920x1080 at that scale, centred on the origin, pixel (0, 0) becomes about (-8.89, 5).
  return {centre.x + (screenPixels.x - screen.WidthPixels() * 0.5f) / ppu,
          centre.y - (screenPixels.y - screen.HeightPixels() * 0.5f) / ppu, 0.0f};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const Screen& screen = Screen::Of(GetWorld());
  const float ppu = PixelsPerUnit();
  const Vec3 centre = Object().WorldPosition();
  return {(world.x - centre.x) * ppu + screen.WidthPixels() * 0.5f,
          screen.HeightPixels() * 0.5f - (world.y - centre.y) * ppu};
}

}  // namespace platform
