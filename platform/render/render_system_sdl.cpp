/*
 * Draws a world by recording the frame as a list of draw calls and then running that list, so a
 * frame that looks like the one shown need not be drawn again. Draw fills `calls` with a clear,
 * the sprites and then the UI, compares it with `lastCalls`, and runs it whole or, with partial
 * redraw on, only where it changed. Run and RunClipped turn the records into SDL calls, while Tint
 * and Untint track the colour left on a texture. `lastCalls` must describe what is on screen, so
 * it is replaced only after drawing.
 */
#include "platform/render/render_system_sdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/render/dirty_region.h"
#include "platform/render/font_library_sdl.h"
#include "platform/picture/raster_crop.h"
#include "platform/render/raster_worker.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_renderer_registry.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Clamps to 0 and 255 and rounds to the nearest step: 0.5 gives 128.
Uint8 Channel(float c) { return c >= 1.0f ? 255 : static_cast<Uint8>(std::lround(std::max(c, 0.0f) * 255.0f)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The button tint on the same object, white without a button.
Color ButtonTint(const SceneObject& object) {
  const UIButton* button = object.GetComponent<UIButton>();
  return button && button->IsActive() ? button->Tint() : Color::White();
}

// A picture's edges moved by less than this many pixels cannot be told from where they are shown.
constexpr float kUnseenMovePixels = 0.25f;

bool Near(float a, float b) { return std::fabs(a - b) < kUnseenMovePixels; }

// Compares the edges, not position and size: if x and the width both grow by 0.2, the right edge
// has moved by 0.4 and the change counts as visible.
bool NearRect(const SDL_FRect& a, const SDL_FRect& b) {
  return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.x + a.w, b.x + b.w) && Near(a.y + a.h, b.y + b.h);
}

}  // namespace

RenderSystem::RenderSystem(SDL_Renderer* renderer_)
    : renderer(renderer_),
      fonts(std::make_unique<FontLibrary>()),
      spriteTextures(std::make_unique<SpriteTextureCache>(renderer_)),
      texts(std::make_unique<TextCache>(renderer_, *fonts)) {
  SDL_RendererInfo info{};
  // A software renderer gets no white texel; Run then fills rectangles through SDL's own fill
  // call.
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
    whiteTexel = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 white = 0xFFFFFFFFu;
    if (whiteTexel && SDL_UpdateTexture(whiteTexel, nullptr, &white, 4) == 0) {
      // As the pictures are drawn, so that fills and pictures share the pipeline.
      SDL_SetTextureBlendMode(whiteTexel, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(whiteTexel, SDL_ScaleModeLinear);
    } else if (whiteTexel) {
      // A texel without its white pixel would draw fills in the wrong colour, so it is dropped and
      // Run falls back to plain fills.
      SDL_DestroyTexture(whiteTexel);
      whiteTexel = nullptr;
    }
  }
}

void RenderSystem::SetRasterWorker(std::unique_ptr<RasterWorker> worker) {
  spriteTextures->SetRasterWorker(std::move(worker));
}

bool RenderSystem::RastersOnTheirWay() const { return spriteTextures->RastersOnTheirWay(); }

RenderSystem::~RenderSystem() {
  // The renderer must still exist here, since destroying an SDL renderer frees its textures as
  // well.
  if (keptPicture) SDL_DestroyTexture(keptPicture);
  if (whiteTexel) SDL_DestroyTexture(whiteTexel);
  // Textures before the fonts and SDL_ttf go.
  texts.reset();
  spriteTextures.reset();
  fonts.reset();
}

// Exact comparison, used to find an unchanged frame and, in RunPartially, the calls that changed.
// Textures are compared by address, so new pixels written into the same texture do not count as a
// change.
bool RenderSystem::DrawCall::operator==(const DrawCall& o) const {
  return CallKind == o.CallKind && Flip == o.Flip && R == o.R && G == o.G && B == o.B && A == o.A &&
         Texture == o.Texture && Source.x == o.Source.x && Source.y == o.Source.y && Source.w == o.Source.w &&
         Source.h == o.Source.h && Destination.x == o.Destination.x && Destination.y == o.Destination.y &&
         Destination.w == o.Destination.w && Destination.h == o.Destination.h && Centre.x == o.Centre.x &&
         Centre.y == o.Centre.y && Angle == o.Angle;
}

