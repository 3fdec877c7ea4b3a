// The window's raster worker: a few threads that rasterise queued pictures, oldest first, each
// taking the next job as it frees up (so results come in the order they finish). Destroying it
// drops the jobs not yet started and waits for those in hand (at most one picture's time).
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/raster_worker.h"

namespace platform {

class ThreadedRasterWorker final : public RasterWorker {
 public:
  // `threadCount` 0: one fewer than the machine's cores, at least 1 and at most 3 (the main
  // thread keeps a core; a picture is rasterised on one thread, so more only helps many pictures).
  explicit ThreadedRasterWorker(unsigned threadCount = 0);
  ~ThreadedRasterWorker() override;
  ThreadedRasterWorker(const ThreadedRasterWorker&) = delete;
  ThreadedRasterWorker& operator=(const ThreadedRasterWorker&) = delete;

  void Queue(const Sprite& sprite, int width) override;
  std::vector<Result> Take() override;
  std::size_t ThreadCount() const { return threads.size(); }

 private:
  void Loop();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::vector<Result> done;
  bool stopping = false;
  std::vector<std::thread> threads;  // last: they start once the rest exists
};

}  // namespace platform
