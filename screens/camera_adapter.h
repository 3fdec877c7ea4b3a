// Fits the main camera to the screen once, when the component first becomes active: picks the
// orthographic size (half the visible height, world units) from the screen's aspect ratio so the
// play area fits screens from 4:3 to very wide, and logs "Screen : <aspect>". A later change of
// the screen's shape is not followed. No fields.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace eatery {

class CameraAdapter : public platform::Component {
  PLATFORM_COMPONENT(CameraAdapter)
 public:
  static void Describe(platform::FieldList<CameraAdapter>&) {}

  // At start-up, so the scene's camera exists wherever the file lists it.
  void OnStart() override;

  // The orthographic size for a screen of this aspect (width / height).
  static float OrthographicSizeFor(float aspect);
};

}  // namespace eatery