bool RenderSystem::DrawCall::LooksLike(const DrawCall& o) const {
  if (CallKind != o.CallKind || Flip != o.Flip || R != o.R || G != o.G || B != o.B || A != o.A || Texture != o.Texture ||
      Source.x != o.Source.x || Source.y != o.Source.y || Source.w != o.Source.w || Source.h != o.Source.h)
    return false;
  if (!NearRect(Destination, o.Destination)) return false;
  if (CallKind != Kind::CopyRotated) return true;
  // A turn moves the corners by the angle (radians) times the half diagonal.
  const float halfDiagonal = 0.5f * std::hypot(Destination.w, Destination.h);
  // For a 100 by 100 picture the half diagonal is 70.7 pixels: a turn of 0.1 degrees moves a
  // corner by about 0.12 pixels and goes unseen, one of 0.3 degrees by about 0.37 and is drawn.
  const double turned = std::fabs(Angle - o.Angle) * 3.14159265358979 / 180.0;
  return Near(Centre.x, o.Centre.x) && Near(Centre.y, o.Centre.y) && turned * halfDiagonal < kUnseenMovePixels;
}

bool RenderSystem::LooksLikeShown() const {
  if (calls.size() != lastCalls.size()) return false;
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (!calls[i].LooksLike(lastCalls[i])) return false;
  return true;
}

bool RenderSystem::Draw(World& world, bool evenIfUnchanged) {
  ++frame;
  stats = {};
  const int standInsBefore = spriteTextures->StandInCount();
  int width = 0;
  int height = 0;
  // Leaves before sceneLoadsDrawn is updated, so a scene loaded while the output has no size is
  // still treated as new by the first frame that can be drawn.
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
  Screen& screen = Screen::Of(world);
  if (width != screen.WidthPixels() || height != screen.HeightPixels()) screen.SetSize(width, height);

  const bool newScene = world.SceneLoadCount() != sceneLoadsDrawn;
  sceneLoadsDrawn = world.SceneLoadCount();
  // Released again further down, once the old scene's large rasters are gone. A return added
  // between the two would leave the background rasters on hold.
  if (newScene) spriteTextures->HoldBackgroundRasters(true);

  const Camera* camera = screen.MainCamera();
  const Color background = camera ? camera->Background : Color{0.0f, 0.0f, 0.0f, 1.0f};
  calls.clear();
  DrawCall clear;
  clear.CallKind = DrawCall::Kind::Clear;
  clear.R = Channel(background.r);
  clear.G = Channel(background.g);
  clear.B = Channel(background.b);
  // Running a clear does not use this rectangle. It is recorded so that a change of output size
  // makes the lists differ and the frame is redrawn.
  clear.Destination = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  calls.push_back(clear);

  if (camera) DrawSprites(world, *camera, width, height);
  DrawUI(world, width, height);

  stats.StandInsDrawn = spriteTextures->StandInCount() - standInsBefore;
  spriteTextures->EndFrame(frame);
  if (newScene) {
    // The last scene's pictures and texts not drawn go before the new scene's large pictures
    // are made (the window's peak of memory is otherwise both scenes' pictures at once).
    spriteTextures->DropLargeRastersNotDrawnIn(frame);
    texts->DropAllBut(frame);
    spriteTextures->HoldBackgroundRasters(false);
  } else {
    texts->EndFrame(frame);
  }

  const bool unchanged = calls == lastCalls;
  // What is shown stays what it is compared with, so changes too small to see add up until seen.
  if (!evenIfUnchanged && (unchanged || LooksLikeShown())) return false;
  if (partialRedraw) {
    RunPartially(width, height, evenIfUnchanged);
  } else {
    for (const DrawCall& call : calls) Run(call);
    Untint();
    stats.PixelsRedrawn = static_cast<long long>(width) * height;
  }
  // Swapping keeps the storage of both lists for reuse; the next Draw clears the older one before
  // it records. A picture drifting 0.1 pixels a frame is skipped at 0.1 and 0.2 and drawn at 0.3,
  // because `lastCalls` stays put until then.
  if (!unchanged) std::swap(calls, lastCalls);
  return true;
}

void RenderSystem::SetPartialRedraw(bool on) {
  // Stays off when the renderer cannot draw into a texture. Switching off frees the kept picture,
  // so switching on again starts from a new one, which PrepareKeptPicture marks stale.
  partialRedraw = on && SDL_RenderTargetSupported(renderer) == SDL_TRUE;
  if (!partialRedraw && keptPicture) {
    SDL_DestroyTexture(keptPicture);
    keptPicture = nullptr;
  }
}

