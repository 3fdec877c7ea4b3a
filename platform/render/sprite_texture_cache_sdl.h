// Textures of sprites for one SDL_Renderer. A PNG gets one texture at its own size. An SVG is
// rasterised at the size it is drawn, chosen from a ladder of widths a quarter-octave apart
// (about 19 %), so a window being resized or a sprite being scaled makes a new raster only when
// it crosses a step; a cached raster between 0.98x and 2x the drawn size is reused rather than
// rasterising again (shrinking never rasterises). Rasters unused for EvictAfterFrames frames are
// dropped, except the last one used of each sprite, which stays for the sprite's next showing.
// A picture drawn much larger than the screen can be asked for in part (raster_crop.h): each
// part is cached as a picture of its own, and dropped whole once unused.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/picture/raster_crop.h"
#include "platform/render/raster_worker.h"
#include "platform/picture/sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class RasterWorker;

// A raster and the part of it the picture covers: an SVG rasterised at a width whose height is
// not a whole number of pixels gets one more, partly covered, row. Drawing only the source
// rectangle (the rows and columns the picture covers at least half of) keeps that faint edge from
// being stretched into the picture's border.
//
// A raster of a part of the picture holds the covered columns and rows of the whole raster from
// CropX, CropY on; FullWidth by FullHeight is what the whole picture covers in that raster (for a
// whole raster, the source rectangle).
struct SpriteTexture {
  SDL_Texture* Texture = nullptr;
  int SourceWidth = 0;
  int SourceHeight = 0;
  int CropX = 0;
  int CropY = 0;
  int FullWidth = 0;
  int FullHeight = 0;
  // The source rectangle is the whole texture: it can be copied without one (SDL's shorter path).
  bool Entire = false;
  bool Whole() const { return CropX == 0 && CropY == 0 && SourceWidth == FullWidth && SourceHeight == FullHeight; }
};

// What a drawer keeps of the texture it was last given for one sprite, so that the next frame
// drawing the same sprite skips the cache's lookup: at any size for a bitmap (it has one
// texture), and for an SVG at any size for which the lookup would choose the same raster (a
// pulsing sprite keeps its raster from frame to frame). It stays good while the cache has made
// and dropped no raster since (any change makes every handle stale); pictures drawn from a
// stand-in are never kept. A handle given to another cache never matches.
struct SpriteTextureHandle {
  const Sprite* SpriteKey = nullptr;
  std::uint32_t SpriteId = 0;
  // SVG: the raster's width, and the widest of the sprite's narrower rasters (0: none), which
  // the lookup would prefer wherever it is large enough. 0 for a bitmap.
  int RasterWidth = 0;
  int NarrowerWidth = 0;
  std::uint64_t Generation = 0;  // 0: nothing kept
  std::int64_t* LastUsed = nullptr;
  SpriteTexture Texture;
};

class SpriteTextureCache {
 public:
  static constexpr std::int64_t EvictAfterFrames = 300;

  explicit SpriteTextureCache(SDL_Renderer* renderer);
  ~SpriteTextureCache();
  SpriteTextureCache(const SpriteTextureCache&) = delete;
  SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

  // A texture for drawing the sprite at this size in pixels, or no texture when it cannot be made
  // (logged once per sprite). `frame` is the caller's frame counter, for eviction.
  SpriteTexture Get(const Sprite& sprite, float drawnWidthPixels, float drawnHeightPixels, std::int64_t frame);
  // The same for the part `crop` of the picture (the whole picture for a sprite that cannot be
  // cropped).
  SpriteTexture Get(const Sprite& sprite, float drawnWidthPixels, float drawnHeightPixels, std::int64_t frame,
                    RasterCrop crop);
  // The same, through `handle`: its texture when it still answers this request, else a lookup
  // that refreshes it.
  SpriteTexture Get(const Sprite& sprite, float drawnWidthPixels, float drawnHeightPixels, std::int64_t frame,
                    SpriteTextureHandle& handle) {
    if (handle.Generation == generation && handle.SpriteKey == &sprite && handle.SpriteId == sprite.Id &&
        (handle.RasterWidth == 0 || Chosen(handle, NeededWidth(sprite, drawnWidthPixels, drawnHeightPixels, maxTextureSize)))) {
      *handle.LastUsed = frame;
      return handle.Texture;
    }
    return Lookup(sprite, drawnWidthPixels, drawnHeightPixels, frame, {}, &handle);
  }

  // Takes in rasters finished in the background and drops stale ones (call once per frame).
  void EndFrame(std::int64_t frame);
  // With a worker, drops the rasters of BackgroundRasterMinPixels or more of every picture not
  // drawn in `frame`, and the finished ones parked for pictures never drawn: at the first frame
  // of a new scene, the last scene's backdrops would otherwise be held while the new scene's
  // come in. Such a picture shown again is drawn from a stand-in until the worker has made it
  // anew, as when first shown. Without a worker (screenshots) nothing is dropped.
  void DropLargeRastersNotDrawnIn(std::int64_t frame);
  // While held, the background rasters a frame asks for are handed to the worker only when the
  // hold ends: the first frame of a new scene holds them until the last scene's rasters and texts
  // not drawn have gone, so the new ones are not made while the old ones are still held.
  void HoldBackgroundRasters(bool hold);

