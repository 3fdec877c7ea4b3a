#include "screens/camera_adapter.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "screens/float_text.h"

namespace eatery {
namespace {

// The size picked by the screen's shape alone. Compared as floats, against the floats nearest
// the decimal thresholds.
float TableSizeFor(float aspect) {
  if (aspect >= 2.3f) return 11.42f;
  if (aspect >= 2.2f) return 12.0f;
  if (aspect >= 2.15f) return 12.2f;
  if (aspect >= 1.77f) return 12.5f;
  if (aspect >= 1.3f) return 17.0f;
  return 12.0f;
}

}  // namespace

void CameraAdapter::OnStart() { Fit(); }

void CameraAdapter::OnUpdate() {
  const platform::Screen& screen = platform::Screen::Of(GetWorld());
  if (screen.WidthPixels() != fittedWidth || screen.HeightPixels() != fittedHeight) Fit();
}

void CameraAdapter::Fit() {
  const platform::Screen& screen = platform::Screen::Of(GetWorld());
  fittedWidth = screen.WidthPixels();
  fittedHeight = screen.HeightPixels();
  const float aspect = screen.Aspect();
  platform::Log::Info("Screen : " + FloatToText(aspect));
  if (platform::Camera* camera = platform::Camera::Main(GetWorld())) {
    camera->OrthographicSize = OrthographicSizeFor(aspect);
  } else {
    platform::Log::Error("CameraAdapter on \"" + Object().Path() + "\": the scene has no main camera to fit");
  }
}

float CameraAdapter::OrthographicSizeFor(float aspect) {
  const float size = TableSizeFor(aspect);
  // The rows were made for phones from 4:3 to very wide; a squarer or upright screen needs the
  // width of the room, which only a larger size shows.
  if (size * aspect >= kPlayHalfWidth && size >= kPlayHalfHeight) return size;
  return std::max(kPlayHalfHeight, kPlayHalfWidth / aspect);
}

}  // namespace eatery
