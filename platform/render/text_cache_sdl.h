// Rendered text for one SDL_Renderer. A text is rendered white, once per key (text, bold,
// pixel size, wrap width, alignment, outline), and drawn in any colour by modulation, so an
// unchanged text is never rendered again and a colour tween costs no rendering. Entries not drawn
// for EvictAfterFrames frames are dropped (a counter that changes every frame leaves at most that
// many behind).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/ui/ui_text.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class FontLibrary;

struct TextKey {
  std::string Text;
  bool Bold = false;
  int PixelSize = 0;
  int WrapWidth = 0;  // pixels; 0 wraps only at "\n"
  TextAlignment Alignment = TextAlignment::Left;
  int OutlinePixels = 0;  // > 0: the outline glyphs alone, to draw under the plain text

  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const;
};

struct TextImage {
  SDL_Texture* Texture = nullptr;
  int Width = 0;
  int Height = 0;
};

class TextCache {
 public:
  // A third of a second: a text back within it (a breathing button's sizes about its turns) is
  // not rendered again. Kept a whole second, each breathing button's text held a texture for
  // every width of its breath (about 5 MB of them on the home screen).
  static constexpr std::int64_t EvictAfterFrames = 20;

  TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The rendered text, or an empty image (no texture) for empty text or when rendering failed.
  TextImage Get(const TextKey& key, std::int64_t frame);
  void EndFrame(std::int64_t frame);
  // Drops every text not drawn in `frame`: at the first frame of a new scene, the last scene's
  // texts would otherwise stay EvictAfterFrames more frames, while the new scene's pictures come.
  void DropAllBut(std::int64_t frame);

  int RenderCount() const { return renderCount; }
  std::size_t Size() const { return entries.size(); }

 private:
  struct Entry {
    TextImage image;
    std::int64_t lastUsed = 0;
  };
  void DropUsedBefore(std::int64_t frame);

  SDL_Renderer* renderer;
  FontLibrary& fonts;
  std::unordered_map<TextKey, Entry, TextKeyHash> entries;
  int renderCount = 0;
};

}  // namespace platform
