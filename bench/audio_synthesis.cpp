// The cost of turning sound recipes into clips: the home screen's music (which is synthesised
// while the home screen loads, inside its ~150 ms start-up budget), the in-game music, and every
// short effect together. Each reports the seconds of audio made per second of work
// (audio_x_realtime). Parsing is measured apart to show it is negligible.
//
// Recipes are read from the source tree's assets/ (EATERY_SOURCE_DIR when the build defines it,
// else the assets found beside the program). Links against platform_audio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/sound_recipe.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/file_system.h"

namespace {

using platform::FileSystem;
using platform::SoundRecipe;

std::filesystem::path AssetRoot() {
#ifdef EATERY_SOURCE_DIR
  return std::filesystem::path(EATERY_SOURCE_DIR) / "assets";
#else
  return FileSystem::FindDefaultAssetRoot("eatery");
#endif
}

std::string ReadRecipeText(const std::string& path, benchmark::State& state) {
  FileSystem::SetAssetRoot(AssetRoot());
  std::string error;
  const auto text = FileSystem::ReadAsset(path, &error);
  if (!text) state.SkipWithError(error.c_str());
  return text.value_or("");
}

std::vector<SoundRecipe> LoadRecipes(const std::vector<std::string>& paths, benchmark::State& state) {
  std::vector<SoundRecipe> recipes;
  for (const std::string& path : paths) {
    std::string error;
    const auto recipe = platform::ParseSoundRecipe(ReadRecipeText(path, state), path, &error);
    if (!recipe) {
      state.SkipWithError(error.c_str());
      return {};
    }
    recipes.push_back(*recipe);
  }
  return recipes;
}

void Synthesise(benchmark::State& state, const std::vector<std::string>& paths) {
  const std::vector<SoundRecipe> recipes = LoadRecipes(paths, state);
  if (recipes.empty()) return;
  double audioSeconds = 0.0;
  for (auto _ : state) {
    for (const SoundRecipe& recipe : recipes) {
      const platform::AudioClip clip = platform::Synthesize(recipe);
      audioSeconds += clip.LengthSeconds();
      benchmark::DoNotOptimize(clip.Samples.data());
    }
  }
  state.counters["audio_x_realtime"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}

void BM_SynthesiseMenuMusic(benchmark::State& state) { Synthesise(state, {"sounds/menu_music.sound"}); }
BENCHMARK(BM_SynthesiseMenuMusic)->Unit(benchmark::kMillisecond);

void BM_SynthesiseGameplayMusic(benchmark::State& state) { Synthesise(state, {"sounds/gameplay_music.sound"}); }
BENCHMARK(BM_SynthesiseGameplayMusic)->Unit(benchmark::kMillisecond);

void BM_SynthesiseAllEffects(benchmark::State& state) {
  Synthesise(state, {"sounds/result.sound", "sounds/correct.sound", "sounds/wrong.sound", "sounds/sit.sound",
                     "sounds/scan.sound", "sounds/clean_plates.sound", "sounds/wipe_table.sound",
                     "sounds/cleaned_table.sound", "sounds/change_gloves.sound", "sounds/wastafel.sound",
                     "sounds/countdown.sound", "sounds/tap.sound", "sounds/throw.sound", "sounds/pickup.sound",
                     "sounds/hurt.sound", "sounds/talk.sound"});
}
BENCHMARK(BM_SynthesiseAllEffects)->Unit(benchmark::kMillisecond);

void BM_ParseMenuMusic(benchmark::State& state) {
  const std::string text = ReadRecipeText("sounds/menu_music.sound", state);
  for (auto _ : state) {
    auto recipe = platform::ParseSoundRecipe(text, "sounds/menu_music.sound");
    benchmark::DoNotOptimize(recipe);
  }
}
BENCHMARK(BM_ParseMenuMusic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
