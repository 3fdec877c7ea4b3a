// Fits the main camera to the screen: picks the orthographic size (half the visible height, world
// units) from the screen's aspect ratio so the play area fits screens from 1:1 to very wide, and
// logs "Screen : <aspect>". The size follows the screen: whenever the screen's size in pixels
// changes it is picked again (and logged once for each new size). Each aspect row keeps its size
// where that size shows the whole play area (the tables, the door, the queue and the counter);
// where it would cut play off, the smallest size that shows it is used. On an upright screen the
// room is shown whole (small), behind the "turn your phone" card (TurnPhoneCard). No fields.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace eatery {

class CameraAdapter : public platform::Component {
  PLATFORM_COMPONENT(CameraAdapter)
 public:
  // Half the width and half the height, in world units around the origin, that every screen shows:
  // the door and the pavement before it on the left, the counter's right end, the counter's front
  // row below and the top row's order bubbles above.
  static constexpr float kPlayHalfWidth = 22.1f;
  static constexpr float kPlayHalfHeight = 11.4f;

  static void Describe(platform::FieldList<CameraAdapter>&) {}

  // At start-up, so the scene's camera exists wherever the file lists it.
  void OnStart() override;
  // Follows a change of the screen's size.
  void OnUpdate() override;

  // The orthographic size for a screen of this aspect (width / height).
  static float OrthographicSizeFor(float aspect);

 private:
  void Fit();

  int fittedWidth = 0;
  int fittedHeight = 0;
};

}  // namespace eatery
