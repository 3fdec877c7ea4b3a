/*
 * Turns asset paths into sprites and keeps each result, failures included, so a path is read and
 * decoded at most once per library. Get looks the path up and calls Load on a miss; Load reads a
 * .sprite definition if the path names one, has LoadPicture check and read the picture, then
 * settles the world size and the id. An SVG is kept as its text with its size, a PNG as decoded
 * RGBA pixels. Errors travel up as text that starts with the path at fault.
 */
#include "platform/render/sprite_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/file_system.h"
#include "platform/render/svg_size.h"
#include "platform/render/asset_json.h"

namespace platform {
namespace {

// Ids count up from 1, so 0 is not given out until the counter wraps.
std::uint32_t NextSpriteId() {
  static std::uint32_t next = 1;
  return next++;
}

std::string Extension(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder: "ui.old/icon" has no extension, while
  // "ui.old/icon.PNG" gives "png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold in non-ASCII paths.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// `out` is written only when both elements are numbers, so a refused value leaves the default in
// place.
bool ReadPair(const Json& value, Vec2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

// Reads a .sprite definition into `sprite` (all but the picture itself).
bool ReadDefinition(const std::string& path, const std::string& text, Sprite& sprite, float& pixelsPerUnit,
                    bool& hasSize, std::string& error) {
  const auto parsed = ParseAssetJson(text, path, &error);
  if (!parsed) return false;
  const Json& doc = *parsed;
  if (!doc.is_object()) {
    error = path + ": expected an object with \"Image\"";
    return false;
  }
  // A failure part way leaves the fields already read in `sprite`; Load then discards the whole
  // sprite.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const auto& value = it.value();
    if (key == "Image") {
      if (!value.is_string()) {
        error = path + ": /Image: expected the path of an .svg or .png";
        return false;
      }
      sprite.ImagePath = value.get<std::string>();
    } else if (key == "PixelsPerUnit") {
      // The test is on the float, not the JSON double: 1e-60 rounds to 0 and is refused, which
      // keeps the division in Load finite.
      if (!value.is_number() || !(value.get<float>() > 0.0f)) {
        error = path + ": /PixelsPerUnit: expected a number above 0";
        return false;
      }
      pixelsPerUnit = value.get<float>();
    } else if (key == "Size") {
      if (!ReadPair(value, sprite.WorldSize) || !(sprite.WorldSize.x > 0.0f) || !(sprite.WorldSize.y > 0.0f)) {
        error = path + ": /Size: expected [width, height] in world units, both above 0";
        return false;
      }
      hasSize = true;
    } else if (key == "Pivot") {
      if (!ReadPair(value, sprite.Pivot)) {
        error = path + ": /Pivot: expected [x, y] (0..1 from the bottom left)";
        return false;
      }
    } else {
      error = path + ": /" + key + ": unknown field (expected Image, PixelsPerUnit, Size or Pivot)";
      return false;
    }
  }
  if (sprite.ImagePath.empty()) {
    error = path + ": missing \"Image\"";
    return false;
  }
  return true;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Shared() {
  static SpriteLibrary library;
  return library;
}

// The library owns the returned sprite. A failed path stays in `entries` as a null sprite with its
// message, so asking again repeats the error without reading the file; `error` is left alone on
// success.
const Sprite* SpriteLibrary::Get(const std::string& assetPath, std::string* error) {
  auto it = entries.find(assetPath);
  if (it == entries.end()) {
    Entry entry;
    entry.sprite = Load(assetPath, entry.error);
    it = entries.emplace(assetPath, std::move(entry)).first;
  }
  if (!it->second.sprite && error) *error = it->second.error;
  return it->second.sprite.get();
}

std::unique_ptr<Sprite> SpriteLibrary::Load(const std::string& assetPath, std::string& error) {
  auto sprite = std::make_unique<Sprite>();
  sprite->Path = assetPath;
  // A bare picture is its own image; a definition's "Image" replaces this.
  sprite->ImagePath = assetPath;
  float pixelsPerUnit = DefaultPixelsPerUnit;
  bool hasSize = false;

  if (Extension(assetPath) == "sprite") {
    const auto text = FileSystem::ReadAsset(assetPath, &error);
    if (!text) return nullptr;
    if (!ReadDefinition(assetPath, *text, *sprite, pixelsPerUnit, hasSize, error)) return nullptr;
  }
  if (!LoadPicture(*sprite, error)) {
    // When a definition names another file, the message gets both paths, definition first.
    if (sprite->ImagePath != assetPath) error = assetPath + ": " + error;
    return nullptr;
  }
  // An explicit Size wins over PixelsPerUnit. Otherwise a 200 by 50 picture at 100 pixels per unit
  // is 2 by 0.5 world units.
  if (!hasSize) sprite->WorldSize = {sprite->PixelWidth / pixelsPerUnit, sprite->PixelHeight / pixelsPerUnit};
  sprite->Id = NextSpriteId();
  return sprite;
}

bool SpriteLibrary::LoadPicture(Sprite& sprite, std::string& error) {
  const std::string& path = sprite.ImagePath;
  const std::string ext = Extension(path);
  // This also stops a .sprite from naming another .sprite as its image.
  if (ext != "svg" && ext != "png") {
    error = path + ": not a picture (expected an .svg, .png or .sprite file)";
    return false;
  }
  auto data = FileSystem::ReadAsset(path, &error);
  if (!data) return false;

  if (ext == "svg") {
    sprite.ImageFormat = Sprite::Format::Svg;
    std::string why;
    const auto size = ReadSvgSize(*data, &why);
    if (!size) {
      error = path + ": not a usable SVG: " + why;
      return false;
    }
    // A tiny raster proves the rasteriser can read the document.
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    // Width 8 with height 0 lets SDL_image derive the height from the aspect ratio. This call
    // leaves the stream open, hence the close below.
    SDL_Surface* probe = rw ? IMG_LoadSizedSVG_RW(rw, 8, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!probe) {
      error = path + ": not a readable SVG (" + std::string(IMG_GetError()) + ")";
      return false;
    }
    SDL_FreeSurface(probe);
    sprite.PixelWidth = size->x;
    sprite.PixelHeight = size->y;
    // Moved only now, since the stream above read straight from this buffer.
    sprite.SvgText = std::move(*data);
    return true;
  }

  sprite.ImageFormat = Sprite::Format::Png;
  SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
  // The 1 hands the stream to SDL_image, which closes it even on failure.
  SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!decoded) {
    error = path + ": not a readable PNG (" + std::string(IMG_GetError()) + ")";
    return false;
  }
  // RGBA32 means bytes in R, G, B, A order on either endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    error = path + ": cannot convert the PNG (" + std::string(SDL_GetError()) + ")";
    return false;
  }
  sprite.PixelWidth = static_cast<float>(rgba->w);
  sprite.PixelHeight = static_cast<float>(rgba->h);
  // Rows are packed without padding, while the surface's pitch may be larger, so they are copied
  // one by one: a picture 3 pixels wide takes 12 bytes a row here.
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  sprite.Pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(sprite.Pixels.data() + rowBytes * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace platform
