#include "platform/scene/camera_follow.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/scene/camera_fit.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {
namespace {
// The camera's centre along one axis: at `wanted`, pulled in so [centre - half, centre + half]
// stays inside [low, high], or the middle of them when the view is the wider.
float Clamped(float wanted, float half, float low, float high) {
  if (high - low <= 2.0f * half) return (low + high) * 0.5f;
  return std::clamp(wanted, low + half, high - half);
}
}  // namespace

void CameraFollow::Follow() {
  SceneObject* followed = Target.Get();
  if (!followed) return;
  const Vec3 at = followed->WorldPosition();
  Vec3 centre{at.x, at.y, Object().WorldPosition().z};
  const bool bounded = BoundsMin.x != BoundsMax.x || BoundsMin.y != BoundsMax.y;
  if (CameraFit* fit = GetSibling<CameraFit>(); fit && bounded) fit->Fit();  // clamp with this frame's view
  if (const Camera* camera = GetSibling<Camera>(); camera && bounded) {
    const float halfHeight = camera->OrthographicSize;
    const float halfWidth = halfHeight * Screen::Of(GetWorld()).Aspect();
    centre.x = Clamped(centre.x, halfWidth, BoundsMin.x, BoundsMax.x);
    centre.y = Clamped(centre.y, halfHeight, BoundsMin.y, BoundsMax.y);
  }
  Object().SetWorldPosition(centre);
}

}  // namespace platform
