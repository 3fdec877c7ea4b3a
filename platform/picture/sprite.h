// A picture that can be drawn: an SVG (kept as text and rasterised by the renderer at the pixel
// size the screen needs) or a PNG (decoded once to RGBA pixels). Sprites are owned by the
// SpriteLibrary and live as long as it does; components hold `const Sprite*`.
//
// World size: the picture's own width and height at 100 pixels per world unit, unless a sprite
// definition file (".sprite") says otherwise; see sprite_library.h for the file format.
// Pivot: the point of the picture placed at its object's position, 0..1 from the bottom left
// (default the centre).
//
// A field of type `const Sprite*` is read from a path string relative to the assets folder
// ("art/home/logo.svg"); a missing or unreadable picture stops the load with an error naming it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/field_codec.h"

namespace platform {

struct Sprite {
  enum class Format { Svg, Png };

  // The path it was asked for ("art/customer/idle_0.svg" or "art/customer/feet.sprite").
  std::string Path;
  // The picture file itself (the same as Path unless a definition points elsewhere).
  std::string ImagePath;
  Format ImageFormat = Format::Svg;

  // The picture's natural size in pixels (an SVG's width and height at 96 dpi).
  float PixelWidth = 0.0f;
  float PixelHeight = 0.0f;
  // Size in world units at scale 1.
  Vec2 WorldSize;
  Vec2 Pivot = {0.5f, 0.5f};

  // SVG: the document text, rasterised on demand. PNG: RGBA pixels, 8 bits a channel, straight
  // alpha, rows from the top, PixelWidth * PixelHeight * 4 bytes.
  std::string SvgText;
  std::vector<std::uint8_t> Pixels;
  // SVG: a part of it can be rasterised alone (raster_crop.h), for drawing it much larger than
  // the screen; found when it is loaded.
  bool Croppable = false;

  // Unique per sprite of a library, for cache keys.
  std::uint32_t Id = 0;
};

template <>
struct FieldCodec<const Sprite*> {
  static void Read(const Json& value, const Sprite*& out, LoadContext& context, const JsonPointer& where);
};

}  // namespace platform
