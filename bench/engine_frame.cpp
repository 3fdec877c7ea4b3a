// The cost of one engine frame (World::Step at 60 Hz) for N scene objects, each with a running
// tween (an endless there-and-back move, out-sine), a timed routine waiting in a loop and, where
// the physics module is built, a trigger area that the tween moves. Beside it, in the same run, a
// plain C++ loop over N records doing the same interpolation and countdown, so the ratio of the
// two can be read off one run.
//
// A counting operator new checks that a running frame allocates nothing: each engine benchmark
// reports allocs_per_frame and fails if it is not 0.
//
// Links against platform_tween and platform_scene (and platform_physics for the trigger areas).
#include <benchmark/benchmark.h>

#include "bench/counting_allocator.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

#if __has_include("platform/physics/physics_system.h")
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#define EATERY_BENCH_TRIGGERS 1
#else
#define EATERY_BENCH_TRIGGERS 0
#endif

namespace {

using namespace platform;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kTweenSeconds = 1.0f;
constexpr float kWaitSeconds = 0.5f;

Vec3 Home(int i) { return {static_cast<float>(i % 100) * 3.0f, static_cast<float>(i / 100) * 3.0f, 0.0f}; }

class Wanderer : public Component {
  PLATFORM_COMPONENT(Wanderer)
 public:
  int Ticks = 0;

  void OnCreate() override {
    StartRoutine(Tick(this));
    Tweens::Of(*this)
        .MoveTo(Object(), Object().LocalPosition + Vec3(1, 1, 0), kTweenSeconds)
        .SetEase(Ease::OutSine)
        .SetLoops(kEndlessLoops, LoopType::Yoyo);
  }

 private:
  static Routine Tick(Wanderer* self) {
    for (;;) {
      co_await WaitSeconds(kWaitSeconds);
      ++self->Ticks;
    }
  }
};

void EngineFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool triggers = state.range(1) != 0;
  World world;
  Tweens::Of(world);
#if EATERY_BENCH_TRIGGERS
  if (triggers) world.AddSystem(std::make_unique<PhysicsSystem>());
#endif
  for (int i = 0; i < count; ++i) {
    SceneObject& object = world.CreateObject("wanderer");
    object.LocalPosition = Home(i);
#if EATERY_BENCH_TRIGGERS
    if (triggers) object.AddComponent<BoxCollider>().IsTrigger = true;
#endif
    object.AddComponent<Wanderer>();
  }
  // Two seconds of frames: pools and queues reach their working size, every routine has woken.
  for (int i = 0; i < 120; ++i) world.Step(kFrameSeconds);

  const std::size_t before = bench::allocationCount.load();
  for (auto _ : state) world.Step(kFrameSeconds);
  const std::size_t allocations = bench::allocationCount.load() - before;

  const double perFrame = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = perFrame;
  state.counters["objects"] = count;
  state.SetItemsProcessed(state.iterations() * count);
  if (allocations != 0) state.SkipWithError("a running frame allocated on the heap");
}

// The same work by hand: an endless there-and-back out-sine move of a position and a repeating
// countdown per record, in one flat array. It does the engine's math in the engine's precision
// (time in double, the curve's fraction rounded to float, its sine in double, positions in float)
// and reads each record's duration, as the engine must: a constant 1 s would let the compiler
// drop the division.
struct Plain {
  float from[3], to[3], position[3];
  float durationSeconds;
  double elapsedSeconds;
  float waitSeconds;
  int ticks;
};

void PlainLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Plain> items(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Vec3 home = Home(i);
    items[static_cast<std::size_t>(i)] = {{home.x, home.y, home.z}, {home.x + 1, home.y + 1, home.z},
                                          {home.x, home.y, home.z}, kTweenSeconds, 0.0, kWaitSeconds, 0};
  }
  const float dt = static_cast<float>(kFrameSeconds);
  for (auto _ : state) {
    for (Plain& p : items) {
      p.elapsedSeconds += dt;
      const double x = p.elapsedSeconds / p.durationSeconds;
      const auto loop = static_cast<std::int64_t>(x);  // x >= 0: truncation is floor
      const double u = x - static_cast<double>(loop);
      const float t = static_cast<float>((loop & 1) == 0 ? u : 1.0 - u);
      const float eased = static_cast<float>(std::sin(static_cast<double>(t) * 1.57079632679489661923));
      for (int k = 0; k < 3; ++k) p.position[k] = (1.0f - eased) * p.from[k] + eased * p.to[k];
      p.waitSeconds -= dt;
      if (p.waitSeconds <= 0.0f) {
        p.waitSeconds += kWaitSeconds;
        ++p.ticks;
      }
    }
    benchmark::DoNotOptimize(items.data());
    benchmark::ClobberMemory();
  }
  state.counters["objects"] = count;
  state.SetItemsProcessed(state.iterations() * count);
}

constexpr int kSizes[] = {100, 1000, 2000, 10000};

// Each size without trigger areas (tweens and routines alone), then with them.
void EngineSizes(benchmark::internal::Benchmark* b) {
  for (int count : kSizes) {
    b->Args({count, 0});
    if (EATERY_BENCH_TRIGGERS) b->Args({count, 1});
  }
  b->ArgNames({"objects", "triggers"})->Unit(benchmark::kMicrosecond);
}

void PlainSizes(benchmark::internal::Benchmark* b) {
  for (int count : kSizes) b->Arg(count);
  b->ArgName("objects")->Unit(benchmark::kMicrosecond);
}

BENCHMARK(EngineFrame)->Apply(EngineSizes);
BENCHMARK(PlainLoop)->Apply(PlainSizes);

}  // namespace

BENCHMARK_MAIN();