bool RenderSystem::PrepareKeptPicture(int width, int height) {
  if (keptPicture && keptWidth == width && keptHeight == height) return true;
  if (keptPicture) SDL_DestroyTexture(keptPicture);
  keptPicture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!keptPicture) {
    Log::Info(std::string("drawing every frame in full: cannot keep the picture in a texture (") +
                 SDL_GetError() + ")");
    // Switched off so that the creation is not tried, and its failure logged, on each later frame.
    // The caller then draws this frame straight to the output.
    partialRedraw = false;
    return false;
  }
  // Copied over the whole output: nothing under it to blend with.
  SDL_SetTextureBlendMode(keptPicture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(keptPicture, SDL_ScaleModeNearest);
  keptWidth = width;
  keptHeight = height;
  keptStale = true;  // a new texture holds nothing yet
  return true;
}

SDL_FRect RenderSystem::Bounds(const DrawCall& call) {
  const SDL_FRect& d = call.Destination;
  // Only a turned copy can reach outside its destination: a 100 by 100 picture turned 45 degrees
  // about its centre needs a box about 141 pixels wide and high.
  if (call.CallKind != DrawCall::Kind::CopyRotated || call.Angle == 0.0) return d;
  // SDL turns the rectangle clockwise on screen about Centre, measured from its top left.
  const double radians = call.Angle * 3.14159265358979 / 180.0;
  const float c = static_cast<float>(std::cos(radians));
  const float s = static_cast<float>(std::sin(radians));
  const float px = d.x + call.Centre.x;
  const float py = d.y + call.Centre.y;
  // The box starts at the pivot, which the turn leaves in place. With a pivot outside the
  // rectangle it is larger than needed but still holds all four corners.
  float left = px, right = px, top = py, bottom = py;
  const float xs[2] = {d.x - px, d.x + d.w - px};
  const float ys[2] = {d.y - py, d.y + d.h - py};
  for (float x : xs)
    for (float y : ys) {
      // With y growing downwards a positive angle turns clockwise, as SDL does: at 90 degrees a
      // point to the right of the pivot ends up below it.
      const float rx = px + x * c - y * s;
      const float ry = py + x * s + y * c;
      left = std::min(left, rx);
      right = std::max(right, rx);
      top = std::min(top, ry);
      bottom = std::max(bottom, ry);
    }
  return {left, top, right - left, bottom - top};
}

void RenderSystem::RunPartially(int width, int height, bool whole) {
  DirtyRegion region(width, height);
  // Calls are matched by their place in the list, so lists of different length cannot be compared
  // and the frame counts as changed throughout. This also ends the loop below before it could read
  // past the end of `lastCalls`.
  if (whole || calls.size() != lastCalls.size()) region.AddWhole();
  for (std::size_t i = 0; i < calls.size() && !region.IsWhole(); ++i) {
    const DrawCall& now = calls[i];
    const DrawCall& shown = lastCalls[i];
    if (now == shown) continue;
    // A changed clear or clip changes what every call after it looks like.
    auto frames = [](DrawCall::Kind kind) {
      return kind == DrawCall::Kind::Clear || kind == DrawCall::Kind::Clip || kind == DrawCall::Kind::Unclip;
    };
    if (frames(now.CallKind) || frames(shown.CallKind)) {
      region.AddWhole();
      break;
    }
    // Both places are needed: the new one to show the picture, the old one to bring back what it
    // covered.
    region.Add(Bounds(now));
    region.Add(Bounds(shown));
  }

  // The kept picture is made when first drawn into, not for the first frame (drawn whole), so its
  // making is not on the way to the first picture.
  if (region.IsWhole() || !PrepareKeptPicture(width, height)) {
    // Everything changed (a screen full of movement): straight to the output, sparing the copy.
    // The kept picture is brought up to date by the next frame that changes less.
    for (const DrawCall& call : calls) Run(call);
    Untint();
    keptStale = true;
    stats.PixelsRedrawn = static_cast<long long>(width) * height;
    return;
  }
  SDL_SetRenderTarget(renderer, keptPicture);
  // A stale texture does not hold the last frame, so patching the changed areas would leave old or
  // empty pixels around them. It is filled once in full, and later frames can then patch it.
  if (keptStale) {
    for (const DrawCall& call : calls) Run(call);
    Untint();
    keptStale = false;
    stats.PixelsRedrawn = static_cast<long long>(width) * height;
  } else {
    for (const SDL_Rect& area : region.Rects()) {
      RunClipped(area);
      stats.PixelsRedrawn += static_cast<long long>(area.w) * area.h;
    }
  }
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  // The whole picture is copied, not just the changed areas, because SDL does not promise that the
  // output keeps its content after a present. The clip left by RunClipped is lifted first, or the
  // copy could be cut.
  SDL_RenderCopy(renderer, keptPicture, nullptr, nullptr);
}

