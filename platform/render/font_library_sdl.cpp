/*
 * Opens fonts on demand and keeps them in a map keyed by weight, size and outline. Each Get stamps
 * its font from a growing counter, and the lowest stamp marks the font to close when the map is
 * full. The file paths live in one function-local static, shared by every FontLibrary in the
 * process.
 */
#include "platform/render/font_library_sdl.h"

#include <SDL_ttf.h>

#include <SDL.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/font_file_search.h"

namespace platform {
namespace {

constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct FontFiles {
  std::string regular, bold, regularError, boldError;
};

// The static's initialiser runs once, and a thread arriving meanwhile waits for it. The error
// texts are stored beside the paths so that later calls can still report them.
const FontFiles& Files() {
  static const FontFiles files = [] {
    FontFiles f;
    auto pick = [](bool bold, std::string& file, std::string& error) {
      file = FindDejaVuSans(bold);
      if (file.empty()) {
        const char* fallback = bold ? kFallbackBold : kFallbackRegular;
        std::error_code ec;
        // With the error_code overload, a failed check counts as a missing file instead of
        // throwing.
        if (std::filesystem::exists(fallback, ec)) file = fallback;
        else error = std::string("DejaVu Sans") + (bold ? " Bold" : "") + " not found (" + FontSearchName() + ", nor " + fallback + ")";
      }
    };
    pick(false, f.regular, f.regularError);
    pick(true, f.bold, f.boldError);
    return f;
  }();
  return files;
}

}  // namespace

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL_ttf is still initialised, hence before TTF_Quit.
  for (auto& [key, open] : fonts) TTF_CloseFont(open.font);
  TTF_Quit();
}

void FontLibrary::FindFiles() { Files(); }

const std::string& FontLibrary::FontFile(bool bold, std::string* error) {
  const FontFiles& files = Files();
  if (error) *error = bold ? files.boldError : files.regularError;
  return bold ? files.bold : files.regular;
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize, int outlinePixels) {
  const auto key = std::make_tuple(bold, pixelSize, outlinePixels);
  if (auto it = fonts.find(key); it != fonts.end()) {
    it->second.lastUsed = ++uses;
    return it->second.font;
  }
  // One failure at any size stops further opening for that weight, which also keeps the log to one
  // line. Fonts already open are still served, as the lookup comes first.
  bool& failed = bold ? failedBold : failedRegular;
  if (failed) return nullptr;
  std::string error;
  const std::string& file = FontFile(bold, &error);
  // Through the file, which FreeType reads as glyphs are needed: the fonts' 1.5 MB are not held
  // in memory. The font closes the stream.
  TTF_Font* font = nullptr;
  if (!file.empty()) {
    if (SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb")) font = TTF_OpenFontRW(stream, 1, pixelSize);
  }
  if (!font) {
    failed = true;
    Log::Error(file.empty() ? error : file + ": " + TTF_GetError());
    return nullptr;
  }
  // Light hinting keeps glyph shapes true to the outline at every size.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
  // Closing a font invalidates pointers handed out for it, so a caller must not keep one across a
  // later Get.
  if (fonts.size() >= MaxOpenFonts) {
    // Rendered texts keep their textures, not their fonts, so any font may go.
    auto oldest = fonts.begin();
    for (auto it = fonts.begin(); it != fonts.end(); ++it)
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    TTF_CloseFont(oldest->second.font);
    fonts.erase(oldest);
  }
  fonts.emplace(key, Open{font, ++uses});
  return font;
}

}  // namespace platform
