// Draws a sprite at its object's world position, rotation and scale, seen through its world's
// main camera.
// Drawn every frame by the RenderSystem while the component is active and Visible with a Sprite,
// before the UI. Order: higher SortingOrder in front; equal orders in creation order (later in
// front).
//
// Fields (scene file names as written):
//   Sprite        picture path (.svg, .png, .sprite); none draws nothing
//   FlipX         mirror horizontally (about the sprite's pivot)
//   SortingOrder  default 0
//   Visible       default true
//   Color         tint multiplied into the picture, with alpha; default white
//   Size          [w, h] world units at scale 1, overriding the sprite's own size; [0, 0] (the
//                 default) keeps the sprite's size
// A negative object scale mirrors as well.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/vec.h"
#include "platform/picture/sprite.h"
#include "platform/render/sprite_texture_cache_sdl.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class SpriteRendererRegistry;

class SpriteRenderer : public Component {
  PLATFORM_COMPONENT(SpriteRenderer)
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;
  // From one pool of slots (see SlabPool): the renderers the draw walks are packed in creation
  // order, apart from the other components.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* pointer, std::size_t bytes);

  const platform::Sprite* Sprite = nullptr;
  bool FlipX = false;
  int SortingOrder = 0;
  bool Visible = true;
  platform::Color Color = platform::Color::White();
  Vec2 Size;

  static void Describe(FieldList<SpriteRenderer>& f) {
    f.Field("Sprite", &SpriteRenderer::Sprite)
        .Field("FlipX", &SpriteRenderer::FlipX)
        .Field("SortingOrder", &SpriteRenderer::SortingOrder)
        .Field("Visible", &SpriteRenderer::Visible)
        .Field("Color", &SpriteRenderer::Color)
        .Field("Size", &SpriteRenderer::Size);
  }

  // World units at scale 1: Size if set, else the sprite's size (zero without a sprite).
  Vec2 DrawnSize() const;
  // Whether the renderer would draw it this frame.
  bool IsDrawn() const { return Visible && Sprite != nullptr && IsActive(); }

  // Increases with every SpriteRenderer made: the tie-break between equal sorting orders.
  std::uint64_t CreationSerial() const { return serial; }

  // Joins its world's SpriteRendererRegistry (leaves it when destroyed).
  void OnCreate() override;

 private:
  friend class SpriteRendererRegistry;
  friend class RenderSystem;
  std::uint64_t serial;
  // The texture it was last drawn with, kept by the RenderSystem (see SpriteTextureHandle).
  SpriteTextureHandle textureHandle;
  SpriteRendererRegistry* registry = nullptr;
  std::size_t registryIndex = 0;  // in the registry's All()
  std::size_t drawIndex = 0;      // of its item in the registry's drawing order
};

}  // namespace platform