// Replays the whole list inside one area, in the recorded order, so that whatever lies under and
// over a changed picture is put back too. Recorded clips are cut down to the area, so nothing
// outside it is touched.
void RenderSystem::RunClipped(const SDL_Rect& area) {
  SDL_RenderSetClipRect(renderer, &area);
  SDL_Rect clip = area;
  bool hidden = false;  // inside a clip that misses the area
  const SDL_FRect areaF = {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                           static_cast<float>(area.h)};
  for (const DrawCall& call : calls) {
    switch (call.CallKind) {
      case DrawCall::Kind::Clear:
        // SDL's clear ignores the clip: fill the area instead.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, call.R, call.G, call.B, 255);
        SDL_RenderFillRect(renderer, &area);
        continue;
      case DrawCall::Kind::Clip:
        // A recorded clip replaces the one before it rather than nesting in it, just as in Run, so
        // it is cut with the area and not with the earlier clip. When the two do not meet, drawing
        // is skipped until the next clip or unclip.
        hidden = SDL_IntersectRect(&call.Source, &area, &clip) == SDL_FALSE;
        if (!hidden) SDL_RenderSetClipRect(renderer, &clip);
        continue;
      case DrawCall::Kind::Unclip:
        hidden = false;
        clip = area;
        SDL_RenderSetClipRect(renderer, &area);
        continue;
      case DrawCall::Kind::Fill:
      case DrawCall::Kind::Copy:
      case DrawCall::Kind::CopyRotated: break;
    }
    if (hidden) continue;
    const SDL_FRect bounds = Bounds(call);
    // The clip would cut these calls away in any case; testing the bounds first spares SDL the
    // work.
    if (SDL_HasIntersectionF(&bounds, &areaF) == SDL_FALSE) continue;
    Run(call);
  }
  Untint();
}

RenderSystem::DrawCall RenderSystem::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& destination,
                                          Color color) {
  DrawCall call;
  call.Texture = texture;
  if (source) call.Source = *source;
  call.Destination = destination;
  // Most pictures are drawn untinted: the record's white stands.
  if (color.r != 1.0f || color.g != 1.0f || color.b != 1.0f || color.a != 1.0f) {
    call.R = Channel(color.r);
    call.G = Channel(color.g);
    call.B = Channel(color.b);
    call.A = Channel(color.a);
  }
  return call;
}

void RenderSystem::AddCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& destination, Color color) {
  calls.push_back(Copy(texture, source, destination, color));
}

// SDL keeps the tint on the texture itself. At most one texture carries a tint here, recorded in
// `tinted`, and it is made white again before another is tinted. Only values that differ are
// passed on, so a run of calls with one texture and colour sets it once.
void RenderSystem::Tint(SDL_Texture* texture, const DrawCall& call) {
  if (texture != tinted.Texture) {
    Untint();
    // The bitwise and of the four values is 255 only when each of them is 255, that is, when the
    // call is untinted.
    if ((call.R & call.G & call.B & call.A) == 255) return;
    tinted.Texture = texture;
  }
  if (call.R != tinted.R || call.G != tinted.G || call.B != tinted.B) {
    SDL_SetTextureColorMod(texture, call.R, call.G, call.B);
    tinted.R = call.R;
    tinted.G = call.G;
    tinted.B = call.B;
  }
  if (call.A != tinted.A) {
    SDL_SetTextureAlphaMod(texture, call.A);
    tinted.A = call.A;
  }
}

// Ends each pass over the list. Run sets nothing for an untinted call on a texture other than the
// tinted one, so a tint left behind without a record would colour later drawings.
void RenderSystem::Untint() {
  if (!tinted.Texture) return;
  if ((tinted.R & tinted.G & tinted.B) != 255) SDL_SetTextureColorMod(tinted.Texture, 255, 255, 255);
  if (tinted.A != 255) SDL_SetTextureAlphaMod(tinted.Texture, 255);
  tinted = {};
}

