#include "platform/render/sprite_texture_cache_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/raster_worker.h"
#include "platform/picture/sprite.h"

namespace platform {
namespace {
constexpr float kStepsPerOctave = 4.0f;

// One count for every cache, so a handle from one cache (or one that went away) never matches
// another. Atomic: each engine's caches live on the thread that draws its frames.
std::atomic<std::uint64_t> nextGeneration{1};
}  // namespace

void SpriteTextureCache::Changed() { generation = nextGeneration.fetch_add(1, std::memory_order_relaxed); }

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer_) : renderer(renderer_) {
  Changed();
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    // 0 means no limit (the software renderer).
    const int limit = std::min(info.max_texture_width > 0 ? info.max_texture_width : 4096,
                               info.max_texture_height > 0 ? info.max_texture_height : 4096);
    maxTextureSize = std::min(limit, 4096);
  }
}

SpriteTextureCache::~SpriteTextureCache() {
  worker.reset();  // its unfinished surfaces are freed with it
  for (auto& item : parked) SDL_FreeSurface(item.result.Surface);
  for (auto& [sprite, entry] : entries)
    for (auto& raster : entry.rasters) SDL_DestroyTexture(raster.texture.Texture);
}

std::size_t SpriteTextureCache::TextureCount() const {
  std::size_t count = 0;
  for (const auto& [sprite, entry] : entries) count += entry.rasters.size();
  return count;
}

std::vector<int> SpriteTextureCache::RasterWidths(const Sprite& sprite, RasterCrop crop) const {
  std::vector<int> widths;
  if (auto it = entries.find({&sprite, crop.Key()}); it != entries.end())
    for (const auto& raster : it->second.rasters) widths.push_back(raster.width);
  std::sort(widths.begin(), widths.end());
  return widths;
}

SpriteTexture SpriteTextureCache::Get(const Sprite& sprite, float drawnWidth, float drawnHeight, std::int64_t frame) {
  return Lookup(sprite, drawnWidth, drawnHeight, frame, {}, nullptr);
}

SpriteTexture SpriteTextureCache::Get(const Sprite& sprite, float drawnWidth, float drawnHeight, std::int64_t frame,
                                      RasterCrop crop) {
  return Lookup(sprite, drawnWidth, drawnHeight, frame, crop, nullptr);
}

