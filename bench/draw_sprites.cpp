// The CPU cost of one drawn frame of N animated sprites (N = 500, 2000, 8000) on the software
// renderer at 1280 x 720: the engine's frame (World::Step with each sprite's Animator, then
// RenderSystem::Draw with its sorting, transforms, texture cache and tints) against the least
// SDL_Renderer code that draws the same picture: the same 64 x 64 rasters of the same four SVG
// frames, the same sprites in the same order, with the same copy calls (SDL_RenderCopyF, and
// SDL_RenderCopyExF for the mirrored ones). Both flush the renderer every frame, so the blits
// themselves are inside the figure. After the run a table gives engine / bare CPU time for each
// N (the median when run with --benchmark_repetitions). The engine reports rasters_in_frames,
// which must stay 0: every frame of the animation is rasterised before timing starts.
//
// With --window, both sides draw into a hidden window through the renderer SDL picks (set
// SDL_RENDER_DRIVER, e.g. opengl under a virtual display) instead, and read back one pixel each
// frame so that a GPU renderer's queue cannot grow from frame to frame. The CPU time is the main
// thread's (Google Benchmark's default: a GPU renderer's own threads are not in it).
//
// Both sides run with the C library's heap never handed back to the system: the GL driver
// allocates and frees a large buffer every frame, and in the bare program nothing else lives above
// it, so the heap top was returned and faulted in again each frame (about 2.5 times the bare
// program's main-thread CPU at 2,000 sprites), while the engine's own allocations kept it mapped.
// That was the allocator's cost, not drawing's.
//
// Under callgrind (valgrind --tool=callgrind --instr-atstart=no) each benchmark's timed frames,
// and only those, are dumped as one part named after the benchmark with its iteration count:
// instruction counts per frame come from those parts.
//
// Pictures are written to a temporary folder used as the asset root. Links against
// platform_render (through platform_app in the bench build).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "bench/callgrind_part.h"
#include "platform/core/file_system.h"
#include "platform/render/animation_controller.h"
#include "platform/render/animator.h"
#include "platform/render/render_system_sdl.h"
#include "platform/picture/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 4;
constexpr float kFrameRate = 8.0f;
constexpr int kSpritePixels = 64;       // 0.64 world units at 100 pixels a unit
constexpr float kOrthographicSize = 3.6f;  // 720 px / (2 * 3.6) = 100 px a unit
constexpr double kStepSeconds = 1.0 / 60.0;
constexpr int kWarmUpSteps = 40;  // 0.67 s: past the fourth frame even at the slowest speed

// A small walking figure, one pose per frame, with transparent surroundings like real art.
std::string FrameSvg(int frame) {
  const int swing = (frame % 2 == 0 ? 1 : -1) * (frame < 2 ? 6 : 10);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
         "<circle cx=\"32\" cy=\"14\" r=\"10\" fill=\"#f2c7a0\"/>"
         "<rect x=\"20\" y=\"24\" width=\"24\" height=\"24\" rx=\"6\" fill=\"#d04848\"/>"
         "<rect x=\"" + std::to_string(22 + swing / 2) + "\" y=\"46\" width=\"8\" height=\"16\" fill=\"#33415c\"/>"
         "<rect x=\"" + std::to_string(34 - swing / 2) + "\" y=\"46\" width=\"8\" height=\"16\" fill=\"#33415c\"/>"
         "<circle cx=\"" + std::to_string(14 + swing) + "\" cy=\"34\" r=\"5\" fill=\"#f2c7a0\"/>"
         "</svg>";
}

