#include "platform/render/threaded_raster_worker_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/picture/sprite.h"
#include "platform/render/svg_layers.h"

namespace platform {

ThreadedRasterWorker::ThreadedRasterWorker(int count) : threadCount(std::max(1, count)) {
  for (int i = 0; i < threadCount; ++i) threads.emplace_back([this] { Loop(); });
}

ThreadedRasterWorker::~ThreadedRasterWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the lock so that a thread about to wait cannot miss both the flag and the
    // notification.
    stopping = true;
  }
  wake.notify_all();
  for (auto& thread : threads) thread.join();
  // The threads are joined, so no lock is needed; these are the results nobody took.
  for (auto& result : done) SDL_FreeSurface(result.Surface);
}

std::vector<ThreadedRasterWorker::Task> ThreadedRasterWorker::TasksFor(Job job) const {
  std::vector<Task> made;
  const auto pixels = static_cast<long long>(job.SurfaceWidth) * job.SurfaceHeight;
  if (threadCount > 1 && pixels >= kLayeredMinPixels) {
    std::vector<std::string> layers = SplitSvgIntoLayers(job.SvgText, threadCount, job.SurfaceWidth);
    if (!layers.empty()) {
      auto shared = std::make_shared<Layered>(static_cast<int>(layers.size()), std::move(job.SvgText));
      for (std::size_t i = 0; i < layers.size(); ++i) {
        Job layer{job.SpriteKey, job.SpriteId, std::move(layers[i]), job.Width, job.Crop, job.SurfaceWidth,
                  job.SurfaceHeight};
        made.push_back({std::move(layer), shared, static_cast<int>(i)});
      }
      return made;
    }
  }
  made.push_back({std::move(job), nullptr, -1});
  return made;
}

void ThreadedRasterWorker::Queue(const Sprite& sprite, int width, RasterCrop crop) {
  if (!sprite.Croppable) crop = {};
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto same = [&](const auto& item) { return IsFor(item, sprite, width, crop); };
    if (std::any_of(tasks.begin(), tasks.end(), [&](const Task& task) { return same(task.Work); }) ||
        std::any_of(inHand.begin(), inHand.end(), same) || std::any_of(done.begin(), done.end(), same))
      return;
  }
  // The copy of the text and its cut into layers are made outside the lock.
  std::vector<Task> made = TasksFor(JobFor(sprite, width, crop));
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (Task& task : made) tasks.push_back(std::move(task));
  }
  if (made.size() > 1) {
    wake.notify_all();
  } else {
    wake.notify_one();
  }
}

bool ThreadedRasterWorker::Working() const {
  std::lock_guard<std::mutex> lock(mutex);
  return !tasks.empty() || !inHand.empty();
}

// Ownership of the surfaces passes to the caller, since done is left empty and the destructor no
// longer sees them.
std::vector<RasterWorker::Result> ThreadedRasterWorker::Take() {
  std::lock_guard<std::mutex> lock(mutex);
  return std::exchange(done, {});
}

RasterWorker::Result ThreadedRasterWorker::Finish(const Task& task, Result layer) {
  Result whole = layer;
  whole.Surface = task.Layers->Rasters.Combine();
  // Layers that did not combine (one failed): the picture is made whole, so it fails only if
  // it would have failed anyway.
  if (!whole.Surface) whole.Surface = RasterizeSvg(task.Layers->WholeText, task.Work.SurfaceWidth);
  return whole;
}

std::deque<ThreadedRasterWorker::Task>::iterator ThreadedRasterWorker::NextTask() {
  return std::find_if(tasks.begin(), tasks.end(), [](const Task& task) {
    return !task.Layers || task.Layers->Making + task.Layers->Held < kLayersAtOnce;
  });
}

void ThreadedRasterWorker::Loop() {
  for (;;) {
    Task task;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stopping || NextTask() != tasks.end(); });
      if (stopping) return;
      const auto next = NextTask();
      task = std::move(*next);
      tasks.erase(next);
      if (task.Layers) ++task.Layers->Making;
      inHand.push_back({task.Work.SpriteKey, task.Work.SpriteId, {}, task.Work.Width, task.Work.Crop});
    }
    Result result = Run(task.Work);
    bool endsPicture = true;
    if (task.Layers) {
      // Laid here, outside the worker's lock; the layer's in-hand entry keeps the picture from
      // being queued again until it is in `done`. The counts are set while laying is held, so
      // they follow the layers in the order they were put.
      std::lock_guard<std::mutex> laying(task.Layers->Laying);
      endsPicture = task.Layers->Rasters.Put(task.Layer, result.Surface);
      const int held = task.Layers->Rasters.Held();
      std::lock_guard<std::mutex> lock(mutex);
      --task.Layers->Making;
      task.Layers->Held = held;
    }
    // A layer laid may let the next of its picture start.
    if (task.Layers && !endsPicture) wake.notify_all();
    if (task.Layers && endsPicture) result = Finish(task, result);
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (endsPicture) done.push_back(result);
      const auto it = std::find_if(inHand.begin(), inHand.end(), [&](const Job& held) {
        return held.SpriteKey == task.Work.SpriteKey && held.SpriteId == task.Work.SpriteId &&
               held.Width == task.Work.Width && held.Crop == task.Work.Crop;
      });
      if (it != inHand.end()) inHand.erase(it);
    }
  }
}

}  // namespace platform