void RenderSystem::Run(const DrawCall& call) {
  switch (call.CallKind) {
    case DrawCall::Kind::Clear:
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, call.R, call.G, call.B, 255);
      SDL_RenderClear(renderer);
      return;
    case DrawCall::Kind::Fill:
      // The white texel times the tint gives the call's colour, so a fill becomes a copy like the
      // pictures around it.
      if (whiteTexel) {
        Tint(whiteTexel, call);
        SDL_RenderCopyF(renderer, whiteTexel, nullptr, &call.Destination);
        return;
      }
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, call.R, call.G, call.B, call.A);
      SDL_RenderFillRectF(renderer, &call.Destination);
      return;
    case DrawCall::Kind::Clip: SDL_RenderSetClipRect(renderer, &call.Source); return;
    case DrawCall::Kind::Unclip: SDL_RenderSetClipRect(renderer, nullptr); return;
    case DrawCall::Kind::Copy:
    case DrawCall::Kind::CopyRotated: break;
  }
  // Untinted on a texture that is not the tinted one: nothing to set (most pictures).
  if (call.Texture == tinted.Texture || (call.R & call.G & call.B & call.A) != 255) Tint(call.Texture, call);
  // A source of width 0, as a record has when no source was set, stands for the whole texture.
  const SDL_Rect* source = call.Source.w > 0 ? &call.Source : nullptr;
  if (call.CallKind == DrawCall::Kind::Copy) {
    SDL_RenderCopyF(renderer, call.Texture, source, &call.Destination);
  } else {
    SDL_RenderCopyExF(renderer, call.Texture, source, &call.Destination, call.Angle, &call.Centre,
                      static_cast<SDL_RendererFlip>(call.Flip));
  }
}

void RenderSystem::DrawSprites(World& world, const Camera& camera, int width, int height) {
  const float ppu = camera.PixelsPerUnit();
  const Vec3 cameraPosition = camera.Object().WorldPosition();
  const float centreX = width * 0.5f;
  const float centreY = height * 0.5f;
  const auto& items = SpriteRendererRegistry::Of(world).DrawingOrder();
  calls.reserve(calls.size() + items.size());
  for (const auto& item : items) {
    SpriteRenderer& sprite = *item.Renderer;
    if (!sprite.IsDrawn()) continue;
    // Made in place; taken back when nothing is to be drawn.
    DrawCall& call = calls.emplace_back();
    // `call` refers to an element of the vector, so DrawSprite must not add calls of its own:
    // growth could move the element while it is being filled in.
    if (!DrawSprite(sprite, ppu, centreX, centreY, cameraPosition, width, height, call)) {
      calls.pop_back();
      continue;
    }
    ++stats.SpritesDrawn;
  }
}

