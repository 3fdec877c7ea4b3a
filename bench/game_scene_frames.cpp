// Headless frames a second of the game scene while a wave of four customers enters, through the
// real program: the home screen, Normal mode pressed by the input script
// bench/scripts/normal_mode.txt, then the attendant scanning each customer at the door, the hand
// washing and the walks to the queue, until the queue opens for seating (about 21 s of game time,
// some 1,250 frames). That is one round. Only the game scene's frames are timed: start-up, the
// home screen and the frames that load the game scene are not. No drawing (headless draws only
// for screenshots).
//
// GameSceneWaveEntering replays the round in one program through the in-game restart, so its
// figure is the steady cost of a frame. GameSceneFirstWaveEntering starts a fresh program for
// every round, so it also pays for each sound being made the first time it plays.
//
// The home scene's wave table is kept, with its first wave of four moved to the front, so Normal
// play starts with it. A counting operator new reports the heap allocations of a timed frame.
#include <benchmark/benchmark.h>

#include "bench/counting_allocator.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "app/game_program.h"
#include "customers/queue_manager.h"
#include "game_state/game_manager.h"
#include "game_state/wave_manager.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace {

constexpr std::size_t kWaveCustomers = 4;
constexpr int kGameScene = 1;
// Far more than the entrance needs; a round that reaches it has gone wrong.
constexpr int kRoundFrameLimit = 60 * 120;

// The program from start-up until the game scene is loaded and its first wave spawned.
class Program {
 public:
  explicit Program(const std::filesystem::path& dataDir) {
    platform::ProgramOptions options;
    options.Headless = true;
    options.DataDir = dataDir.string();
    options.AssetsDir = EATERY_SOURCE_DIR "/assets";
    options.InputFile = EATERY_SOURCE_DIR "/bench/scripts/normal_mode.txt";
    options.Frames = INT64_MAX;
    engine = std::make_unique<platform::Engine>(eatery::Description(), options);
    {
      const platform::EngineContext::Scope quiet(engine->Context());  // the engine's log, kept quiet
      platform::Log::SetEchoToStderr(false);
      platform::Log::AddSink([](std::string_view) {});
    }
    if (!engine->Start(&error)) return;
    if (!FirstWaveOfFour()) return;
    for (int i = 0; i < kRoundFrameLimit && engine->GetWorld().CurrentSceneIndex() != kGameScene; ++i)
      if (!engine->RunFrame()) break;
    if (engine->GetWorld().CurrentSceneIndex() != kGameScene || !eatery::QueueManager::Of(engine->GetWorld()) ||
        !eatery::GameManager::Of(engine->GetWorld()))
      error = "the Normal mode button did not load the game scene";
  }

  const std::string& Error() const { return error; }
  std::size_t Objects() { return engine->GetWorld().ObjectCount(); }

  // One frame of the round; false (with Error) when the run stopped or the wave never entered.
  bool Frame() {
    if (!engine->RunFrame()) error = "the run stopped";
    if (++roundFrames > kRoundFrameLimit) error = "the wave did not finish entering";
    return error.empty();
  }

  // The queue is open: every customer of the wave has entered and stands on its spot.
  bool Entered() {
    const eatery::QueueManager* queue = eatery::QueueManager::Of(engine->GetWorld());
    return queue->QueueList.size() == kWaveCustomers && queue->IsQueueReady();
  }

  // What the in-game restart button does: the game scene is loaded again and the game restarts
  // at the first wave.
  void Restart() {
    eatery::GameManager::Of(engine->GetWorld())->IsRestart = true;
    engine->GetWorld().LoadScene(kGameScene);
    if (!engine->RunFrame()) error = "the run stopped";
    eatery::GameManager::Of(engine->GetWorld())->RestartGame();
    roundFrames = 0;
  }

