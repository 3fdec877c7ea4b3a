/*
 * OnStart logs the screen's aspect and gives the main camera the size chosen for it; with no main
 * camera it logs an error and changes nothing.
 */
#include "screens/camera_adapter.h"

#include "platform/core/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "screens/float_text.h"

namespace eatery {

void CameraAdapter::OnStart() {
  const float aspect = platform::Screen::Of(GetWorld()).Aspect();
  platform::Log::Info("Screen : " + FloatToText(aspect));
  if (platform::Camera* camera = platform::Camera::Main(GetWorld())) {
    camera->OrthographicSize = OrthographicSizeFor(aspect);
  } else {
    platform::Log::Error("CameraAdapter on \"" + Object().Path() + "\": the scene has no main camera to fit");
  }
}

// The first threshold reached wins, so they must stay in descending order. 16:9 (about 1.778)
// gives 12.5, 4:3 (about 1.333) gives 17.
float CameraAdapter::OrthographicSizeFor(float aspect) {
  // Compared as floats, against the floats nearest the decimal thresholds.
  if (aspect >= 2.3f) return 11.42f;
  if (aspect >= 2.2f) return 12.0f;
  if (aspect >= 2.15f) return 12.2f;
  if (aspect >= 1.77f) return 12.5f;
  if (aspect >= 1.3f) return 17.0f;
  return 12.0f;
}

}  // namespace eatery
