/*
 * Holds what raster workers share: copying a sprite into a job, matching jobs and results to a
 * request, and rasterising. Run carries the sprite's address and id into the result without
 * following the pointer, so the sprite may be gone by then.
 */
#include "platform/render/raster_worker.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/sprite.h"

namespace platform {

SDL_Surface* RasterizeSvg(const std::string& svgText, int width) {
  // The stream reads the string's own memory, so the text must stay unchanged until it is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
  SDL_RWclose(rw);
  return surface;
}

RasterWorker::Job RasterWorker::JobFor(const Sprite& sprite, int width) {
  return {&sprite, sprite.Id, sprite.SvgText, width};
}

// The id is compared as well because a new sprite can reuse a freed one's address.
bool RasterWorker::IsFor(const Job& job, const Sprite& sprite, int width) {
  return job.SpriteKey == &sprite && job.SpriteId == sprite.Id && job.Width == width;
}

bool RasterWorker::IsFor(const Result& result, const Sprite& sprite, int width) {
  return result.SpriteKey == &sprite && result.SpriteId == sprite.Id && result.Width == width;
}

RasterWorker::Result RasterWorker::Run(const Job& job) {
  return {job.SpriteKey, job.SpriteId, job.Width, RasterizeSvg(job.SvgText, job.Width)};
}

}  // namespace platform
