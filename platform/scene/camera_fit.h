// Zooms its object's camera so the view shows at least MinVisible world units across and up,
// whatever the screen's shape: the camera's OrthographicSize (half the view's height) becomes the
// smallest that holds both, max(MinVisible.y / 2, MinVisible.x / (2 * aspect)). On a wide screen
// the height decides and the extra width shows more of the world; on a narrow or upright phone
// the width decides and the view grows taller. Put it beside a Camera; it fits at the start and
// every frame (OnUpdate), so a resized window is followed. A CameraFollow beside it fits first, so
// its bounds are kept with this frame's view whatever the order of the two updates.
//
// Fields: "MinVisible" ([width, height] world units, default [10, 10]; both above 0).
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class CameraFit : public Component {
  PLATFORM_COMPONENT(CameraFit)
 public:
  Vec2 MinVisible = {10.0f, 10.0f};

  static void Describe(FieldList<CameraFit>& f) { f.Field("MinVisible", &CameraFit::MinVisible); }
  static void Check(const CameraFit& fit, CheckContext& c) {
    if (!(fit.MinVisible.x > 0.0f) || !(fit.MinVisible.y > 0.0f))
      c.Fail("MinVisible", "expected a width and a height above 0");
  }

  void OnStart() override { Fit(); }
  void OnUpdate() override { Fit(); }

  // Sets the sibling camera's size for its world's screen now (nothing without a camera).
  void Fit();

  // Half the view's height that shows at least `minVisible` on a screen of this aspect (w / h).
  static float OrthographicSizeFor(Vec2 minVisible, float aspect);
};

}  // namespace platform
