// The window's raster worker: threads that rasterise queued pictures, each taking the oldest job
// not yet started (so a caller queues what it wants first, first). Destroying it drops the jobs
// not yet started and waits for those in hand (at most one picture's time).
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
  // `threadCount` threads (at least one).
  explicit ThreadedRasterWorker(int threadCount = 1);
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
  std::vector<Job> inHand;  // without the text: only what tells jobs apart
  std::vector<Result> done;
  bool stopping = false;
  std::vector<std::thread> threads;  // last: they start once the rest exists
};

}  // namespace platform