 private:
  bool FirstWaveOfFour() {
    eatery::WaveManager* waves = eatery::WaveManager::Of(engine->GetWorld());
    if (!waves) {
      error = "the home scene has no WaveManager";
      return false;
    }
    for (const eatery::WaveInfo& wave : waves->WaveDetail) {
      if (wave.CustomerNumber.size() != kWaveCustomers) continue;
      const eatery::WaveInfo first = wave;
      waves->WaveDetail.insert(waves->WaveDetail.begin(), first);
      return true;
    }
    error = "the wave table has no wave of four customers";
    return false;
  }

  std::unique_ptr<platform::Engine> engine;
  std::string error;
  int roundFrames = 0;
};

// A data folder of a player who has done the first-run tutorial, with the sound off; removed with
// the benchmark.
class BenchData {
 public:
  BenchData() : path(std::filesystem::temp_directory_path() / "eatery-bench-game-scene") {
    platform::RegisterPlatformComponents();
    eatery::RegisterGameComponents();
    platform::Log::SetEchoToStderr(false);
    sink = platform::Log::AddSink([](std::string_view) {});
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    std::ofstream(path / "save.json")
        << R"({"version": 1, "values": {"AudioMute": {"bool": true}, "TutDone3": {"bool": true}}})" << '\n';
  }
  ~BenchData() {
    platform::Log::RemoveSink(sink);
    std::filesystem::remove_all(path);
  }
  BenchData(const BenchData&) = delete;
  BenchData& operator=(const BenchData&) = delete;

  const std::filesystem::path path;

 private:
  platform::Log::SinkId sink = 0;
};

void Report(benchmark::State& state, std::size_t allocations, std::int64_t rounds, std::size_t objects) {
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["rounds"] = static_cast<double>(rounds);
  state.counters["objects"] = static_cast<double>(objects);
}

// The wave entering again and again in one program, as after the in-game restart: every sound
// it plays was made during an untimed first round.
void GameSceneWaveEntering(benchmark::State& state) {
  const BenchData data;
  Program program(data.path);
  while (program.Error().empty() && !program.Entered()) program.Frame();
  const std::size_t objects = program.Error().empty() ? program.Objects() : 0;  // with the wave queued
  if (program.Error().empty()) program.Restart();
  if (!program.Error().empty()) {
    state.SkipWithError(program.Error().c_str());
    return;
  }
  std::int64_t rounds = 1;
  std::size_t allocations = 0;
  std::size_t before = bench::allocationCount.load();
  for (auto _ : state) {
    if (!program.Frame()) {
      state.SkipWithError(program.Error().c_str());
      break;
    }
    if (!program.Entered()) continue;
    state.PauseTiming();
    allocations += bench::allocationCount.load() - before;
    program.Restart();
    ++rounds;
    before = bench::allocationCount.load();
    state.ResumeTiming();
  }
  allocations += bench::allocationCount.load() - before;
  Report(state, allocations, rounds, objects);
}
BENCHMARK(GameSceneWaveEntering)->MinTime(2.0);

// The first wave of a freshly started program, as a player meets it: each sound is made when it
// first plays (the first scan, the first hand washing), inside a timed frame.
void GameSceneFirstWaveEntering(benchmark::State& state) {
  const BenchData data;
  auto program = std::make_unique<Program>(data.path);
  std::size_t objects = 0;
  std::int64_t rounds = 1;
  std::size_t allocations = 0;
  std::size_t before = bench::allocationCount.load();
  for (auto _ : state) {
    if (!program->Error().empty() || !program->Frame()) {
      state.SkipWithError(program->Error().c_str());
      break;
    }
    if (!program->Entered()) continue;
    state.PauseTiming();
    allocations += bench::allocationCount.load() - before;
    objects = program->Objects();
    program.reset();
    program = std::make_unique<Program>(data.path);
    ++rounds;
    before = bench::allocationCount.load();
    state.ResumeTiming();
  }
  allocations += bench::allocationCount.load() - before;
  program.reset();
  Report(state, allocations, rounds, objects);
}
BENCHMARK(GameSceneFirstWaveEntering)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
