// Turns a parsed sound recipe into a clip. Deterministic: the same recipe (seed included) gives
// the same samples, every time. Each layer's notes and repeats are rendered one by one (wave,
// then filter, then envelope, so every note starts and ends at zero), echoed, panned and summed;
// the sum passes a 15 Hz DC blocker and the master volume, and is clamped to 16 bits.
//
// A looping recipe is exactly its planned length (bars at the tempo, else `length`) rounded to a
// whole frame; whatever runs past the end (a release, an echo) is added back at the start and
// the DC blocker runs round the loop twice, so the last frame leads smoothly into the first.
// A one-shot ends 30 ms after its content, or at `length` (content past it fades out in 5 ms).
//
// Cost grows with the oscillator work, which the parser bounds. In a release build the 16 s menu
// music (six parts) takes about 32 ms and all sixteen effects together about 25 ms
// (bench/audio_synthesis.cpp); parsing a recipe takes some 20 microseconds.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe.h"

namespace platform {

// The clip is named after recipe.FileName.
AudioClip Synthesize(const SoundRecipe& recipe);

// The same synthesis a piece at a time, for a thread that cannot give it all at once (a browser
// page's, between frames): each Step renders one note of one layer, ends a layer (its echo), or
// runs one of the finishing passes, in Synthesize's order; the clip is the same to the bit.
class SynthesisSteps {
 public:
  explicit SynthesisSteps(const SoundRecipe& recipe);  // plans the notes (quick)
  ~SynthesisSteps();
  SynthesisSteps(const SynthesisSteps&) = delete;
  SynthesisSteps& operator=(const SynthesisSteps&) = delete;

  // Does the next piece; true once the clip is made (and on every call after).
  bool Step();
  bool Done() const;
  // The clip, once Done (moved out: a second call gives an empty one).
  AudioClip TakeClip();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace platform
