/*
 * Loads pictures on first request and caches the outcome, success or failure, under the path asked
 * for. Get looks in the map and calls Load on a miss. Load reads the definition first if the path
 * is a .sprite, then has LoadPicture fill in the pixel size and either the SVG text or the PNG
 * pixels. The world size is worked out after that, since it is divided from the pixel size.
 */
#include "platform/picture/sprite_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/core/engine_context.h"
#include "platform/core/file_system.h"
#include "platform/picture/raster_crop.h"
#include "platform/picture/svg_size.h"
#include "platform/scene/json_record.h"

namespace platform {
namespace {

// Unique in the process, so no two libraries' sprites share a texture cache's key.
std::uint32_t NextSpriteId() {
  // Starts at 1, so 0, the id of a sprite not yet loaded, is not handed out before the 32-bit
  // count wraps. Relaxed order is enough because only the number's uniqueness matters.
  static std::atomic<std::uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Lower case and without the dot: "art/Logo.SVG" gives "svg". A dot before the last slash belongs
// to a folder, so "art.old/logo" gives an empty string.
std::string Extension(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  // The lambda takes an unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// A .sprite file: the picture and how it maps to world units.
struct SpriteDefinition {
  std::string Image;
  float PixelsPerUnit = SpriteLibrary::DefaultPixelsPerUnit;
  std::optional<Vec2> Size;
  Vec2 Pivot = {0.5f, 0.5f};

  static void Describe(FieldList<SpriteDefinition>& f) {
    f.Field("Image", &SpriteDefinition::Image)
        .Required()
        .Field("PixelsPerUnit", &SpriteDefinition::PixelsPerUnit)
        .Field("Size", &SpriteDefinition::Size)
        .Field("Pivot", &SpriteDefinition::Pivot);
  }
  static void Check(const SpriteDefinition& d, CheckContext& c) {
    if (d.Image.empty()) c.Fail("Image", "expected the path of an .svg or .png");
    // Written as a negated comparison so that a NaN is refused too.
    if (!(d.PixelsPerUnit > 0.0f)) c.Fail("PixelsPerUnit", "expected a number above 0");
    if (d.Size && !(d.Size->x > 0.0f && d.Size->y > 0.0f))
      c.Fail("Size", "expected [width, height] in world units, both above 0");
  }
};

}  // namespace

SpriteLibrary& SpriteLibrary::Of(EngineContext& context) { return context.Get<SpriteLibrary>(); }

// The key is the path as asked, so a picture and a definition pointing to it become two sprites
// with their own ids and their own copy of the text or pixels.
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
  sprite->ImagePath = assetPath;
  float pixelsPerUnit = DefaultPixelsPerUnit;
  bool hasSize = false;

  if (Extension(assetPath) == "sprite") {
    const auto text = FileSystem::ReadAsset(assetPath, &error);
    if (!text) return nullptr;
    const auto definition =
        CatchLoadError([&] { return ReadJsonRecord<SpriteDefinition>(*text, assetPath); }, &error);
    if (!definition) return nullptr;
    // Checked before the file is read, so that a refused path is reported at "/Image" of the
    // definition.
    if (std::string refused; !FileSystem::CheckAssetPath(definition->Image, &refused)) {
      error = FormatLoadError(assetPath, JsonPointer("/Image"), refused);
      return nullptr;
    }
    sprite->ImagePath = definition->Image;
    sprite->Pivot = definition->Pivot;
    pixelsPerUnit = definition->PixelsPerUnit;
    hasSize = definition->Size.has_value();
    if (hasSize) sprite->WorldSize = *definition->Size;
  }
  if (!LoadPicture(*sprite, error)) {
    // Puts the definition's path before the picture's, so the message shows both files.
    if (sprite->ImagePath != assetPath) error = assetPath + ": " + error;
    return nullptr;
  }
  // 240 by 100 pixels at 100 per unit make 2.4 by 1 world units. A Size from the definition is
  // already in place and is kept.
  if (!hasSize) sprite->WorldSize = {sprite->PixelWidth / pixelsPerUnit, sprite->PixelHeight / pixelsPerUnit};
  sprite->Id = NextSpriteId();
  return sprite;
}

bool SpriteLibrary::LoadPicture(Sprite& sprite, std::string& error) {
  const std::string& path = sprite.ImagePath;
  const std::string ext = Extension(path);
  // A .sprite is refused here as well, so a definition cannot point to another definition.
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
    // Not rasterised here: a trial raster parses the whole document again, most of a scene's
    // load. The rasteriser reads any document with a usable root; should a raster still fail,
    // the drawing logs it with the file (and a test rasterises every picture we ship).
    sprite.PixelWidth = size->x;
    sprite.PixelHeight = size->y;
    // The text is moved out of `data`, so the crop test below has to read the sprite's copy.
    sprite.SvgText = std::move(*data);
    sprite.Croppable = SvgDocumentCrops(sprite.SvgText);
    return true;
  }

  sprite.ImageFormat = Sprite::Format::Png;
  // The stream reads the bytes of `data` in place, so `data` has to stay alive until the decoding
  // is done. The 1 passed below makes SDL_image close the stream, also on failure.
  SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
  SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!decoded) {
    error = path + ": not a readable PNG (" + std::string(IMG_GetError()) + ")";
    return false;
  }
  // RGBA32 means the bytes R, G, B, A in that order in memory on any machine.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    error = path + ": cannot convert the PNG (" + std::string(SDL_GetError()) + ")";
    return false;
  }
  sprite.PixelWidth = static_cast<float>(rgba->w);
  sprite.PixelHeight = static_cast<float>(rgba->h);
  // Rows are stored without padding, 12 bytes for a width of 3, while the surface's pitch may be
  // longer; hence one copy a row.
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
