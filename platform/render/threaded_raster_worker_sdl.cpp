#include "platform/render/threaded_raster_worker_sdl.h"

#include <SDL.h>

#include <utility>

namespace platform {

ThreadedRasterWorker::ThreadedRasterWorker() : thread([this] { Loop(); }) {}

ThreadedRasterWorker::~ThreadedRasterWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  thread.join();
  for (auto& result : done) SDL_FreeSurface(result.Surface);
}

void ThreadedRasterWorker::Queue(const Sprite& sprite, int width) {
  Job job = JobFor(sprite, width);  // the copy of the text is made outside the lock
  {
    std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back(std::move(job));
  }
  wake.notify_one();
}

std::vector<RasterWorker::Result> ThreadedRasterWorker::Take() {
  std::lock_guard<std::mutex> lock(mutex);
  return std::exchange(done, {});
}

void ThreadedRasterWorker::Loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    Result result = Run(job);
    std::lock_guard<std::mutex> lock(mutex);
    done.push_back(result);
  }
}

}  // namespace platform
