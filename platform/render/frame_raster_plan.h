// The SVG rasters a frame drawing a world will ask the texture cache for, found without a
// renderer: the same walk as the render system's (sprites through the main camera, off-screen
// ones left out; the UI's images on whole pixels, fitted to their aspect), sized by the cache's
// ladder. The window asks a raster worker for them while it is still opening, so the first
// frame only uploads finished pictures. A plan that misses a picture or sizes one differently
// costs only time: the cache makes what the frame really asks for as it always does.
#pragma once

#include <vector>

#include "platform/picture/raster_crop.h"

namespace platform {

class RasterWorker;
struct Sprite;
class World;

struct PlannedRaster {
  const Sprite* Picture = nullptr;
  int Width = 0;   // pixels, of the whole picture's raster
  int Height = 0;  // pixels, rounded up
  RasterCrop Crop;  // the part of it made (a picture much larger than the screen)
};

struct FramePlanOptions {
  // The quick stand-ins the frame would draw should a sharp raster be late.
  bool StandIns = true;
  // Pictures much larger than the screen in part, as a render system drawing them so draws them
  // (RenderSystem::SetCropToScreen).
  bool CropToScreen = false;
};

// At the world's screen size (Screen::Of), as the frame will be drawn: each SVG picture and
// width (and part) once, the largest made first (the longest to make starts first).
std::vector<PlannedRaster> PlanFrameRasters(World& world, FramePlanOptions options = {});

// Queues the plan on `worker`, in its order.
void QueueFrameRasters(World& world, RasterWorker& worker, FramePlanOptions options = {});

}  // namespace platform
