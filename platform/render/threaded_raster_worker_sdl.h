// The window's raster worker: threads that rasterise queued pictures, each taking the oldest job
// not yet started (so a caller queues what it wants first, first). A large picture is cut into
// layers (svg_layers.h), one for each thread, laid over each other in order as they come: the
// first frame's backdrop is then not one thread's work. Each layer is a raster of the whole
// picture's size, so at most kLayersAtOnce of one picture's rasters are made or held at once
// (a later layer waits until those below it are laid together): with three threads a backdrop
// holds two full-size rasters rather than three, in a frame that also holds the last screen's
// textures and uploads the new ones.
// Destroying it drops the jobs not yet started and waits for those in hand (at most one
// picture's time).
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/raster_layers_sdl.h"
#include "platform/render/raster_worker.h"

namespace platform {

class ThreadedRasterWorker final : public RasterWorker {
 public:
  // Pictures of at least this many pixels are made in layers when there is more than one thread.
  static constexpr long long kLayeredMinPixels = 512 * 1024;
  // A picture's layer rasters being made or waiting to be laid, at most.
  static constexpr int kLayersAtOnce = 2;

  // `threadCount` threads (at least one).
  explicit ThreadedRasterWorker(int threadCount = 1);
  ~ThreadedRasterWorker() override;
  ThreadedRasterWorker(const ThreadedRasterWorker&) = delete;
  ThreadedRasterWorker& operator=(const ThreadedRasterWorker&) = delete;

  void Queue(const Sprite& sprite, int width, RasterCrop crop = {}) override;
  std::vector<Result> Take() override;
  bool Working() const override;

 private:
  // The layers of one picture being made; shared by its layers' tasks.
  struct Layered {
    explicit Layered(int count, std::string text) : Rasters(count), WholeText(std::move(text)) {}
    std::mutex Laying;  // over Rasters: layers are laid outside the worker's lock
    RasterLayers Rasters;
    std::string WholeText;  // made whole should the layers not combine
    // Under the worker's lock: layers being made, and rasters held as of the last one put.
    int Making = 0;
    int Held = 0;
  };
  struct Task {
    Job Work;  // the picture, or one layer of it
    std::shared_ptr<Layered> Layers;
    int Layer = -1;
  };

  std::vector<Task> TasksFor(Job job) const;
  // The oldest task that may start now (a layer waits while kLayersAtOnce of its picture's
  // rasters are made or held); tasks.end() when none may. Under the lock.
  std::deque<Task>::iterator NextTask();
  void Loop();
  Result Finish(const Task& task, Result layer);

  const int threadCount;
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<Task> tasks;
  std::vector<Job> inHand;  // without the text: only what tells jobs apart
  std::vector<Result> done;
  bool stopping = false;
  std::vector<std::thread> threads;  // last: they start once the rest exists
};

}  // namespace platform
