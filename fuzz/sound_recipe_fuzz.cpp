// The sound recipe reader and the synthesizer: any bytes are either refused with a message, or
// accepted and synthesised into a clip within the recipe limits, with no crash and no undefined
// behaviour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/audio/sound_recipe.h"
#include "platform/audio/synthesizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto recipe = platform::ParseSoundRecipe(text, "fuzz.sound", &error);
  if (!recipe) {
    if (error.empty()) std::abort();  // a refusal must say why
    return 0;
  }
  const platform::AudioClip clip = platform::Synthesize(*recipe);
  if (clip.Samples.size() % platform::AudioClip::Channels != 0) std::abort();
  return 0;
}
