// Makes the sharp rasters of large SVG pictures outside the frame that asks for them, so a big
// backdrop does not hold up a frame: the texture cache draws a quick small raster meanwhile and
// swaps the sharp one in once Take hands it over. Only a picture's pixels are made by a worker;
// textures are made by the caller, on the main thread, from the surfaces.
//
// Three kinds: ThreadedRasterWorker (the desktop's window: threads of its own),
// SteppedRasterWorker (a browser page: its one thread, a few shapes at a time between frames) and
// ManualRasterWorker (tests: a job finishes when the test says, so a test decides what each frame
// sees).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture/raster_crop.h"

struct SDL_Surface;

namespace platform {

struct Sprite;

class RasterWorker {
 public:
  struct Result {
    const Sprite* SpriteKey = nullptr;
    std::uint32_t SpriteId = 0;
    int Width = 0;  // of the whole picture's raster (a part of it is narrower)
    RasterCrop Crop;
    SDL_Surface* Surface = nullptr;  // owned by the taker; null when the picture failed
  };

  virtual ~RasterWorker() = default;
  // A raster of the sprite's SVG `width` pixels wide, or of the part `crop` of that raster (for
  // a sprite that can be cropped, Sprite::Croppable). The job keeps its own copy of the picture:
  // it does not depend on the sprite staying alive. A job the same as one queued and not yet
  // handed over (the same sprite, width and part) is not queued again: pictures asked for before
  // a frame needs them are not made twice when the frame asks too.
  virtual void Queue(const Sprite& sprite, int width, RasterCrop crop = {}) = 0;
  // The rasters finished since the last call, in the order they finished (never blocks). Jobs
  // still unfinished when a worker is destroyed are dropped, their surfaces freed.
  virtual std::vector<Result> Take() = 0;
  // Some job is queued or being made (never blocks).
  virtual bool Working() const = 0;

 protected:
  struct Job {
    const Sprite* SpriteKey = nullptr;
    std::uint32_t SpriteId = 0;
    std::string SvgText;  // the picture, or the document of its part
    int Width = 0;
    RasterCrop Crop;
    int SurfaceWidth = 0;  // what is rasterised: Width, or the part's width
    int SurfaceHeight = 0;
  };
  // `crop` as Queue has made it: whole for a sprite that cannot be cropped.
  static Job JobFor(const Sprite& sprite, int width, RasterCrop crop = {});
  static bool IsFor(const Job& job, const Sprite& sprite, int width, RasterCrop crop = {});
  static bool IsFor(const Result& result, const Sprite& sprite, int width, RasterCrop crop = {});
  // Rasterises the job's picture (any thread): the result, its surface null on failure.
  static Result Run(const Job& job);
};

// An SVG document rasterised `width` pixels wide, the height following its aspect; nullptr when
// it cannot be read. Safe on any thread.
SDL_Surface* RasterizeSvg(const std::string& svgText, int width);

}  // namespace platform
