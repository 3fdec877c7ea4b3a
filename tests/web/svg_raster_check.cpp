// The browser's stepped rasteriser (platform/render/svg_raster_steps.h) against SDL2_image's
// IMG_LoadSizedSVG_RW, the call the desktop and the page make whole pictures with: every SVG under
// a folder, at each width given, made with a pause at every chance (the shortest deadline), must
// come out byte for byte the same. Built by the browser build, run under Node by raster.test.js:
//   node svg-raster-check.js FOLDER WIDTH...
// Prints each picture that differs and a summary; the exit code is the number that differ (at
// most 100), 101 for bad arguments.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/svg_raster_steps.h"

namespace {

SDL_Surface* Whole(const std::string& text, int width) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  return surface;
}

// With a deadline already past: each call draws as little as it may.
SDL_Surface* InSteps(const std::string& text, int width, int* calls) {
  SvgRasterSteps* steps = SvgRasterStepsStart(text.data(), text.size(), width);
  *calls = 0;
  while (steps && (++*calls, !SvgRasterStepsRun(steps, 0))) {
  }
  SDL_Surface* surface = SvgRasterStepsTakeSurface(steps);
  SvgRasterStepsFree(steps);
  return surface;
}

bool Same(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b) return a == b;
  if (a->w != b->w || a->h != b->h || a->pitch != b->pitch || a->format->format != b->format->format) return false;
  return std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * static_cast<std::size_t>(a->h)) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: svg-raster-check FOLDER WIDTH...\n");
    return 101;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1]))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  int checked = 0, differ = 0;
  long long calls = 0;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int i = 2; i < argc; ++i) {
      const int width = std::atoi(argv[i]);
      int made = 0;
      SDL_Surface* whole = Whole(text, width);
      SDL_Surface* stepped = InSteps(text, width, &made);
      ++checked;
      calls += made;
      if (!Same(whole, stepped)) {
        ++differ;
        std::printf("differs: %s at %d px\n", file.c_str(), width);
      }
      SDL_FreeSurface(whole);
      SDL_FreeSurface(stepped);
    }
  }
  std::printf("%d rasters of %zu pictures checked in %lld steps, %d differ\n", checked, files.size(), calls, differ);
  return checked == 0 ? 101 : std::min(differ, 100);
}
