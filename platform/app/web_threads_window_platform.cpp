// The page's window where it is cross-origin isolated and runs the build with threads
// (EATERY_WEB_THREADS; the page chooses it, web/eatery-page.js): pictures are made on worker
// threads, as on the desktop, large ones in layers; the rest is as without threads
// (web_window_platform_shared.cpp).
#include "platform/app/web_window_state.h"
#include "platform/render/threaded_raster_worker_sdl.h"

namespace platform {
namespace {

// Of the pool of workers made before the game starts (cmake/WebBuild.cmake).
constexpr int kRasterThreads = 3;

}  // namespace

std::unique_ptr<RasterWorker> WindowPlatform::MakeRasterWorker() {
  auto worker = std::make_unique<ThreadedRasterWorker>(kRasterThreads);
  state->worker = worker.get();
  return worker;
}

// The threads make the pictures; the page's thread reads assets ahead while they have none.
void WindowPlatform::AfterFrame(bool firstPictureShown, bool pictureWaits) {
  state->ReadAheadWhenIdle(firstPictureShown, pictureWaits);
}

}  // namespace platform
