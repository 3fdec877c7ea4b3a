// Keeps its object's camera centred on a target object, inside a rectangle of the world. Put it
// beside a Camera: every frame (OnUpdate, so after the physics steps have moved the target) the
// camera's x and y become the target's, then are pulled in so the view, as wide as the screen's
// aspect makes it, shows nothing outside Bounds; along an axis where the view is wider than Bounds
// the camera centres on them. z is kept. Without a target (or once it is destroyed) the camera
// stays where it is. A CameraFit beside it sets the view's size first (camera_fit.h).
//
// Fields: "Target" (path of the followed object), "BoundsMin" and "BoundsMax" ([x, y] world
// units, the corners of the rectangle; both [0, 0], the default, means no bounds).
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/object_handle.h"

namespace platform {

class CameraFollow : public Component {
  PLATFORM_COMPONENT(CameraFollow)
 public:
  ObjectHandle Target;
  Vec2 BoundsMin;
  Vec2 BoundsMax;

  static void Describe(FieldList<CameraFollow>& f) {
    f.Field("Target", &CameraFollow::Target)
        .Field("BoundsMin", &CameraFollow::BoundsMin)
        .Field("BoundsMax", &CameraFollow::BoundsMax);
  }
  static void Check(const CameraFollow& follow, CheckContext& c) {
    if (follow.BoundsMax.x < follow.BoundsMin.x || follow.BoundsMax.y < follow.BoundsMin.y)
      c.Fail("BoundsMax", "expected a corner above and right of BoundsMin");
  }

  void OnStart() override { Follow(); }
  void OnUpdate() override { Follow(); }

  // Moves the camera now (the frame's work, for code that moves the target outside a frame).
  void Follow();
};

}  // namespace platform