bool RenderSystem::DrawSprite(SpriteRenderer& sprite, float ppu, float centreX, float centreY, Vec3 cameraPosition,
                              int width, int height, DrawCall& call) {
  const SceneObject& object = sprite.Object();
  // A root object's transform is its own: no walk up the hierarchy.
  const bool root = object.Parent() == nullptr;
  const Vec2 size = sprite.Size.x != 0.0f || sprite.Size.y != 0.0f ? sprite.Size : sprite.Sprite->WorldSize;
  const Vec3 scale = root ? object.LocalScale : object.WorldScale();
  // Sizes use the scale without its sign; a negative scale becomes a flip further down.
  const float w = size.x * std::fabs(scale.x) * ppu;
  const float h = size.y * std::fabs(scale.y) * ppu;
  if (w < 0.01f || h < 0.01f) return false;

  const Vec3 position = root ? object.LocalPosition : object.WorldPosition();
  // The camera sits at the middle of the output and y is turned over, as it grows downwards there.
  // At 1280 by 720 and 100 pixels a unit, a sprite 2 units right of the camera and 1 above it
  // lands at 840, 260.
  const float sx = (position.x - cameraPosition.x) * ppu + centreX;
  const float sy = centreY - (position.y - cameraPosition.y) * ppu;
  // Off screen whatever the rotation: skip before touching the texture cache.
  const float reach = w + h;
  // With the pivot inside the picture no corner is further from it than the diagonal, which w + h
  // always covers: a 300 by 400 picture has a diagonal of 500 and a reach of 700.
  if (sx + reach < 0.0f || sy + reach < 0.0f || sx - reach > static_cast<float>(width) ||
      sy - reach > static_cast<float>(height))
    return false;

  const SpriteTexture texture = spriteTextures->Get(*sprite.Sprite, w, h, frame, sprite.textureHandle);
  if (!texture.Texture) return false;

  // FlipX and a negative x scale cancel each other out.
  const bool flipX = sprite.FlipX != (scale.x < 0.0f);
  const bool flipY = scale.y < 0.0f;
  // The pivot is mirrored along with the picture, so 0.25 becomes 0.75 and the same point of the
  // drawing stays on the object's position.
  const float pivotX = flipX ? 1.0f - sprite.Sprite->Pivot.x : sprite.Sprite->Pivot.x;
  const float pivotY = flipY ? 1.0f - sprite.Sprite->Pivot.y : sprite.Sprite->Pivot.y;
  // Pivot from the bottom left in the picture; SDL wants it from the top left of the rectangle.
  const SDL_FPoint centre = {pivotX * w, (1.0f - pivotY) * h};
  const float degrees = root ? object.LocalRotationDegrees : object.WorldRotationDegrees();
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);

  call.Texture = texture.Texture;
  if (!texture.Entire) call.Source = {0, 0, texture.SourceWidth, texture.SourceHeight};
  call.Destination = {sx - centre.x, sy - centre.y, w, h};
  const Color color = sprite.Color;
  // Most sprites are untinted: the call's white stands.
  if (color.r != 1.0f || color.g != 1.0f || color.b != 1.0f || color.a != 1.0f) {
    call.R = Channel(color.r);
    call.G = Channel(color.g);
    call.B = Channel(color.b);
    call.A = Channel(color.a);
  }
  if (degrees != 0.0f || flip != 0) {
    call.CallKind = DrawCall::Kind::CopyRotated;
    // SDL's angles run clockwise and the object's the other way, hence the sign.
    call.Angle = -static_cast<double>(degrees);
    call.Centre = centre;
    call.Flip = static_cast<std::uint8_t>(flip);
  }
  return true;
}

void RenderSystem::DrawUI(World& world, int width, int height) {
  UILayout::Collect(world, width, height, uiElements);
  bool clipping = false;
  for (const UIElement& element : uiElements) {
    if (element.Clip) {
      const ScreenRect c = UILayout::ToScreen(*element.Placement.Owner, *element.Clip, width, height);
      // The edges are rounded, not the width: from 10.4 with a width of 20.2 the clip runs from 10
      // to 31 and is 21 wide, so clips that share an edge leave no gap.
      const int left = static_cast<int>(std::lround(c.X));
      const int top = static_cast<int>(std::lround(c.Y));
      const SDL_Rect clip = {left, top, static_cast<int>(std::lround(c.X + c.W)) - left,
                             static_cast<int>(std::lround(c.Y + c.H)) - top};
      // Nothing of this element can show. `clipping` keeps its value, so the next element still
      // sets its own clip or lifts the earlier one.
      if (clip.w <= 0 || clip.h <= 0) continue;
      DrawCall call;
      call.CallKind = DrawCall::Kind::Clip;
      call.Source = clip;
      calls.push_back(call);
      clipping = true;
    } else if (clipping) {
      DrawCall call;
      call.CallKind = DrawCall::Kind::Unclip;
      calls.push_back(call);
      clipping = false;
    }
    if (const UIImage* image = element.Object->GetComponent<UIImage>(); image && image->IsActive())
      DrawImage(*image, element, width, height);
    if (const UIText* text = element.Object->GetComponent<UIText>(); text && text->IsActive())
      DrawText(*text, element, width, height);
  }
  // The list must end unclipped, or the clip would still hold for the sprites of the next frame.
  if (clipping) {
    DrawCall call;
    call.CallKind = DrawCall::Kind::Unclip;
    calls.push_back(call);
  }
}