  // With a worker, SVG rasters of BackgroundRasterMinPixels or more are made by it; until one is
  // taken in (at EndFrame, or when a frame next misses it) its sprite is drawn from a quick
  // quarter-width raster (or the largest one it already has), and it is asked for once. For the
  // window, where a frame must not wait. The worker may also have been asked ahead for rasters of
  // any size (frame_raster_plan.h): each is taken in when its sprite is first drawn, instead of
  // rasterising there, or dropped after EvictAfterFrames frames if it never is.
  // Without one (the default, and nullptr) every picture is rasterised sharp at once, as
  // screenshots want. Replacing the worker drops the rasters the old one had not handed over.
  void SetRasterWorker(std::unique_ptr<RasterWorker> worker);
  static constexpr int BackgroundRasterMinPixels = 256 * 1024;

  // The width of the raster the cache makes for drawing `sprite` (an SVG) at this size, for a
  // renderer whose textures are at most `maxTextureSize` wide: what to ask a worker for ahead of
  // the frame that draws it.
  static int RasterWidth(const Sprite& sprite, float drawnWidthPixels, float drawnHeightPixels,
                         int maxTextureSize = 4096);

  // The width of the quick stand-in drawn while a raster `width` pixels wide is made.
  static int StandInWidth(int width) { return width / 4 > 1 ? width / 4 : 1; }

  // The worker has pictures queued or in hand.
  bool RastersOnTheirWay() const;

  // Rasterisations and texture uploads so far, and textures held now.
  int RasterCount() const { return rasterCount; }
  // Pictures drawn from a stand-in (or not yet drawn) while their sharp raster was on its way.
  int StandInCount() const { return standInCount; }
  std::size_t TextureCount() const;
  // The widths of the rasters held for a sprite, or for a part of it (tests).
  std::vector<int> RasterWidths(const Sprite& sprite, RasterCrop crop = {}) const;

 private:
  struct Raster {
    SpriteTexture texture;
    int width = 0;
    std::int64_t lastUsed = 0;
  };
  struct Entry {
    std::vector<Raster> rasters;
    RasterCrop crop;
    std::uint32_t spriteId = 0;
    bool failed = false;
    int pendingWidth = 0;  // a background raster on its way
  };
  // A finished raster waiting for its sprite's first drawing (given by a worker that was asked
  // for it before the cache knew the sprite), and the frame it came.
  struct Parked {
    RasterWorker::Result result;
    std::int64_t frame = 0;
  };
  // A sprite, or a part of it: what the entries are kept by.
  struct EntryKey {
    const Sprite* SpriteKey = nullptr;
    std::uint32_t Crop = 0;
    bool operator==(const EntryKey&) const = default;
  };
  struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const {
      return std::hash<const Sprite*>()(key.SpriteKey) ^ (static_cast<std::size_t>(key.Crop) * 0x9E3779B97F4A7C15ull);
    }
  };
  // The width the raster needs so that neither side is drawn larger than rasterised.
  static float NeededWidth(const Sprite& sprite, float drawnWidth, float drawnHeight, int maxTextureSize) {
    const float aspect = sprite.PixelHeight > 0.0f ? sprite.PixelWidth / sprite.PixelHeight : 1.0f;
    return std::clamp(std::max(drawnWidth, drawnHeight * aspect), 1.0f, static_cast<float>(maxTextureSize));
  }
  // Whether a raster `width` wide can be drawn where one `needed` wide is wanted.
  static bool Reusable(int width, float needed) {
    const float w = static_cast<float>(width);
    return w >= needed * kReuseBelow && w <= needed * kReuseAbove;
  }
  // Whether the lookup would choose the handle's raster at this needed width: the narrowest
  // reusable one, so not when its narrower neighbour is reusable too.
  static bool Chosen(const SpriteTextureHandle& handle, float needed) {
    return Reusable(handle.RasterWidth, needed) && (handle.NarrowerWidth == 0 || !Reusable(handle.NarrowerWidth, needed));
  }
  static constexpr float kReuseBelow = 0.98f;  // a raster a hair smaller than drawn still looks crisp
  static constexpr float kReuseAbove = 2.0f;   // beyond 2x, linear filtering starts to alias
  // Takes in what the worker has finished; true when a raster was added.
  bool TakeFinished(std::int64_t frame);
  SpriteTexture Lookup(const Sprite& sprite, float drawnWidth, float drawnHeight, std::int64_t frame, RasterCrop crop,
                       SpriteTextureHandle* handle);
  // Called whenever a raster is made or dropped: the handles given out so far no longer hold.
  void Changed();
  SpriteTexture Make(const Sprite& sprite, int width, RasterCrop crop);
  SpriteTexture FromSurface(const Sprite& sprite, int width, RasterCrop crop, SDL_Surface* surface);
  // What to draw while a background raster is made (nothing when it cannot be made).
  Raster* StandIn(Entry& entry, const Sprite& sprite, int width, std::int64_t frame);

  SDL_Renderer* renderer;
  int maxTextureSize = 4096;
  std::unordered_map<EntryKey, Entry, EntryKeyHash> entries;
  int rasterCount = 0;
  int standInCount = 0;
  std::unique_ptr<RasterWorker> worker;
  struct HeldJob {
    const Sprite* SpriteKey = nullptr;
    int Width = 0;
    RasterCrop Crop;
  };
  bool holding = false;
  std::vector<HeldJob> heldJobs;  // asked for while holding, in order
  std::vector<Parked> parked;
  std::uint64_t generation = 0;
};

}  // namespace platform