SpriteTexture SpriteTextureCache::Lookup(const Sprite& sprite, float drawnWidth, float drawnHeight, std::int64_t frame,
                                         RasterCrop crop, SpriteTextureHandle* handle) {
  if (handle) handle->Generation = 0;
  if (sprite.ImageFormat != Sprite::Format::Svg || !sprite.Croppable) crop = {};
  Entry& entry = entries[{&sprite, crop.Key()}];
  if (entry.spriteId != sprite.Id) {
    // Another sprite at a freed one's address (a library that went away).
    for (auto& raster : entry.rasters) SDL_DestroyTexture(raster.texture.Texture);
    entry = Entry{};
    entry.spriteId = sprite.Id;
    entry.crop = crop;
    Changed();
  }
  if (entry.failed) return {};
  // Rasters are not made or dropped below once `chosen` is found, so its address holds.
  auto keep = [&](Raster& chosen) {
    chosen.lastUsed = frame;
    if (handle) {
      *handle = {&sprite, sprite.Id, 0, 0, generation, &chosen.lastUsed, chosen.texture};
      if (sprite.ImageFormat == Sprite::Format::Svg) {
        handle->RasterWidth = chosen.width;
        for (const Raster& raster : entry.rasters)
          if (raster.width < chosen.width) handle->NarrowerWidth = std::max(handle->NarrowerWidth, raster.width);
      }
    }
    return chosen.texture;
  };

  if (sprite.ImageFormat == Sprite::Format::Png) {
    if (entry.rasters.empty()) {
      const SpriteTexture texture = Make(sprite, 0, {});
      if (!texture.Texture) {
        entry.failed = true;
        return {};
      }
      entry.rasters.push_back({texture, static_cast<int>(sprite.PixelWidth), frame});
      Changed();
    }
    return keep(entry.rasters.front());
  }

  const float needed = NeededWidth(sprite, drawnWidth, drawnHeight, maxTextureSize);
  auto reusable = [&]() -> Raster* {
    Raster* best = nullptr;
    for (auto& raster : entry.rasters)
      if (Reusable(raster.width, needed) && (!best || raster.width < best->width)) best = &raster;
    return best;
  };
  Raster* best = reusable();
  // A raster the worker has finished meanwhile (one asked for before the first frame, say) is
  // used at once rather than from the next frame on.
  if (!best && worker && TakeFinished(frame)) best = reusable();
  if (!best) {
    const int width = RasterWidth(sprite, drawnWidth, drawnHeight, maxTextureSize);
    const float aspect = sprite.PixelHeight > 0.0f ? sprite.PixelWidth / sprite.PixelHeight : 1.0f;
    const float height = static_cast<float>(width) / aspect;
    if (worker && static_cast<float>(width) * height >= static_cast<float>(BackgroundRasterMinPixels)) {
      if (entry.pendingWidth != width) {
        entry.pendingWidth = width;
        if (holding) {
          heldJobs.push_back({&sprite, width, crop});
        } else {
          worker->Queue(sprite, width, crop);
        }
      }
      Raster* standIn = StandIn(entry, sprite, width, frame);
      ++standInCount;
      if (!standIn) return {};
      standIn->lastUsed = frame;
      return standIn->texture;
    }
    const SpriteTexture texture = Make(sprite, width, crop);
    if (!texture.Texture) {
      entry.failed = true;
      return {};
    }
    entry.rasters.push_back({texture, width, frame});
    Changed();
    best = &entry.rasters.back();
  }
  return keep(*best);
}

int SpriteTextureCache::RasterWidth(const Sprite& sprite, float drawnWidth, float drawnHeight, int maxTextureSize) {
  const float needed = NeededWidth(sprite, drawnWidth, drawnHeight, maxTextureSize);
  // On the ladder: PixelWidth * 2^(k/4), the first step at or above what is needed.
  const float steps = std::ceil(std::log2(needed / sprite.PixelWidth) * kStepsPerOctave - 1e-4f);
  const int width = static_cast<int>(std::ceil(sprite.PixelWidth * std::exp2(steps / kStepsPerOctave) - 1e-3f));
  return std::clamp(width, 1, maxTextureSize);
}

SpriteTextureCache::Raster* SpriteTextureCache::StandIn(Entry& entry, const Sprite& sprite, int width,
                                                        std::int64_t frame) {
  Raster* largest = nullptr;
  for (auto& raster : entry.rasters)
    if (!largest || raster.width > largest->width) largest = &raster;
  if (largest) return largest;
  // A part of a picture newly shown (a window being resized) is drawn meanwhile from a raster
  // already held of the whole picture or of a part holding this one.
  if (!entry.crop.Whole()) {
    for (auto& [key, other] : entries) {
      if (key.SpriteKey != &sprite || other.spriteId != sprite.Id || &other == &entry) continue;
      if (other.crop.Left > entry.crop.Left || other.crop.Right < entry.crop.Right) continue;
      for (auto& raster : other.rasters)
        if (!largest || raster.width > largest->width) largest = &raster;
    }
    if (largest) return largest;
  }
  const SpriteTexture quick = Make(sprite, StandInWidth(width), entry.crop);
  if (!quick.Texture) {
    entry.failed = true;
    return nullptr;
  }
  entry.rasters.push_back({quick, StandInWidth(width), frame});
  Changed();
  return &entry.rasters.back();
}

void SpriteTextureCache::SetRasterWorker(std::unique_ptr<RasterWorker> newWorker) {
  worker = std::move(newWorker);
  heldJobs.clear();
  holding = false;
  // What the old worker made for sprites not yet drawn goes with it.
  for (auto& item : parked) SDL_FreeSurface(item.result.Surface);
  parked.clear();
  // What the old worker had on its way will not come: ask again when next drawn.
  for (auto& [sprite, entry] : entries) entry.pendingWidth = 0;
}

