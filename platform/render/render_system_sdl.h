// Draws a World through an SDL_Renderer: the window's accelerated renderer, or a software
// renderer over an SDL_Surface (SDL_CreateSoftwareRenderer, no video driver needed) for headless
// runs and screenshots. The renderer is not owned and must outlive this object; so must the
// world's sprites' library.
//
// Draw(world), once per frame after World::Step and before SDL_RenderPresent:
//   1. the world's Screen size becomes the renderer's output size (so input and layout agree
//      with what is drawn);
//   2. clear to the main camera's Background (black without a camera);
//   3. the world's drawn SpriteRenderers through its main camera, by SortingOrder then creation;
//   4. the UI of every canvas (UILayout order): UIImage, then UIText, of each object in turn.
// SaveScreenshot writes a PNG of the renderer's current contents: call it after Draw and before
// SDL_RenderPresent (after present, an accelerated renderer's back buffer is undefined). A PNG it
// could not write in full is removed.
//
// The walk of the world records the frame's drawing calls in one list, then runs them. A frame
// whose list is the last one's, call for call, cannot look different: Draw(world, false) then
// draws nothing and returns false, so the window need not present it. Nor does it draw a list
// whose pictures all moved by less than a quarter pixel from the one shown (a slow idle
// animation is drawn only when it has moved visibly, not at every frame).
//
// With partial redraw on (the window), what is shown is kept in a texture of the output's size:
// a frame that changes a small part of the screen (a button breathing) draws only the changed
// calls' rectangles again, every call under a clip, and copies the texture to the output, whose
// own contents are undefined after each present. A frame that changes most of the screen is
// drawn straight to the output.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/render/sprite_texture_cache_sdl.h"
#include "platform/render/text_cache_sdl.h"
#include "platform/ui/ui_layout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Camera;
class FontLibrary;
class SpriteRenderer;
class UIImage;
class UIText;
class World;

class RenderSystem {
 public:
  explicit RenderSystem(SDL_Renderer* renderer);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Draws the world; with `evenIfUnchanged` false, only when it differs from the last drawing.
  // true when it drew.
  bool Draw(World& world, bool evenIfUnchanged = true);
  // Large pictures rasterised by `worker`, drawn from a quick small raster meanwhile (the window:
  // no frame waits; see SpriteTextureCache::SetRasterWorker). None by default, so screenshots
  // show every picture sharp.
  void SetRasterWorker(std::unique_ptr<RasterWorker> worker);
  // The raster worker has pictures queued or in hand.
  bool RastersOnTheirWay() const;
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;
  // Off by default (headless runs draw every frame in full). Turned on only where the renderer
  // can draw into textures; a Draw asked to draw even if unchanged draws everything again.
  void SetPartialRedraw(bool on);

  struct FrameStats {
    int SpritesDrawn = 0;
    int UIElementsDrawn = 0;
    // Pictures drawn blurred (or left out) while their sharp raster is made: 0 is a finished picture.
    int StandInsDrawn = 0;
    // Pixels drawn again in the kept picture (partial redraw), or the output's area.
    long long PixelsRedrawn = 0;
  };
  const FrameStats& LastFrame() const { return stats; }
  const SpriteTextureCache& SpriteTextures() const { return *spriteTextures; }
  const TextCache& Texts() const { return *texts; }
  SDL_Renderer* Renderer() const { return renderer; }
  // A UI picture drawn much larger than the screen is then rasterised and drawn only in the part
  // the screen shows (raster_crop.h). Off by default: on the software renderer the part is drawn
  // on other whole pixels than the whole picture, so a scaled picture's edges can move a pixel.
  void SetCropToScreen(bool on) { cropToScreen = on; }

 private:
  // One call to the renderer, kept in a list that is compared with the last frame's.
  struct DrawCall {
    enum class Kind : std::uint8_t { Clear, Copy, CopyRotated, Fill, Clip, Unclip };
    Kind CallKind = Kind::Copy;
    std::uint8_t Flip = 0;
    std::uint8_t R = 255, G = 255, B = 255, A = 255;
    SDL_Texture* Texture = nullptr;
    SDL_Rect Source{};  // Copy: the part of the texture (w 0: all of it); Clip: the clip
    SDL_FRect Destination{};
    SDL_FPoint Centre{};
    double Angle = 0.0;
    bool operator==(const DrawCall& other) const;
    // The same call but for edges, centre and turn moved by less than can be seen.
    bool LooksLike(const DrawCall& other) const;
  };
  bool LooksLikeShown() const;
  void Run(const DrawCall& call);
  // The screen rectangle a call can touch (a turned picture's bounding box).
  static SDL_FRect Bounds(const DrawCall& call);
  // Draws `calls` into the kept picture, all of it or the parts that differ from `lastCalls`.
  void RunPartially(int width, int height, bool whole);
  void RunClipped(const SDL_Rect& area);
  bool PrepareKeptPicture(int width, int height);
  // Every texture is left untinted between frames and between pictures of different textures,
  // so an untinted picture (most of them) needs no tint calls, nor does a run of pictures of one
  // texture in one tint: only the texture tinted last can differ from white.
  void Tint(SDL_Texture* texture, const DrawCall& call);
  void Untint();
  struct TintedTexture {
    SDL_Texture* Texture = nullptr;
    std::uint8_t R = 255, G = 255, B = 255, A = 255;
  };
  static DrawCall Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& destination, Color color);
  void AddCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& destination, Color color);

  void DrawSprites(World& world, const Camera& camera, int width, int height);
  // Fills `call` (a default DrawCall) with the sprite's copy; false when nothing is to be drawn.
  bool DrawSprite(SpriteRenderer& sprite, float pixelsPerUnit, float centreX, float centreY, Vec3 cameraPosition,
                  int width, int height, DrawCall& call);
  void DrawUI(World& world, int width, int height);
  void DrawImage(const UIImage& image, const UIElement& element, int width, int height);
  void DrawText(const UIText& text, const UIElement& element, int width, int height);

  SDL_Renderer* renderer;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<SpriteTextureCache> spriteTextures;
  std::unique_ptr<TextCache> texts;
  std::vector<UIElement> uiElements;
  std::vector<DrawCall> calls;
  std::vector<DrawCall> lastCalls;  // what the renderer's picture shows
  std::int64_t frame = 0;
  std::uint64_t sceneLoadsDrawn = 0;  // the world's scene loads as of the last frame drawn
  bool partialRedraw = false;
  bool cropToScreen = false;
  SDL_Texture* keptPicture = nullptr;  // the kept picture (partial redraw)
  // One white pixel, tinted to draw a fill as a picture is drawn: on a GPU renderer a fill
  // would otherwise take a pipeline of its own (a software OpenGL driver compiles one for the
  // first frame). None on the software renderer, which fills cheaper than it stretches.
  SDL_Texture* whiteTexel = nullptr;
  int keptWidth = 0;
  int keptHeight = 0;
  bool keptStale = true;  // the kept picture is not what is shown: draw it whole
  TintedTexture tinted;
  FrameStats stats;
};

}  // namespace platform
