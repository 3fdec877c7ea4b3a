// Shared by the audio tests: a clip of a given length made directly, without a recipe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"

namespace platform::test {

inline AudioClip ClipOfSeconds(double seconds, std::int16_t level = 100) {
  AudioClip clip;
  clip.Name = "clip";
  clip.Samples.assign(static_cast<std::size_t>(seconds * AudioClip::SampleRate) * AudioClip::Channels, level);
  return clip;
}

}  // namespace platform::test
