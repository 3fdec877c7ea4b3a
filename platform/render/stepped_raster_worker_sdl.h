// The browser's raster worker: a page has one thread, so the queued pictures are made on it
// between frames, for as long as the caller gives each time (WorkFor), a large picture over
// several frames a few rows of its shapes at a time (svg_raster_steps.h). What it hands over is byte
// for byte what the other workers make of the same job.
#pragma once

#include <deque>
#include <vector>

#include "platform/render/raster_worker.h"
#include "platform/render/svg_raster_steps.h"

namespace platform {

class SteppedRasterWorker final : public RasterWorker {
 public:
  SteppedRasterWorker() = default;
  ~SteppedRasterWorker() override;
  SteppedRasterWorker(const SteppedRasterWorker&) = delete;
  SteppedRasterWorker& operator=(const SteppedRasterWorker&) = delete;

  void Queue(const Sprite& sprite, int width, RasterCrop crop = {}) override;
  std::vector<Result> Take() override;
  bool Working() const override { return !jobs.empty(); }

  // Makes the queued pictures, oldest first, until `seconds` have passed: at least a row of one,
  // however short the time; reading a picture's document is not cut.
  void WorkFor(double seconds);

 private:
  std::deque<Job> jobs;
  SvgRasterSteps* front = nullptr;  // the oldest job's raster, once begun
  std::vector<Result> done;
};

}  // namespace platform
