// A raster worker that works only when told: each queued picture waits until FinishNext
// rasterises it, on the caller's thread. Tests hand one to the renderer to decide which frame
// sees a background raster finish.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/render/raster_worker.h"

namespace platform {

class ManualRasterWorker final : public RasterWorker {
 public:
  ManualRasterWorker() = default;
  ~ManualRasterWorker() override;
  ManualRasterWorker(const ManualRasterWorker&) = delete;
  ManualRasterWorker& operator=(const ManualRasterWorker&) = delete;

  void Queue(const Sprite& sprite, int width, RasterCrop crop = {}) override;
  std::vector<Result> Take() override;
  bool Working() const override { return !jobs.empty(); }

  // Finishes the oldest queued job now; false when none is queued. The next Take hands it over.
  bool FinishNext();
  // Jobs queued and not finished.
  std::size_t QueuedCount() const { return jobs.size(); }
  // The widths queued so far, in order (finished or not; a job asked for again while it was
  // waiting is not counted twice).
  const std::vector<int>& QueuedWidths() const { return widths; }
  // The parts queued so far, in the same order.
  const std::vector<RasterCrop>& QueuedCrops() const { return crops; }

 private:
  std::deque<Job> jobs;
  std::vector<Result> done;
  std::vector<int> widths;
  std::vector<RasterCrop> crops;
};

}  // namespace platform
