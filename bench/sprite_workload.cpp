// The sprite workload other 2D engines are compared on, on this engine and on a bare SDL loop in
// one run: N sprites (N = 500, 2000, 8000) of four 64 x 64 bitmap pictures at 1280 x 720, each
// moving back and forth (an endless there-and-back move, out-sine), pulsing (an endless
// there-and-back scale to 1.25x), one in sixty given a new layer every frame (each changes layer
// about once a second) and all drawn sorted by layer, then by creation.
//
// The engine side is what a game writes: scene objects with a SpriteRenderer, two tweens each,
// the layer changes written to SortingOrder, then World::Step and RenderSystem::Draw. The bare
// side is the least SDL code that draws the same frame: the same interpolations over an array of
// records, a pointer sort by layer and index, and one SDL_RenderCopyF per sprite.
//
//   bench_sprite_workload [--renderer=software|gl] [Google Benchmark flags]
//
// software (the default): SDL's software renderer over a 1280 x 720 surface, flushed each
// frame; run under callgrind for instruction counts (bench/scripts/callgrind_draw.py): each
// benchmark's timed frames are dumped as one part named after it with its iteration count.
// gl: a 1280 x 720 window with SDL's OpenGL renderer, presented each frame without vsync (under a
// virtual display: xvfb-run -a -s '-screen 0 1920x1080x24'). The figure is the main thread's CPU
// time (Google Benchmark's default); the GL driver's own threads are not in it.
//
// The pairs run side by side for each N so that the machine's load weighs on both halves of a
// ratio alike; with --benchmark_repetitions=R --benchmark_enable_random_interleaving=true each
// repetition gives a ratio, and the table after the run shows their median and range, and the
// fastest engine run over the fastest bare one.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/callgrind_part.h"
#include "platform/core/file_system.h"
#include "platform/render/render_system_sdl.h"
#include "platform/picture/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kPictures = 4;
constexpr int kPicturePixels = 64;
constexpr int kLayers = 8;
constexpr int kRelayerEvery = 60;  // frames: one sprite in this many changes layer each frame
constexpr float kPulse = 1.25f;
constexpr float kPixelsPerUnit = 100.0f;  // the camera shows 7.2 units high at 720 px
constexpr double kStepSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 30;

bool useGl = false;  // --renderer=gl

std::string PictureName(int i) { return "art/ball" + std::to_string(i) + ".png"; }

// Four round pictures with a soft edge, written as PNG files to a temporary asset folder.
const std::filesystem::path& Assets() {
  static const struct Folder {
    std::filesystem::path path;
    Folder() : path(std::filesystem::temp_directory_path() / ("eatery_sprite_workload_" + std::to_string(::getpid()))) {
      std::filesystem::create_directories(path / "art");
      for (int i = 0; i < kPictures; ++i) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPicturePixels, kPicturePixels, 32, SDL_PIXELFORMAT_RGBA32);
        auto* pixels = static_cast<Uint8*>(surface->pixels);
        for (int y = 0; y < kPicturePixels; ++y) {
          for (int x = 0; x < kPicturePixels; ++x) {
            const float dx = (x + 0.5f) / kPicturePixels - 0.5f, dy = (y + 0.5f) / kPicturePixels - 0.5f;
            const float alpha = std::clamp((0.5f - std::sqrt(dx * dx + dy * dy)) * kPicturePixels, 0.0f, 1.0f);
            Uint8* p = pixels + y * surface->pitch + x * 4;
            p[0] = static_cast<Uint8>(60 * i + 40);
            p[1] = static_cast<Uint8>(220 - 40 * i);
            p[2] = static_cast<Uint8>(90 + 30 * i);
            p[3] = static_cast<Uint8>(alpha * 255.0f);
          }
        }
        IMG_SavePNG(surface, (path / PictureName(i)).string().c_str());
        SDL_FreeSurface(surface);
      }
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  platform::FileSystem::SetAssetRoot(folder.path);
  return folder.path;
}

// The same sprites for both sides, from a fixed-seed generator: where each starts and turns back
// (pixels, y down), how long a move and a pulse take, its first layer and picture.
struct Placement {
  float fromX, fromY, toX, toY;
  float moveSeconds, pulseSeconds;
  int layer;
  int picture;
};