void RenderSystem::DrawImage(const UIImage& image, const UIElement& element, int width, int height) {
  ScreenRect rect = UILayout::ToScreen(*element.Placement.Owner, element.Placement.Drawn, width, height);
  // Edges on whole pixels: crisp borders, and neighbours that share an edge share the pixel too.
  const float left = std::round(rect.X);
  const float top = std::round(rect.Y);
  rect = {left, top, std::round(rect.X + rect.W) - left, std::round(rect.Y + rect.H) - top};
  if (rect.W <= 0.0f || rect.H <= 0.0f) return;
  const Color color = Multiply(image.Color, ButtonTint(*element.Object));
  if (color.a <= 0.0f) return;

  if (!image.Sprite) {
    AddCopy(nullptr, nullptr, SDL_FRect{rect.X, rect.Y, rect.W, rect.H}, color);
    calls.back().CallKind = DrawCall::Kind::Fill;
    ++stats.UIElementsDrawn;
    return;
  }
  if (image.PreserveAspect && image.Sprite->PixelHeight > 0.0f) {
    const float aspect = image.Sprite->PixelWidth / image.Sprite->PixelHeight;
    // For a picture twice as wide as high in a 300 by 100 rectangle, fitW is 200 and fitH 100,
    // with 50 pixels left free on either side.
    const float fitW = std::min(rect.W, rect.H * aspect);
    const float fitH = fitW / aspect;
    rect = {rect.X + (rect.W - fitW) * 0.5f, rect.Y + (rect.H - fitH) * 0.5f, fitW, fitH};
  }
  // A picture much larger than the screen (a backdrop) is made and drawn only where it shows.
  const RasterCrop crop = cropToScreen && image.Sprite->Croppable
                              ? VisibleCrop(rect.X, rect.Y, rect.W, rect.H, width, height)
                              : RasterCrop{};
  const SpriteTexture texture = spriteTextures->Get(*image.Sprite, rect.W, rect.H, frame, crop);
  if (!texture.Texture) return;
  const SDL_Rect source = {0, 0, texture.SourceWidth, texture.SourceHeight};
  SDL_FRect destination{rect.X, rect.Y, rect.W, rect.H};
  if (!texture.Whole()) {
    // The raster need not have the size it is shown at. If the full raster is 1000 wide and the
    // rectangle 2000, `across` is 2: a part 500 wide that starts at 250 is drawn 500 pixels in
    // from the left and 1000 wide.
    const float across = rect.W / static_cast<float>(texture.FullWidth);
    const float down = rect.H / static_cast<float>(texture.FullHeight);
    destination = {rect.X + static_cast<float>(texture.CropX) * across, rect.Y + static_cast<float>(texture.CropY) * down,
                   static_cast<float>(texture.SourceWidth) * across, static_cast<float>(texture.SourceHeight) * down};
  }
  AddCopy(texture.Texture, texture.Entire ? nullptr : &source, destination, color);
  ++stats.UIElementsDrawn;
}

