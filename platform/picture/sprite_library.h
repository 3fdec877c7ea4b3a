// Sprites by asset path. The first Get of a path reads the file through FileSystem::ReadAsset,
// checks it and keeps the sprite for the library's lifetime, so later Gets are a map look-up. A
// path that failed keeps its error and is not read again. Returned pointers stay valid until the
// library is destroyed.
//
// Accepted files:
//   *.svg     drawn at 100 px per world unit from its width and height (or viewBox)
//   *.png     likewise from its pixel size
//   *.sprite  a sprite definition, JSON:
//               {"Image": "art/customer/body.svg",   required: an .svg or .png
//                "PixelsPerUnit": 100,              optional, > 0
//                "Size": [1.2, 2.0],                optional, world units (wins over PixelsPerUnit)
//                "Pivot": [0.5, 0.0]}               optional, 0..1 from the bottom left
//
// Checking an SVG parses it and rasterises it once at a few pixels wide (well under a
// millisecond); rasters at drawing sizes are made by the renderer, never here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/picture/sprite.h"

namespace platform {

class EngineContext;

class SpriteLibrary {
 public:
  static constexpr float DefaultPixelsPerUnit = 100.0f;

  // The sprite, or nullptr with `error` naming the file and saying what is wrong with it.
  const Sprite* Get(const std::string& assetPath, std::string* error = nullptr);

  std::size_t Count() const { return entries.size(); }

  // The library scene files read sprites from: one per engine context.
  static SpriteLibrary& Of(EngineContext& context);

 private:
  struct Entry {
    std::unique_ptr<Sprite> sprite;
    std::string error;
  };
  std::unique_ptr<Sprite> Load(const std::string& assetPath, std::string& error);
  bool LoadPicture(Sprite& sprite, std::string& error);

  std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace platform
