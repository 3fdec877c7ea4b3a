// The orthographic main camera: a component whose object's position is the centre of the view.
// OrthographicSize is half the visible height in world units; the visible width follows the
// aspect of its world's Screen. The first camera created becomes its world's main camera
// (Screen::MainCamera) unless another is made main.
// OrthographicSize must be above 0.
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class Camera : public Component {
  PLATFORM_COMPONENT(Camera)
 public:
  float OrthographicSize = 5.0f;
  Color Background = {0.1f, 0.1f, 0.12f, 1.0f};

  static void Describe(FieldList<Camera>& f) {
    f.Field("OrthographicSize", &Camera::OrthographicSize).Field("Background", &Camera::Background);
  }
  // A view of no height (or an upside-down one) shows nothing: refused at load.
  static void Check(const Camera& camera, CheckContext& context) {
    if (!(camera.OrthographicSize > 0.0f)) context.Fail("OrthographicSize", "expected half the view's height, above 0");
  }

  void OnCreate() override;

  // The world's main camera, or nullptr (see Screen::MainCamera).
  static Camera* Main(World& world);
  void MakeMain();

  float PixelsPerUnit() const;
  // Screen pixels (origin top left, y down) to world units and back, on its world's Screen.
  Vec3 ScreenToWorld(Vec2 screenPixels) const;
  Vec2 WorldToScreen(Vec3 world) const;
};

}  // namespace platform