bool SpriteTextureCache::RastersOnTheirWay() const { return worker && worker->Working(); }

SpriteTexture SpriteTextureCache::Make(const Sprite& sprite, int width, RasterCrop crop) {
  SDL_Surface* surface = nullptr;
  if (sprite.ImageFormat == Sprite::Format::Svg && !crop.Whole()) {
    const CropPixels pixels = PixelsOf(crop, sprite.PixelWidth, sprite.PixelHeight, width);
    if (const auto part = CropSvgDocument(sprite.SvgText, pixels)) surface = RasterizeSvg(*part, pixels.Width());
  } else if (sprite.ImageFormat == Sprite::Format::Svg) {
    surface = RasterizeSvg(sprite.SvgText, width);
  } else {
    surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(sprite.Pixels.data()),
                                                 static_cast<int>(sprite.PixelWidth), static_cast<int>(sprite.PixelHeight),
                                                 32, static_cast<int>(sprite.PixelWidth) * 4, SDL_PIXELFORMAT_RGBA32);
  }
  return FromSurface(sprite, width, crop, surface);
}

SpriteTexture SpriteTextureCache::FromSurface(const Sprite& sprite, int width, RasterCrop crop, SDL_Surface* surface) {
  SpriteTexture made;
  if (surface) {
    made.Texture = SDL_CreateTextureFromSurface(renderer, surface);
    made.SourceWidth = surface->w;
    made.SourceHeight = surface->h;
    if (sprite.ImageFormat == Sprite::Format::Svg) {
      // The picture covers PixelWidth * scale by PixelHeight * scale of the whole raster.
      const CropPixels pixels = PixelsOf(crop, sprite.PixelWidth, sprite.PixelHeight, width);
      const float scale = static_cast<float>(width) / sprite.PixelWidth;
      auto covered = [](float extent, int most) {
        return std::clamp(static_cast<int>(std::lround(extent - 0.01f)), 1, most);
      };
      const int fullWidth = crop.Whole() ? surface->w : pixels.FullWidth;
      const int fullHeight = crop.Whole() ? surface->h : pixels.FullHeight;
      made.FullWidth = covered(sprite.PixelWidth * scale, fullWidth);
      made.FullHeight = covered(sprite.PixelHeight * scale, fullHeight);
      made.CropX = crop.Whole() ? 0 : pixels.X0;
      made.CropY = crop.Whole() ? 0 : pixels.Y0;
      // Of the part, the columns and rows the picture covers (the whole raster's last ones may
      // be partly covered).
      made.SourceWidth = std::clamp(made.FullWidth - made.CropX, 1, surface->w);
      made.SourceHeight = std::clamp(made.FullHeight - made.CropY, 1, surface->h);
    } else {
      made.FullWidth = made.SourceWidth;
      made.FullHeight = made.SourceHeight;
    }
    made.Entire = made.SourceWidth == surface->w && made.SourceHeight == surface->h;
    SDL_FreeSurface(surface);
  }
  if (!made.Texture) {
    Log::Error(sprite.Path + ": cannot make a texture " + std::to_string(width) + " px wide (" + SDL_GetError() + ")");
    return {};
  }
  SDL_SetTextureBlendMode(made.Texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made.Texture, SDL_ScaleModeLinear);
  ++rasterCount;
  return made;
}

