// DejaVu Sans and DejaVu Sans Bold, opened at any pixel size. The files are found once per
// process through the system's font search (font_file_search.h: fontconfig on the desktop),
// falling back to /usr/share/fonts/truetype/dejavu/ when it offers some other family (the
// browser's build preloads the two files there). Up to MaxOpenFonts
// (size, weight, outline) fonts stay open; beyond that the least recently used one is closed.
// Each font is opened through its file (not read into memory whole), so the font library reads
// the tables and glyphs it needs as it needs them. The library keeps SDL_ttf initialised while
// it exists.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontLibrary {
 public:
  static constexpr std::size_t MaxOpenFonts = 32;

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font at `pixelSize` pixels (the em size; a line is about 1.16 of it), with a glyph
  // outline of `outlinePixels` (0 for plain glyphs), or nullptr (logged once) when no font file
  // can be opened.
  TTF_Font* Get(bool bold, int pixelSize, int outlinePixels = 0);

  // The font file used for regular or bold text ("" when none was found, with `error`).
  static const std::string& FontFile(bool bold, std::string* error = nullptr);
  // Finds both font files now (once per process; any thread, and safe beside another thread's
  // first Get, which waits for it): a window warms this up while it opens.
  static void FindFiles();

 private:
  struct Open {
    TTF_Font* font = nullptr;
    std::uint64_t lastUsed = 0;
  };
  std::map<std::tuple<bool, int, int>, Open> fonts;
  std::uint64_t uses = 0;
  bool failedBold = false;
  bool failedRegular = false;
};

}  // namespace platform
