/*
 * Rasterises queued SVG pictures on the calling thread. Queue appends jobs, WorkFor works on the
 * head of the deque and moves finished surfaces to `done`, and Take empties that list. While
 * `front` is set it belongs to jobs.front().
 */
#include "platform/render/stepped_raster_worker_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/picture/sprite.h"

namespace platform {

SteppedRasterWorker::~SteppedRasterWorker() {
  SvgRasterStepsFree(front);
  // Results never taken are still owned here.
  for (auto& result : done) SDL_FreeSurface(result.Surface);
}

void SteppedRasterWorker::Queue(const Sprite& sprite, int width, RasterCrop crop) {
  // Cleared before the comparison, so requests differing only in an unusable crop count as one.
  if (!sprite.Croppable) crop = {};
  auto same = [&](const auto& item) { return IsFor(item, sprite, width, crop); };
  if (std::any_of(jobs.begin(), jobs.end(), same) || std::any_of(done.begin(), done.end(), same)) return;
  jobs.push_back(JobFor(sprite, width, crop));
}

std::vector<RasterWorker::Result> SteppedRasterWorker::Take() { return std::exchange(done, {}); }

void SteppedRasterWorker::WorkFor(double seconds) {
  const Uint64 deadline =
      SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
  bool first = true;
  while (!jobs.empty() && (first || SDL_GetPerformanceCounter() < deadline)) {
    first = false;
    const Job& job = jobs.front();
    bool finished = true;
    if (!front) front = SvgRasterStepsStart(job.SvgText.data(), job.SvgText.size(), job.SurfaceWidth);
    if (front) finished = SvgRasterStepsRun(front, deadline) != 0;
    // The job and `front` both stay, so the next call resumes this raster.
    if (!finished) return;
    // A picture that cannot be read fails here, as it would anywhere.
    done.push_back({job.SpriteKey, job.SpriteId, job.Width, job.Crop, SvgRasterStepsTakeSurface(front)});
    // Nulled before the pop, or the next job would continue this one's raster.
    SvgRasterStepsFree(std::exchange(front, nullptr));
    jobs.pop_front();
  }
}

}  // namespace platform
