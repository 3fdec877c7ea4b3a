// What the page's window platform keeps, in the build without threads (web_window_platform.cpp)
// and the one with them (web_threads_window_platform.cpp); the rest they share is
// web_window_platform_shared.cpp.
#pragma once

#include "platform/app/asset_preloader.h"
#include "platform/app/window_platform.h"
#include "platform/render/raster_worker.h"

namespace platform {

struct WindowPlatform::State {
  RasterWorker* worker = nullptr;  // owned by the render system until Detach
  AssetPreloader preloader;

  // With no picture on its way, the other scenes' assets are read ahead for a while.
  void ReadAheadWhenIdle(bool firstPictureShown, bool pictureWaits);
};

}  // namespace platform
