/*
 * Turns a sprite and a width into a job that holds its own SVG text, and a job into a surface.
 * IsFor tells whether a job or result already answers a request.
 */
#include "platform/render/raster_worker.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/picture/sprite.h"

namespace platform {

SDL_Surface* RasterizeSvg(const std::string& svgText, int width) {
  SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
  if (!rw) return nullptr;
  // Height 0 lets SDL_image follow the picture's aspect. The call leaves the stream open, so it is
  // closed here.
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
  SDL_RWclose(rw);
  return surface;
}

RasterWorker::Job RasterWorker::JobFor(const Sprite& sprite, int width, RasterCrop crop) {
  const CropPixels pixels = PixelsOf(crop, sprite.PixelWidth, sprite.PixelHeight, width);
  Job job{&sprite, sprite.Id, {}, width, crop, pixels.Width(), pixels.Height()};
  if (crop.Whole()) {
    job.SvgText = sprite.SvgText;
    job.SurfaceWidth = width;
  } else if (auto part = CropSvgDocument(sprite.SvgText, pixels)) {
    job.SvgText = std::move(*part);
  }  // else no text: the raster fails (a croppable sprite's document always crops)
  return job;
}

bool RasterWorker::IsFor(const Job& job, const Sprite& sprite, int width, RasterCrop crop) {
  // The id is compared as well as the address, because a new sprite can be allocated where a freed
  // one was.
  return job.SpriteKey == &sprite && job.SpriteId == sprite.Id && job.Width == width && job.Crop == crop;
}

bool RasterWorker::IsFor(const Result& result, const Sprite& sprite, int width, RasterCrop crop) {
  return result.SpriteKey == &sprite && result.SpriteId == sprite.Id && result.Width == width &&
         result.Crop == crop;
}

RasterWorker::Result RasterWorker::Run(const Job& job) {
  return {job.SpriteKey, job.SpriteId, job.Width, job.Crop, RasterizeSvg(job.SvgText, job.SurfaceWidth)};
}

}  // namespace platform
