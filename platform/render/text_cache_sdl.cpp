/*
 * Keeps one texture per text key and stamps it with the frame it was last asked for. Get renders
 * on a miss and refreshes the stamp on a hit; EndFrame and DropAllBut both destroy entries whose
 * stamp is too old. The frame numbers passed in must come from one rising counter, since age is
 * judged by comparing them.
 */
#include "platform/render/text_cache_sdl.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/render/font_library_sdl.h"

namespace platform {

std::size_t TextKeyHash::operator()(const TextKey& key) const {
  std::size_t h = std::hash<std::string>()(key.Text);
  // Each step stirs the running hash into itself, so equal values in different fields still give
  // different results.
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(key.Bold));
  mix(static_cast<std::size_t>(key.PixelSize));
  mix(static_cast<std::size_t>(key.WrapWidth));
  mix(static_cast<std::size_t>(key.Alignment));
  mix(static_cast<std::size_t>(key.OutlinePixels));
  return h;
}

TextCache::TextCache(SDL_Renderer* renderer_, FontLibrary& fonts_) : renderer(renderer_), fonts(fonts_) {}

TextCache::~TextCache() {
  // The renderer must still exist here, as destroying it frees its textures too.
  for (auto& [key, entry] : entries)
    if (entry.image.Texture) SDL_DestroyTexture(entry.image.Texture);
}

TextImage TextCache::Get(const TextKey& key, std::int64_t frame) {
  if (key.Text.empty() || key.PixelSize <= 0) return {};
  if (auto it = entries.find(key); it != entries.end()) {
    it->second.lastUsed = frame;
    // The cache keeps ownership: the texture is valid only until its entry is dropped.
    return it->second.image;
  }
  Entry entry;
  entry.lastUsed = frame;
  if (TTF_Font* font = fonts.Get(key.Bold, key.PixelSize, key.OutlinePixels)) {
    // Alignment is a setting of the font, not an argument of the render call, so it is set before
    // each render.
    TTF_SetFontWrappedAlign(font, key.Alignment == TextAlignment::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : key.Alignment == TextAlignment::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                           : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white = {255, 255, 255, 255};
    // The font has no glyph for a tab: lay it out as a gap of four spaces.
    std::string shown;
    shown.reserve(key.Text.size());
    for (const char c : key.Text) {
      if (c == '\t') shown += "    ";
      else shown += c;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), white,
                                                          static_cast<Uint32>(key.WrapWidth > 0 ? key.WrapWidth : 0));
    if (surface) {
      entry.image.Texture = SDL_CreateTextureFromSurface(renderer, surface);
      entry.image.Width = surface->w;
      entry.image.Height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.image.Texture) {
        SDL_SetTextureBlendMode(entry.image.Texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.image.Texture, SDL_ScaleModeLinear);
      }
    }
    // TTF_GetError reads SDL's own error text, so a failed texture creation is reported here as
    // well.
    if (!entry.image.Texture) Log::Error("text \"" + key.Text + "\": " + TTF_GetError());
    ++renderCount;
  }
  // Failures are kept too, so a bad text is not retried (and logged) every frame.
  entries.emplace(key, entry);
  return entry.image;
}

// With 20 frames kept, ending frame 100 drops texts last used in frame 79 or before; one used in
// 80 stays.
void TextCache::EndFrame(std::int64_t frame) { DropUsedBefore(frame - EvictAfterFrames); }

void TextCache::DropAllBut(std::int64_t frame) { DropUsedBefore(frame); }

void TextCache::DropUsedBefore(std::int64_t frame) {
  // The texture is destroyed inside the test, just before its entry, the only holder of the owned
  // pointer, is erased.
  std::erase_if(entries, [&](auto& item) {
    const bool stale = item.second.lastUsed < frame;
    if (stale && item.second.image.Texture) SDL_DestroyTexture(item.second.image.Texture);
    return stale;
  });
}

}  // namespace platform
