#include "platform/render/raster_layers_sdl.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace platform {

RasterLayers::RasterLayers(int count) : layers(static_cast<std::size_t>(count > 0 ? count : 0), nullptr), missing(count) {}

RasterLayers::~RasterLayers() {
  for (SDL_Surface* surface : layers) SDL_FreeSurface(surface);
}

bool RasterLayers::Put(int index, SDL_Surface* surface) {
  if (index < 0 || index >= Count() || layers[static_cast<std::size_t>(index)]) {
    SDL_FreeSurface(surface);
    return false;
  }
  layers[static_cast<std::size_t>(index)] = surface;
  --missing;
  return missing == 0;
}

SDL_Surface* RasterLayers::Combine() {
  if (missing != 0 || layers.empty()) return nullptr;
  for (const SDL_Surface* surface : layers) {
    if (!surface) return nullptr;
  }
  SDL_Surface* picture = layers.front();
  for (std::size_t i = 1; i < layers.size(); ++i) {
    if (!LayOver(*picture, *layers[i])) return nullptr;
  }
  for (std::size_t i = 1; i < layers.size(); ++i) SDL_FreeSurface(std::exchange(layers[i], nullptr));
  layers.front() = nullptr;
  return picture;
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
