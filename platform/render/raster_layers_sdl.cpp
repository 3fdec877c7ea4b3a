/*
 * Puts together layer surfaces that may come in any order. Put stores one, LayWaiting lays the
 * unbroken run of layers from `laid` upwards into `picture`, and Combine hands the result over. A
 * surface belongs to this class from the call to Put until Combine; one failure frees all that are
 * held, and those that come later are freed on arrival.
 */
#include "platform/render/raster_layers_sdl.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace platform {

RasterLayers::RasterLayers(int count)
    : received(static_cast<std::size_t>(count > 0 ? count : 0), false),
      waiting(received.size(), nullptr),
      missing(count > 0 ? count : 0) {}

RasterLayers::~RasterLayers() {
  for (SDL_Surface* surface : waiting) SDL_FreeSurface(surface);
  SDL_FreeSurface(picture);
}

bool RasterLayers::Put(int index, SDL_Surface* surface) {
  // A surface with a bad or repeated index is freed too, since the caller has given it up. False
  // here means that completion is reported only once.
  if (index < 0 || index >= Count() || received[static_cast<std::size_t>(index)]) {
    SDL_FreeSurface(surface);
    return false;
  }
  received[static_cast<std::size_t>(index)] = true;
  // A failed layer counts as received, so the caller still learns when the last one is in.
  --missing;
  if (failed) {
    SDL_FreeSurface(surface);
  } else if (!surface) {
    Fail();
  } else {
    waiting[static_cast<std::size_t>(index)] = surface;
    LayWaiting();
  }
  return missing == 0;
}

int RasterLayers::Held() const {
  int held = picture ? 1 : 0;
  for (const SDL_Surface* surface : waiting) held += surface ? 1 : 0;
  return held;
}

void RasterLayers::LayWaiting() {
  while (laid < Count() && waiting[static_cast<std::size_t>(laid)]) {
    // Taken out of `waiting` first, so that Fail cannot free it a second time.
    SDL_Surface* layer = std::exchange(waiting[static_cast<std::size_t>(laid)], nullptr);
    if (!picture) {
      picture = layer;
    } else {
      const bool laidOver = LayOver(*picture, *layer);
      SDL_FreeSurface(layer);
      if (!laidOver) {
        Fail();
        return;
      }
    }
    ++laid;
  }
}

void RasterLayers::Fail() {
  failed = true;
  for (SDL_Surface*& surface : waiting) SDL_FreeSurface(std::exchange(surface, nullptr));
  SDL_FreeSurface(std::exchange(picture, nullptr));
}

SDL_Surface* RasterLayers::Combine() {
  if (missing != 0 || failed || laid != Count() || Count() == 0) return nullptr;
  return std::exchange(picture, nullptr);
}

bool LayOver(SDL_Surface& below, const SDL_Surface& above) {
  if (below.w != above.w || below.h != above.h || !below.format || !above.format ||
      below.format->format != SDL_PIXELFORMAT_RGBA32 || above.format->format != SDL_PIXELFORMAT_RGBA32)
    return false;
  for (int y = 0; y < below.h; ++y) {
    auto* to = static_cast<std::uint8_t*>(below.pixels) + static_cast<std::ptrdiff_t>(y) * below.pitch;
    const auto* from = static_cast<const std::uint8_t*>(above.pixels) + static_cast<std::ptrdiff_t>(y) * above.pitch;
    for (int x = 0; x < below.w; ++x, to += 4, from += 4) {
      const int a = from[3];
      if (a == 255) {
        std::memcpy(to, from, 4);
        continue;
      }
      const int b = to[3];
      if (a == 0) {
        // Filtering blends a clear pixel's colour in at an edge, so the rasteriser gives clear
        // pixels their neighbours' colour: where both layers are clear, the upper one's, if set.
        if (b == 0 && (from[0] | from[1] | from[2]) != 0) std::memcpy(to, from, 3);
        continue;
      }
      // Weights in 255ths of 255ths: the upper colour counts by its alpha, the lower by what of
      // its alpha shows through.
      const int upperWeight = a * 255;
      // With a = 128 over b = 255 the weights are 32640 and 32385, together 65025: colours 200
      // over 100 give 150, and the alpha comes out as 255. As a is at least 1 here, the sum is
      // never 0.
      const int lowerWeight = b * (255 - a);
      const int weight = upperWeight + lowerWeight;
      for (int c = 0; c < 3; ++c)
        to[c] = static_cast<std::uint8_t>((from[c] * upperWeight + to[c] * lowerWeight + weight / 2) / weight);
      const int outAlpha = (weight + 127) / 255;
      to[3] = static_cast<std::uint8_t>(outAlpha);
    }
  }
  return true;
}

}  // namespace platform
