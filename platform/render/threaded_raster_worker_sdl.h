// The window's raster worker: one thread that rasterises queued pictures in order. Destroying it
// drops the jobs not yet started and waits for the one in hand (at most one picture's time).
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
  ThreadedRasterWorker();
  ~ThreadedRasterWorker() override;
  ThreadedRasterWorker(const ThreadedRasterWorker&) = delete;
  ThreadedRasterWorker& operator=(const ThreadedRasterWorker&) = delete;

  void Queue(const Sprite& sprite, int width) override;
  std::vector<Result> Take() override;

 private:
  void Loop();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::vector<Result> done;
  bool stopping = false;
  std::thread thread;  // last: it starts once the rest exists
};

}  // namespace platform
