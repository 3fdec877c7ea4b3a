// Rasterises large SVG pictures on a worker thread, so a big backdrop does not hold up a frame:
// the frame draws what it has (a quick small raster) and the sharp one is swapped in a few frames
// later. Only the picture's pixels are made off the main thread; textures are created by the
// caller on the main thread from the finished surfaces (Take).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace platform {

struct Sprite;

class RasterWorker {
 public:
  struct Result {
    const Sprite* SpriteKey = nullptr;
    std::uint32_t SpriteId = 0;
    int Width = 0;
    SDL_Surface* Surface = nullptr;  // owned by the taker; null when the picture failed
  };

  RasterWorker();
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  void Queue(const Sprite& sprite, int width);
  // Finished rasters since the last call (never blocks).
  std::vector<Result> Take();
  // Blocks until every queued raster is finished (tests, and a tidy shutdown of a test world).
  void WaitIdle();

 private:
  struct Job {
    const Sprite* spriteKey;
    std::uint32_t spriteId;
    std::string svgText;
    int width;
  };
  void Run();

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  bool busy = false;
  std::deque<Job> jobs;
  std::vector<Result> done;
  bool stopping = false;
  std::thread thread;
};

}  // namespace platform
