// Headless frames a second of a game-sized scene: the home scene (about 70 objects: managers,
// sound sources, the menu with its breathing buttons) stepped by the real engine, no drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/game_components.h"
#include "app/game_program.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace {

void HeadlessHomeSceneFrames(benchmark::State& state) {
  platform::RegisterPlatformComponents();
  eatery::RegisterGameComponents();
  const auto data = std::filesystem::temp_directory_path() / "eatery-bench-headless";
  platform::ProgramOptions options;
  options.Headless = true;
  options.DataDir = data.string();
  options.AssetsDir = EATERY_SOURCE_DIR "/assets";
  options.Frames = INT64_MAX;
  platform::Engine engine(eatery::Description(), options);
  {
    const platform::EngineContext::Scope quiet(engine.Context());  // the engine's log, kept quiet
    platform::Log::SetEchoToStderr(false);
    platform::Log::AddSink([](std::string_view) {});
  }
  std::string error;
  if (!engine.Start(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) engine.RunFrame();
  state.counters["objects"] = static_cast<double>(engine.GetWorld().ObjectCount());
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(data);
}
BENCHMARK(HeadlessHomeSceneFrames);

}  // namespace

BENCHMARK_MAIN();