std::vector<Placement> Scatter(int count) {
  std::vector<Placement> out;
  std::uint32_t seed = 2024;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    Placement p;
    p.fromX = 40.0f + next() * (kWidth - 80.0f);
    p.fromY = 40.0f + next() * (kHeight - 80.0f);
    p.toX = std::clamp(p.fromX + (next() - 0.5f) * 400.0f, 0.0f, static_cast<float>(kWidth));
    p.toY = std::clamp(p.fromY + (next() - 0.5f) * 400.0f, 0.0f, static_cast<float>(kHeight));
    p.moveSeconds = 0.8f + next() * 1.6f;
    p.pulseSeconds = 0.3f + next() * 0.6f;
    p.layer = static_cast<int>(next() * kLayers);
    p.picture = i % kPictures;
    out.push_back(p);
  }
  return out;
}

// The layer a sprite is given when its turn comes (the same on both sides).
int NewLayer(int sprite, long frame) { return static_cast<int>((sprite * 7 + frame) % kLayers); }

struct Screen {
  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Screen() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (useGl) {
      window = SDL_CreateWindow("sprites", 0, 0, kWidth, kHeight, 0);
      if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    } else {
      surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
      renderer = SDL_CreateSoftwareRenderer(surface);
    }
  }
  std::string Name() const {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
  }
  ~Screen() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
  }
  void EndFrame() const {
    if (window) SDL_RenderPresent(renderer);
    else SDL_RenderFlush(renderer);
  }
};

