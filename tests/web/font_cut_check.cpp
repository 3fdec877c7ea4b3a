// The page's fonts are cut down to the letters the game can show. This draws every letter the
// cut keeps that a player can meet (Latin to U+024F, the game's own texts and symbols) from the
// whole font and from the cut one, at the sizes, outlines and hinting the game uses and more, and
// fails on any pixel apart.
//   font_cut_check WHOLE_FONT_DIR CUT_FONT_DIR
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Encodes one code point in one to three UTF-8 bytes, so it holds up to 0xFFFF. 0xE9 takes the
// two-byte branch: 0xC0 | 3 gives 0xC3, and 0x80 | 0x29 gives 0xA9.
std::string Utf8(unsigned cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 63));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 63));
    s += static_cast<char>(0x80 | (cp & 63));
  }
  return s;
}

// Two failed renders count as the same and a single one as a difference. Rows are compared one by
// one over w * 4 bytes, since blended surfaces hold four bytes a pixel and the padding up to the
// pitch is no part of the picture.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b) return !a && !b;
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: font_cut_check WHOLE_FONT_DIR CUT_FONT_DIR\n");
    return 2;
  }
  // No SDL subsystem is started: the text is drawn into surfaces in memory, so no display is
  // needed.
  if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
  std::vector<std::string> texts = {"How to play", "Drag a customer from the queue onto a free table.",
                                    "SCORE 0123456789", "New best!", "Not ranked: 120 (played offline)",
                                    "Extreme Mode Leaderboard", "AV To WA fi fl ffi Yo ... -- 'q' \"dq\"",
                                    "\xe2\x88\x9e \xc2\xa9 \xe2\x80\x94 \xe2\x80\xa6 \xe2\x80\x9cq\xe2\x80\x9d"};
  std::string run;
  for (unsigned cp = 0x20; cp < 0x250; ++cp) {
    // DEL and the C1 control codes have no letter to draw.
    if (cp >= 0x7f && cp < 0xa0) continue;
    texts.push_back(Utf8(cp));
    run += Utf8(cp);
    // Letters are drawn alone and in runs of neighbours, because spacing and kerning show only
    // between letters. The limit counts bytes: the first run closes at 61 ASCII characters, 0x20
    // to 0x5C.
    if (run.size() > 60) {
      texts.push_back(run);
      run.clear();
    }
  }
  texts.push_back(run);
  int differ = 0, drawn = 0;
  for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    const std::string whole = std::string(argv[1]) + "/" + name, cut = std::string(argv[2]) + "/" + name;
    for (int size : {12, 17, 24, 33, 48, 72, 120})
      for (int outline : {0, 3})
        for (int hinting : {TTF_HINTING_NORMAL, TTF_HINTING_LIGHT}) {
          TTF_Font* a = TTF_OpenFont(whole.c_str(), size);
          TTF_Font* b = TTF_OpenFont(cut.c_str(), size);
          if (!a || !b) {
            std::fprintf(stderr, "cannot open %s or %s: %s\n", whole.c_str(), cut.c_str(), TTF_GetError());
            return 1;
          }
          // Both fonts get the same settings, so a differing pixel can come only from the font
          // files.
          for (TTF_Font* font : {a, b}) {
            TTF_SetFontOutline(font, outline);
            TTF_SetFontHinting(font, hinting);
          }
          for (const std::string& text : texts) {
            SDL_Surface* sa = TTF_RenderUTF8_Blended(a, text.c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Surface* sb = TTF_RenderUTF8_Blended(b, text.c_str(), SDL_Color{255, 255, 255, 255});
            ++drawn;
            // The count goes up for each differing pair, but only the first ten are printed.
            if (!SamePixels(sa, sb) && ++differ <= 10)
              std::fprintf(stderr, "%s %d px, outline %d, hinting %d: \"%s\" is drawn otherwise from the cut font\n", name,
                           size, outline, hinting, text.c_str());
            SDL_FreeSurface(sa);
            SDL_FreeSurface(sb);
          }
          TTF_CloseFont(a);
          TTF_CloseFont(b);
        }
  }
  std::printf("font cut: %d of %d texts drawn otherwise\n", differ, drawn);
  // 0 means no difference; 1 stands for differences and for a failed setup or font, 2 for wrong
  // arguments.
  return differ == 0 ? 0 : 1;
}
