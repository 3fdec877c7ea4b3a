// Scene loading against the number of objects: parsing, building, reading fields, resolving
// references. Each root object has a child and a component with a number, a list of points and a
// reference to another root, so every stage of the loader is in the measure. The time per object
// should stay flat from 10k to 160k objects (Google Benchmark fits the complexity: O(N)).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/world.h"

namespace {

class LoadProbe : public platform::Component {
  PLATFORM_COMPONENT(LoadProbe)
 public:
  float Speed = 1.0f;
  std::vector<platform::Vec3> Spots;
  platform::SceneObject* Target = nullptr;

  static void Describe(platform::FieldList<LoadProbe>& f) {
    f.Field("Speed", &LoadProbe::Speed).Field("Spots", &LoadProbe::Spots).Field("Target", &LoadProbe::Target);
  }
};

std::string SceneText(int objects) {
  std::string text = "{\"objects\": [\n";
  for (int i = 0; i < objects; ++i) {
    const std::string n = std::to_string(i);
    text += i == 0 ? "  " : ",\n  ";
    text += "{\"name\": \"Object" + n + "\", \"position\": [" + n + ", 2], \"LoadProbe\": {\"Speed\": " + n +
            ", \"Spots\": [[1, 2], [3, 4, 5]], \"Target\": \"Object" + std::to_string(i / 2) + "/Child\"}, " +
            "\"children\": [{\"name\": \"Child\", \"scale\": 2}]}";
  }
  return text + "\n]}\n";
}

void SceneLoad(benchmark::State& state) {
  platform::ComponentRegistry::Shared().Register<LoadProbe>();
  const int objects = static_cast<int>(state.range(0));
  const std::string text = SceneText(objects);
  for (auto _ : state) {
    auto world = std::make_unique<platform::World>();
    const auto roots = platform::LoadSceneText(*world, text, "bench.json");
    benchmark::DoNotOptimize(roots.data());
    state.PauseTiming();  // the world's teardown is not loading
    world.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(objects);
  state.counters["objects_per_second"] =
      benchmark::Counter(static_cast<double>(objects) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SceneLoad)->Arg(10'000)->Arg(40'000)->Arg(160'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
