// The rasters of one picture's layers (see svg_layers.h), made apart and laid over each other in
// layer order into one picture. Rasters are straight-alpha RGBA, as the SVG rasteriser makes them.
#pragma once

#include <vector>

struct SDL_Surface;

namespace platform {

class RasterLayers {
 public:
  explicit RasterLayers(int count);
  ~RasterLayers();  // frees the rasters not combined
  RasterLayers(const RasterLayers&) = delete;
  RasterLayers& operator=(const RasterLayers&) = delete;

  int Count() const { return static_cast<int>(layers.size()); }
  // Takes layer `index`'s raster (null when it failed). True when it was the last one missing.
  bool Put(int index, SDL_Surface* surface);
  // The whole picture, owned by the caller: each layer laid over those before it, into the
  // first's surface. Null when a layer failed or the layers are not alike (size, format), or
  // when not every layer has been put.
  SDL_Surface* Combine();

 private:
  std::vector<SDL_Surface*> layers;
  int missing = 0;
};

// Lays `above` over `below` (source over, straight alpha, 8 bits a channel), in place. False, with
// `below` untouched, unless both are RGBA32 surfaces of the same size.
bool LayOver(SDL_Surface& below, const SDL_Surface& above);

}  // namespace platform
