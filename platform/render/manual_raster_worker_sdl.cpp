/*
 * Holds queued jobs until FinishNext runs the oldest one within the call, so the caller decides
 * when each raster is done.
 */
#include "platform/render/manual_raster_worker_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/picture/sprite.h"

namespace platform {

ManualRasterWorker::~ManualRasterWorker() {
  // Results never taken are still owned here; Take hands the others over.
  for (auto& result : done) SDL_FreeSurface(result.Surface);
}

void ManualRasterWorker::Queue(const Sprite& sprite, int width, RasterCrop crop) {
  // Dropped before the comparison, so requests differing only in an unusable crop count as
  // duplicates.
  if (!sprite.Croppable) crop = {};
  auto same = [&](const auto& item) { return IsFor(item, sprite, width, crop); };
  if (std::any_of(jobs.begin(), jobs.end(), same) || std::any_of(done.begin(), done.end(), same)) return;
  jobs.push_back(JobFor(sprite, width, crop));
  widths.push_back(width);
  crops.push_back(crop);
}

std::vector<RasterWorker::Result> ManualRasterWorker::Take() { return std::exchange(done, {}); }

bool ManualRasterWorker::FinishNext() {
  if (jobs.empty()) return false;
  done.push_back(Run(jobs.front()));
  jobs.pop_front();
  return true;
}

}  // namespace platform