void BM_Engine(benchmark::State& state) {
  Assets();
  const int count = static_cast<int>(state.range(0));
  Screen screen;
  if (!screen.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  platform::SpriteLibrary library;
  const platform::Sprite* pictures[kPictures] = {};
  for (int i = 0; i < kPictures; ++i) {
    std::string error;
    pictures[i] = library.Get(PictureName(i), &error);
    if (!pictures[i]) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  {
    platform::World world;
    world.CreateObject("Camera").AddComponent<platform::Camera>().OrthographicSize = kHeight / 2.0f / kPixelsPerUnit;
    auto& tweens = platform::Tweens::Of(world);
    // Pixels, y down, to world units around the camera at the origin, y up.
    auto world_at = [](float x, float y) {
      return platform::Vec3{(x - kWidth / 2.0f) / kPixelsPerUnit, (kHeight / 2.0f - y) / kPixelsPerUnit, 0.0f};
    };
    std::vector<platform::SpriteRenderer*> sprites;
    for (const Placement& p : Scatter(count)) {
      auto& object = world.CreateObject("Sprite");
      object.LocalPosition = world_at(p.fromX, p.fromY);
      auto& sprite = object.AddComponent<platform::SpriteRenderer>();
      sprite.Sprite = pictures[p.picture];
      sprite.SortingOrder = p.layer;
      sprites.push_back(&sprite);
      tweens.MoveTo(object, world_at(p.toX, p.toY), p.moveSeconds)
          .SetEase(platform::Ease::OutSine)
          .SetLoops(platform::kEndlessLoops, platform::LoopType::Yoyo);
      tweens.ScaleTo(object, kPulse, p.pulseSeconds)
          .SetEase(platform::Ease::OutSine)
          .SetLoops(platform::kEndlessLoops, platform::LoopType::Yoyo);
    }
    platform::RenderSystem render(screen.renderer);
    long frame = 0;
    auto run = [&] {
      for (int i = static_cast<int>(frame % kRelayerEvery); i < count; i += kRelayerEvery)
        sprites[i]->SortingOrder = NewLayer(i, frame);
      world.Step(kStepSeconds);
      render.Draw(world);
      screen.EndFrame();
      ++frame;
    };
    for (int i = 0; i < kWarmUpFrames; ++i) run();
    CallgrindPart part;
    for (auto _ : state) run();
    part.End("BM_Engine", state);
    state.counters["sprites_drawn"] = render.LastFrame().SpritesDrawn;
    state.SetLabel(screen.Name());
  }
  state.SetItemsProcessed(state.iterations() * count);
}

float OutSine(float t) { return std::sin(t * 1.5707963f); }

// Where a there-and-back run of `seconds` a leg is at `time`, 0..1.
float ThereAndBack(double time, float seconds) {
  const double legs = time / seconds;
  const double leg = std::floor(legs);
  const float t = static_cast<float>(legs - leg);
  return OutSine(static_cast<long>(leg) % 2 == 0 ? t : 1.0f - t);
}

void BM_Bare(benchmark::State& state) {
  const auto& root = Assets();
  const int count = static_cast<int>(state.range(0));
  Screen screen;
  if (!screen.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Texture* textures[kPictures] = {};
  for (int i = 0; i < kPictures; ++i) {
    SDL_Surface* picture = IMG_Load((root / PictureName(i)).string().c_str());
    if (!picture) {
      state.SkipWithError(IMG_GetError());
      return;
    }
    textures[i] = SDL_CreateTextureFromSurface(screen.renderer, picture);
    SDL_FreeSurface(picture);
    SDL_SetTextureBlendMode(textures[i], SDL_BLENDMODE_BLEND);
  }
  struct Record {
    Placement placement;
    int index;
    int layer;
    float x, y, scale;
  };
  std::vector<Record> records;
  for (const Placement& p : Scatter(count))
    records.push_back({p, static_cast<int>(records.size()), p.layer, p.fromX, p.fromY, 1.0f});
  std::vector<Record*> order;
  for (Record& r : records) order.push_back(&r);
  double time = 0.0;
  long frame = 0;
  auto run = [&] {
    for (int i = static_cast<int>(frame % kRelayerEvery); i < count; i += kRelayerEvery)
      records[i].layer = NewLayer(i, frame);
    time += kStepSeconds;
    for (Record& r : records) {
      const Placement& p = r.placement;
      const float move = ThereAndBack(time, p.moveSeconds);
      r.x = p.fromX + (p.toX - p.fromX) * move;
      r.y = p.fromY + (p.toY - p.fromY) * move;
      r.scale = 1.0f + (kPulse - 1.0f) * ThereAndBack(time, p.pulseSeconds);
    }
    std::sort(order.begin(), order.end(), [](const Record* a, const Record* b) {
      return a->layer != b->layer ? a->layer < b->layer : a->index < b->index;
    });
    SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
    SDL_RenderClear(screen.renderer);
    for (const Record* r : order) {
      const float size = kPicturePixels * r->scale;
      const SDL_FRect destination = {r->x - size / 2.0f, r->y - size / 2.0f, size, size};
      SDL_RenderCopyF(screen.renderer, textures[r->placement.picture], nullptr, &destination);
    }
    screen.EndFrame();
    ++frame;
  };
  for (int i = 0; i < kWarmUpFrames; ++i) run();
  CallgrindPart part;
  for (auto _ : state) run();
  part.End("BM_Bare", state);
  state.SetLabel(screen.Name());
  for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_Engine)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)->Arg(8000)->Unit(benchmark::kMillisecond);

// engine / bare CPU time per N: each repetition's ratio (the i-th engine run over the i-th bare
// run), then their median and range.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const int n = std::stoi(run.run_name.args);
      (run.run_name.function_name == "BM_Engine" ? engine : bare)[n].push_back(run.GetAdjustedCPUTime());
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%s renderer, main-thread CPU per frame\n", useGl ? "OpenGL" : "software");
    std::printf("%8s %12s %12s %8s %17s %8s %5s\n", "sprites", "engine ms", "bare ms", "ratio", "range", "fastest",
                "runs");
    for (const auto& [n, engineMs] : engine) {
      const auto it = bare.find(n);
      if (it == bare.end()) continue;
      std::vector<double> ratios;
      for (std::size_t i = 0; i < std::min(engineMs.size(), it->second.size()); ++i)
        ratios.push_back(engineMs[i] / it->second[i]);
      std::sort(ratios.begin(), ratios.end());
      // The fastest run of each side over the other's: the least disturbed by a busy machine.
      const double fastest = *std::min_element(engineMs.begin(), engineMs.end()) /
                             *std::min_element(it->second.begin(), it->second.end());
      std::printf("%8d %12.3f %12.3f %8.3f %8.3f-%-8.3f %8.3f %5zu\n", n, Median(engineMs), Median(it->second),
                  Median(ratios), ratios.front(), ratios.back(), fastest, ratios.size());
    }
  }

 private:
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2.0;
  }
  std::map<int, std::vector<double>> engine;
  std::map<int, std::vector<double>> bare;
};

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // As in bench/draw_sprites.cpp: both sides on an allocator that keeps its heap mapped, so that
  // the GL driver's per-frame buffer is not faulted in again every frame.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TOP_PAD, 64 << 20);
#endif
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--renderer=gl") == 0) useGl = true;
    else if (std::strcmp(argv[i], "--renderer=software") != 0) argv[kept++] = argv[i];
  }
  argc = kept;
  if (SDL_InitSubSystem(useGl ? SDL_INIT_VIDEO : 0) != 0) {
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
