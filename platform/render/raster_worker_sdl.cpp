#include "platform/render/raster_worker_sdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/sprite.h"

namespace platform {

RasterWorker::RasterWorker() : thread([this] { Run(); }) {}

RasterWorker::~RasterWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  thread.join();
  for (auto& result : done) SDL_FreeSurface(result.Surface);
}

void RasterWorker::Queue(const Sprite& sprite, int width) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // A copy of the text: the job must not depend on the sprite staying alive.
    jobs.push_back({&sprite, sprite.Id, sprite.SvgText, width});
  }
  wake.notify_one();
}

std::vector<RasterWorker::Result> RasterWorker::Take() {
  std::lock_guard<std::mutex> lock(mutex);
  return std::exchange(done, {});
}

void RasterWorker::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex);
  idle.wait(lock, [this] { return jobs.empty() && !busy; });
}

void RasterWorker::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(job.svgText.data(), static_cast<int>(job.svgText.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, job.width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    {
      std::lock_guard<std::mutex> lock(mutex);
      done.push_back({job.spriteKey, job.spriteId, job.width, surface});
      busy = false;
    }
    idle.notify_all();
  }
}

}  // namespace platform
