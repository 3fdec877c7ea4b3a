// The floor the window is measured against: a bare SDL program that opens a window the way the
// game's window does (same hints, flags and renderer choice) and draws the same number of
// textured quads, with none of the engine. Not a Google Benchmark: bench/scripts/launch_idle.py
// runs it beside the game under a virtual display and compares.
//
//   bench_bare_sdl_window launch QUADS WxH           prints the first frame's time, then quits
//   bench_bare_sdl_window idle   QUADS WxH SECONDS   draws once, then waits for events (a still
//                                                    screen at no cost: the lowest idle floor)
//   bench_bare_sdl_window paced  QUADS WxH SECONDS   draws every frame at the display's rate (vsync,
//                                                    or the window's pacing where vsync does not wait)
// Each prints "cpu S s over W s" at the end (process CPU time, user and system).
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// A handful of pictures the size of the game's: filled discs with a soft edge, in a few colours.
std::vector<SDL_Texture*> MakeTextures(SDL_Renderer* renderer) {
  std::vector<SDL_Texture*> textures;
  const int sizes[] = {64, 128, 256, 512};
  for (int i = 0; i < 8; ++i) {
    const int size = sizes[i % 4];
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
        const float alpha = std::clamp((0.5f - std::sqrt(dx * dx + dy * dy)) * size, 0.0f, 1.0f);
        Uint8* p = pixels + y * surface->pitch + x * 4;
        p[0] = static_cast<Uint8>(40 * i);
        p[1] = static_cast<Uint8>(255 - 30 * i);
        p[2] = static_cast<Uint8>(120 + 15 * i);
        p[3] = static_cast<Uint8>(alpha * 255.0f);
      }
    }
    textures.push_back(SDL_CreateTextureFromSurface(renderer, surface));
    SDL_FreeSurface(surface);
  }
  return textures;
}

void Draw(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures, int quads, int width, int height) {
  SDL_SetRenderDrawColor(renderer, 250, 236, 210, 255);
  SDL_RenderClear(renderer);
  for (int i = 0; i < quads; ++i) {
    const float w = static_cast<float>(width) * (0.05f + 0.1f * static_cast<float>(i % 5));
    const SDL_FRect destination = {static_cast<float>((i * 97) % width) - w * 0.5f,
                                   static_cast<float>((i * 61) % height) - w * 0.5f, w, w};
    SDL_RenderCopyF(renderer, textures[i % textures.size()], nullptr, &destination);
  }
  SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::puts("bench_bare_sdl_window launch|idle|paced QUADS WxH [SECONDS]: run by bench/scripts/launch_idle.py");
    return 0;
  }
  const std::string mode = argv[1];
  const int quads = std::atoi(argv[2]);
  int width = 1280, height = 720;
  std::sscanf(argv[3], "%dx%d", &width, &height);
  const double seconds = argc > 4 ? std::atof(argv[4]) : 10.0;

  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const auto textures = MakeTextures(renderer);
  Draw(renderer, textures, quads, width, height);
  std::fprintf(stderr, "first full frame shown %llu ms after start (%d pictures, %s)\n",
               static_cast<unsigned long long>(SDL_GetTicks64()), quads, info.name);

  const double start = Now();
  const double cpuStart = CpuSeconds();
  int frames = 1;
  if (mode == "idle" || mode == "paced") {
    SDL_DisplayMode display{};
    const int hz = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &display) == 0 && display.refresh_rate > 0
                       ? display.refresh_rate
                       : 60;
    double lastStart = Now();
    for (bool running = true; running && Now() - start < seconds;) {
      SDL_Event event;
      bool redraw = mode == "paced";
      const double wait = mode == "paced" ? lastStart + 0.95 / hz - Now() : 0.1;
      if (wait > 0.0005 && SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(wait * 1000.0)))) {
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) redraw = true;
      }
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) running = false;
      }
      if (mode == "paced" && Now() - lastStart < 0.95 / hz) continue;
      lastStart = Now();
      if (redraw) {
        Draw(renderer, textures, quads, width, height);
        ++frames;
      }
    }
  }
  std::fprintf(stderr, "cpu %.3f s over %.3f s, %d frames\n", CpuSeconds() - cpuStart, Now() - start, frames);
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