const std::filesystem::path& Assets() {
  static const struct Folder {
    std::filesystem::path path;
    Folder() : path(std::filesystem::temp_directory_path() / ("eatery_draw_sprites_" + std::to_string(::getpid()))) {
      std::filesystem::create_directories(path / "art");
      std::string frames;
      for (int i = 0; i < kFrames; ++i) {
        std::ofstream(path / ("art/walk" + std::to_string(i) + ".svg")) << FrameSvg(i);
        frames += (i ? ", " : "") + std::string("\"art/walk") + std::to_string(i) + ".svg\"";
      }
      std::filesystem::create_directories(path / "anim");
      std::ofstream(path / "anim/walk.json") << "{\"States\": [{\"Name\": \"Walk\", \"Frames\": [" << frames
                                             << "], \"FrameRate\": " << kFrameRate << "}]}";
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  platform::FileSystem::SetAssetRoot(folder.path);
  return folder.path;
}

// The same scattered sprites for both sides: position in pixels, sorting order, mirroring and a
// playback speed, from a fixed-seed generator.
struct Placement {
  float x, y;
  int order;
  bool flip;
  float speed;
};

std::vector<Placement> Scatter(int count) {
  std::vector<Placement> out;
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    Placement p;
    p.x = next() * (kWidth - kSpritePixels) + kSpritePixels / 2.0f;
    p.y = next() * (kHeight - kSpritePixels) + kSpritePixels / 2.0f;
    p.order = static_cast<int>(next() * 4.0f);
    p.flip = next() < 0.5f;
    p.speed = 0.75f + next() * 0.5f;
    out.push_back(p);
  }
  return out;
}

bool useWindow = false;  // --window

// A software renderer over a 1280 x 720 surface, or with --window a hidden window's renderer.
struct Screen {
  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Screen() {
    if (useWindow) {
      SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
      window = SDL_CreateWindow("draw", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
      if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    } else {
      surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
      renderer = SDL_CreateSoftwareRenderer(surface);
    }
  }
  ~Screen() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
  }
  // Everything asked for so far is drawn: a GPU renderer has finished once a pixel is read back.
  void Finish() const {
    SDL_RenderFlush(renderer);
    if (!window) return;
    Uint32 pixel = 0;
    const SDL_Rect one = {0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  }
};

void BM_EngineFrame(benchmark::State& state) {
  Assets();
  const int count = static_cast<int>(state.range(0));
  Screen screen;
  if (!screen.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    platform::World world;
    world.CreateObject("Camera").AddComponent<platform::Camera>().OrthographicSize = kOrthographicSize;
    std::string error;
    const auto* controller = platform::AnimationControllerLibrary::Of(platform::EngineContext::Current()).Get("anim/walk.json", &error);
    if (!controller) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (const Placement& p : Scatter(count)) {
      auto& object = world.CreateObject("Walker");
      // Pixels to world units around the camera at the origin, y up.
      object.LocalPosition = {(p.x - kWidth / 2.0f) / 100.0f, (kHeight / 2.0f - p.y) / 100.0f, 0.0f};
      auto& sprite = object.AddComponent<platform::SpriteRenderer>();
      sprite.SortingOrder = p.order;
      sprite.FlipX = p.flip;
      auto& animator = object.AddComponent<platform::Animator>();
      animator.SetController(controller);
      animator.Speed = p.speed;
    }
    platform::RenderSystem render(screen.renderer);
    // Components started and every frame shown (so rasterised) once: not part of a frame's cost.
    for (int i = 0; i < kWarmUpSteps; ++i) {
      world.Step(kStepSeconds);
      render.Draw(world);
    }
    screen.Finish();
    const int rastersBefore = render.SpriteTextures().RasterCount();
    CallgrindPart part;
    for (auto _ : state) {
      world.Step(kStepSeconds);
      render.Draw(world);
      screen.Finish();
    }
    part.End("BM_EngineFrame", state);
    state.counters["sprites_drawn"] = render.LastFrame().SpritesDrawn;
    // Must be 0: a raster inside the timed frames would be a hitch, not drawing.
    state.counters["rasters_in_frames"] = render.SpriteTextures().RasterCount() - rastersBefore;
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_BareSdlFrame(benchmark::State& state) {
  const auto& root = Assets();
  const int count = static_cast<int>(state.range(0));
  Screen screen;
  if (!screen.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  // The engine's textures exactly: the SVG rasterised 64 pixels wide, made static from the
  // surface, blended and smoothly scaled, copied from a source rectangle of the whole raster.
  SDL_Texture* textures[kFrames] = {};
  for (int i = 0; i < kFrames; ++i) {
    SDL_RWops* file = SDL_RWFromFile((root / ("art/walk" + std::to_string(i) + ".svg")).string().c_str(), "rb");
    SDL_Surface* raster = file ? IMG_LoadSizedSVG_RW(file, kSpritePixels, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!raster) {
      state.SkipWithError(IMG_GetError());
      return;
    }
    textures[i] = SDL_CreateTextureFromSurface(screen.renderer, raster);
    SDL_FreeSurface(raster);
    SDL_SetTextureBlendMode(textures[i], SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(textures[i], SDL_ScaleModeLinear);
  }
  std::vector<Placement> sprites = Scatter(count);
  std::stable_sort(sprites.begin(), sprites.end(), [](const Placement& a, const Placement& b) { return a.order < b.order; });
  std::vector<double> phase(sprites.size(), 0.0);
  const float half = kSpritePixels / 2.0f;
  const SDL_FPoint centre = {half, half};
  const SDL_Rect source = {0, 0, kSpritePixels, kSpritePixels};
  auto frame = [&] {
    SDL_SetRenderDrawColor(screen.renderer, 26, 26, 31, 255);
    SDL_RenderClear(screen.renderer);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const Placement& p = sprites[i];
      phase[i] += kStepSeconds * p.speed * kFrameRate;
      const SDL_FRect destination = {p.x - half, p.y - half, static_cast<float>(kSpritePixels),
                                     static_cast<float>(kSpritePixels)};
      SDL_Texture* texture = textures[static_cast<int>(phase[i]) % kFrames];
      if (p.flip) {
        SDL_RenderCopyExF(screen.renderer, texture, &source, &destination, 0.0, &centre, SDL_FLIP_HORIZONTAL);
      } else {
        SDL_RenderCopyF(screen.renderer, texture, &source, &destination);
      }
    }
    screen.Finish();
  };
  for (int i = 0; i < kWarmUpSteps; ++i) frame();
  CallgrindPart part;
  for (auto _ : state) frame();
  part.End("BM_BareSdlFrame", state);
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  state.SetItemsProcessed(state.iterations() * count);
}

// Side by side for each N, so a change in the machine's load touches both halves of a ratio alike.
BENCHMARK(BM_EngineFrame)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFrame)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFrame)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrame)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFrame)->Arg(8000)->Unit(benchmark::kMillisecond);

// Prints engine / bare CPU time per N once every run is in.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // One figure per benchmark: the median of repetitions when there are some.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
      const std::string& function = run.run_name.function_name;
      const int n = std::stoi(run.run_name.args);
      auto& table = function == "BM_EngineFrame" ? engine : bare;
      if (median || table.count(n) == 0) table[n] = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%8s %14s %14s %8s\n", "sprites", "engine ms", "bare SDL ms", "ratio");
    for (const auto& [n, engineMs] : engine) {
      const auto it = bare.find(n);
      if (it == bare.end()) continue;
      std::printf("%8d %14.3f %14.3f %8.3f\n", n, engineMs, it->second, engineMs / it->second);
    }
  }

 private:
  std::map<int, double> engine;
  std::map<int, double> bare;
};

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // See the header: the same allocator for both sides, one that keeps what it has.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest it takes
  mallopt(M_TOP_PAD, 64 << 20);
#endif
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") != 0) continue;
    useWindow = true;
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    break;
  }
  if (useWindow && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