bool SpriteTextureCache::TakeFinished(std::int64_t frame) {
  for (const RasterWorker::Result& result : worker->Take()) parked.push_back({result, frame});
  bool taken = false;
  std::erase_if(parked, [&](const Parked& item) {
    const RasterWorker::Result& result = item.result;
    auto it = entries.find({result.SpriteKey, result.Crop.Key()});
    // Asked for before its sprite was first drawn: it waits for that (the sprite's address is
    // not used until then, as the sprite may be gone).
    if (it == entries.end()) return false;
    Entry& entry = it->second;
    const bool held = std::any_of(entry.rasters.begin(), entry.rasters.end(),
                                  [&](const Raster& raster) { return raster.width == result.Width; });
    // Stale, or made here meanwhile when a frame could not wait for it.
    if (entry.spriteId != result.SpriteId || held) {
      SDL_FreeSurface(result.Surface);
      return true;
    }
    const SpriteTexture texture = FromSurface(*result.SpriteKey, result.Width, result.Crop, result.Surface);
    // A failed one keeps its pending mark, so the stand-in stays rather than asking again.
    if (!texture.Texture) return true;
    if (entry.pendingWidth == result.Width) entry.pendingWidth = 0;
    entry.rasters.push_back({texture, result.Width, frame});
    Changed();
    taken = true;
    return true;
  });
  return taken;
}

void SpriteTextureCache::DropLargeRastersNotDrawnIn(std::int64_t frame) {
  if (!worker) return;
  const auto large = [](const SpriteTexture& texture) {
    return static_cast<long long>(texture.SourceWidth) * texture.SourceHeight >= BackgroundRasterMinPixels;
  };
  bool dropped = false;
  for (auto& [key, entry] : entries) {
    const bool drawn = std::any_of(entry.rasters.begin(), entry.rasters.end(),
                                   [&](const Raster& raster) { return raster.lastUsed == frame; });
    if (drawn) continue;
    dropped |= std::erase_if(entry.rasters, [&](const Raster& raster) {
      if (!large(raster.texture)) return false;
      SDL_DestroyTexture(raster.texture.Texture);
      return true;
    }) > 0;
  }
  std::erase_if(parked, [&](const Parked& item) {
    const bool drop = item.result.Surface && static_cast<long long>(item.result.Surface->w) * item.result.Surface->h >=
                                                 BackgroundRasterMinPixels;
    if (drop) SDL_FreeSurface(item.result.Surface);
    return drop;
  });
  if (dropped) Changed();
}

void SpriteTextureCache::HoldBackgroundRasters(bool hold) {
  holding = hold && worker;
  if (holding) return;
  // The sprites were drawn in this frame: their library outlives it.
  if (worker)
    for (const HeldJob& job : heldJobs) worker->Queue(*job.SpriteKey, job.Width, job.Crop);
  heldJobs.clear();
}

void SpriteTextureCache::EndFrame(std::int64_t frame) {
  if (worker) TakeFinished(frame);
  // Checked now and then: the walk is cheap but needless every frame.
  if (frame % 60 != 0) return;
  // A part of a picture no longer drawn goes whole (the screen that showed it has changed).
  const auto partsDropped = std::erase_if(entries, [&](const auto& item) {
    const Entry& entry = item.second;
    if (entry.crop.Whole() || entry.rasters.empty()) return false;
    std::int64_t newest = 0;
    for (const auto& raster : entry.rasters) newest = std::max(newest, raster.lastUsed);
    if (frame - newest <= EvictAfterFrames) return false;
    for (auto& raster : entry.rasters) SDL_DestroyTexture(raster.texture.Texture);
    return true;
  });
  if (partsDropped > 0) Changed();
  for (auto& [key, entry] : entries) {
    if (entry.rasters.size() < 2) continue;
    std::int64_t newest = 0;
    for (const auto& raster : entry.rasters) newest = std::max(newest, raster.lastUsed);
    const auto dropped = std::erase_if(entry.rasters, [&](const Raster& raster) {
      const bool stale = raster.lastUsed != newest && frame - raster.lastUsed > EvictAfterFrames;
      if (stale) SDL_DestroyTexture(raster.texture.Texture);
      return stale;
    });
    if (dropped > 0) Changed();
  }
  // Rasters asked for ahead whose sprite was never drawn.
  std::erase_if(parked, [&](const Parked& item) {
    const bool stale = frame - item.frame > EvictAfterFrames;
    if (stale) SDL_FreeSurface(item.result.Surface);
    return stale;
  });
}

}  // namespace platform
