#include "platform/render/threaded_raster_worker_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace platform {

ThreadedRasterWorker::ThreadedRasterWorker(int threadCount) {
  for (int i = 0; i < std::max(1, threadCount); ++i) threads.emplace_back([this] { Loop(); });
}

ThreadedRasterWorker::~ThreadedRasterWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (auto& thread : threads) thread.join();
  for (auto& result : done) SDL_FreeSurface(result.Surface);
}

void ThreadedRasterWorker::Queue(const Sprite& sprite, int width) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto same = [&](const auto& item) { return IsFor(item, sprite, width); };
    if (std::any_of(jobs.begin(), jobs.end(), same) || std::any_of(inHand.begin(), inHand.end(), same) ||
        std::any_of(done.begin(), done.end(), same))
      return;
  }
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
      inHand.push_back({job.SpriteKey, job.SpriteId, {}, job.Width});
    }
    Result result = Run(job);
    std::lock_guard<std::mutex> lock(mutex);
    done.push_back(result);
    const auto it = std::find_if(inHand.begin(), inHand.end(), [&](const Job& held) {
      return held.SpriteKey == job.SpriteKey && held.SpriteId == job.SpriteId && held.Width == job.Width;
    });
    if (it != inHand.end()) inHand.erase(it);
  }
}

}  // namespace platform
