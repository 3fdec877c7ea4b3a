// The page's window without threads: the page's thread makes the pictures between frames, a large
// one over several (SteppedRasterWorker).
#include "platform/app/web_window_state.h"
#include "platform/render/stepped_raster_worker_sdl.h"

namespace platform {
namespace {

// The page's thread spends about this much on pictures after each frame: half a frame at 60 Hz
// (a large picture takes several), and more while a picture waits for them: the first, which
// shows nothing until its pictures are made (the page's loading screen shows meanwhile), and a
// new scene's (the last picture stays up meanwhile, so the frames stay short).
constexpr double kRasterSecondsPerFrame = 0.008;
constexpr double kRasterSecondsBeforeFirstPicture = 0.100;
constexpr double kRasterSecondsBeforeChangedPicture = 0.025;

}  // namespace

std::unique_ptr<RasterWorker> WindowPlatform::MakeRasterWorker() {
  auto worker = std::make_unique<SteppedRasterWorker>();
  state->worker = worker.get();
  return worker;
}

void WindowPlatform::AfterFrame(bool firstPictureShown, bool pictureWaits) {
  // Only the stepped worker made here is ever kept.
  auto* worker = static_cast<SteppedRasterWorker*>(state->worker);
  if (worker && worker->Working()) {
    worker->WorkFor(!firstPictureShown ? kRasterSecondsBeforeFirstPicture
                    : pictureWaits     ? kRasterSecondsBeforeChangedPicture
                                       : kRasterSecondsPerFrame);
  } else {
    state->ReadAheadWhenIdle(firstPictureShown, pictureWaits);
  }
}

}  // namespace platform
