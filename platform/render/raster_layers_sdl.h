// The rasters of one picture's layers (see svg_layers.h), made apart and laid over each other in
// layer order into one picture. Rasters are straight-alpha RGBA, as the SVG rasteriser makes them.
// Each layer is laid as soon as those below it are in, so a layer that comes in order is freed at
// once and only those that come early wait.
#pragma once

#include <vector>

struct SDL_Surface;

namespace platform {

class RasterLayers {
 public:
  explicit RasterLayers(int count);
  ~RasterLayers();  // frees the rasters not handed over
  RasterLayers(const RasterLayers&) = delete;
  RasterLayers& operator=(const RasterLayers&) = delete;

  int Count() const { return static_cast<int>(received.size()); }
  // Takes layer `index`'s raster (null when it failed) and lays it, and those after it already
  // in, over the layers below. True when it was the last one missing.
  bool Put(int index, SDL_Surface* surface);
  // Rasters held now: the layers laid so far (one surface) and those waiting for a layer below.
  int Held() const;
  // The whole picture, owned by the caller: each layer laid over those before it, into the
  // first's surface. Null when a layer failed or the layers are not alike (size, format), or
  // when not every layer has been put.
  SDL_Surface* Combine();

 private:
  void LayWaiting();
  void Fail();

  std::vector<bool> received;
  std::vector<SDL_Surface*> waiting;  // layers in, not yet laid
  SDL_Surface* picture = nullptr;     // the layers laid so far
  int laid = 0;
  int missing = 0;
  bool failed = false;
};

// Lays `above` over `below` (source over, straight alpha, 8 bits a channel), in place. False, with
// `below` untouched, unless both are RGBA32 surfaces of the same size.
bool LayOver(SDL_Surface& below, const SDL_Surface& above);

}  // namespace platform