void RenderSystem::DrawText(const UIText& text, const UIElement& element, int width, int height) {
  if (text.Text.empty()) return;
  const Canvas& canvas = *element.Placement.Owner;
  const ScreenRect rect = UILayout::ToScreen(canvas, element.Placement.Drawn, width, height);
  const float pixelsPerUnit = canvas.PixelsPerUnit(width, height);
  const float scale = std::fabs(element.Placement.Scale.y);
  if (scale <= 0.0f || rect.W < 1.0f) return;
  // Rendered at the object's scale rounded to an eighth of an octave, then drawn at its exact
  // scale: a scale tween makes a few renders, not one a frame, and at rest (scale 1) the glyphs
  // are drawn pixel for pixel.
  const float renderedScale = std::exp2(std::round(std::log2(scale) * 8.0f) / 8.0f);
  // At a scale of 1.05 the text is rendered at about 1.09 and drawn with a stretch of about 0.963.
  const float stretch = scale / renderedScale;
  const int pixelSize = static_cast<int>(std::lround(text.FontSize * pixelsPerUnit * renderedScale));
  if (pixelSize < 1) return;

  TextKey key;
  key.Bold = text.Bold;
  key.PixelSize = std::min(pixelSize, 1024);
  // Measured in rendered pixels, so that the lines fit the rectangle once they are stretched.
  // LaidOutText takes this width and the pixel size, so both are set before it is called.
  key.WrapWidth = static_cast<int>(std::floor(rect.W / stretch));
  key.Text = text.LaidOutText(key.PixelSize, key.WrapWidth);
  key.Alignment = text.Alignment;
  const TextImage image = texts->Get(key, frame);
  if (!image.Texture) return;
  const float textW = static_cast<float>(image.Width) * stretch;
  const float textH = static_cast<float>(image.Height) * stretch;

  float x = rect.X;
  if (text.Alignment == TextAlignment::Center) x += (rect.W - textW) * 0.5f;
  else if (text.Alignment == TextAlignment::Right) x += rect.W - textW;
  float y = rect.Y;
  if (text.VerticalAlignment == TextVerticalAlignment::Middle) y += (rect.H - textH) * 0.5f;
  else if (text.VerticalAlignment == TextVerticalAlignment::Bottom) y += rect.H - textH;
  // Whole pixels: glyphs drawn at their rendered size and position stay sharp.
  x = std::round(x);
  y = std::round(y);

  const Color tint = ButtonTint(*element.Object);
  auto blit = [this, stretch](const TextImage& img, float left, float top, Color color) {
    if (color.a <= 0.0f) return;
    if (stretch == 1.0f) {
      // Whole pixels, as the glyphs were rendered.
      AddCopy(img.Texture, nullptr,
              SDL_FRect{static_cast<float>(static_cast<int>(left)), static_cast<float>(static_cast<int>(top)),
                        static_cast<float>(img.Width), static_cast<float>(img.Height)},
              color);
    } else {
      AddCopy(img.Texture, nullptr, SDL_FRect{left, top, img.Width * stretch, img.Height * stretch}, color);
    }
  };

  const float unit = pixelsPerUnit * scale;  // screen pixels per reference unit for this object
  // Shadow, outline and text are added in this order, each over the one before. The offset's y
  // points up, so it is negated for the screen.
  if (text.ShadowOffset.x != 0.0f || text.ShadowOffset.y != 0.0f)
    blit(image, x + std::round(text.ShadowOffset.x * unit), y + std::round(-text.ShadowOffset.y * unit),
         Multiply(text.ShadowColor, tint));
  // Counted in rendered pixels, because the outline becomes part of the glyph image and is
  // stretched with it. The shadow's offset is in screen pixels and uses the exact scale.
  const int outline = static_cast<int>(std::lround(text.OutlineWidth * pixelsPerUnit * renderedScale));
  if (outline > 0) {
    TextKey outlineKey = key;
    outlineKey.OutlinePixels = outline;
    // Widened by the outline on both sides, so that the outline does not use up room meant for the
    // text.
    outlineKey.WrapWidth = key.WrapWidth + 2 * outline;
    const TextImage outlined = texts->Get(outlineKey, frame);
    if (outlined.Texture) {
      // The outlined glyphs are `outline` pixels larger on every side.
      const float grow = (static_cast<float>(outlined.Width) - static_cast<float>(image.Width)) * stretch;
      // Shifts the larger image so that its glyphs lie behind the plain ones. With an outline of
      // 2, a 100 pixel text becomes 104 wide, `grow` is 4 at stretch 1, and centred text moves 2
      // to the left.
      const float ox = text.Alignment == TextAlignment::Center ? x - grow * 0.5f
                       : text.Alignment == TextAlignment::Right ? x - grow
                                                                : x - outline * stretch;
      blit(outlined, std::round(ox), std::round(y - outline * stretch), Multiply(text.OutlineColor, tint));
    }
  }
  blit(image, x, y, Multiply(text.Color, tint));
  ++stats.UIElementsDrawn;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) const {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
    if (error) *error = path + ": " + SDL_GetError();
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = path + ": " + SDL_GetError();
    return false;
  }
  // Reads the current render target, so it has to be called after drawing and before the frame is
  // presented, when the output's content is still defined.
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
  if (ok) {
    // The screen has no transparency: store it opaque, as seen.
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    // RGBA32 names the order of the bytes in memory, so alpha is the fourth byte of a pixel on any
    // machine. Rows are stepped by the pitch, which may be more than four times the width.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels[y * surface->pitch + x * 4 + 3] = 255;
    // IMG_SavePNG ignores a failed close, which is where a full disk shows: close it ourselves.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    ok = file != nullptr && IMG_SavePNG_RW(surface, file, 0) == 0;
    if (file && SDL_RWclose(file) != 0) ok = false;
    // Removed only if it was opened here: when opening fails, whatever already stands at the path
    // is left alone.
    if (file && !ok) FileSystem::RemovePartialFile(path);
  }
  if (!ok && error) *error = path + ": cannot write the screenshot (" + SDL_GetError() + ")";
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
