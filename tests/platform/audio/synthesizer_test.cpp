#include "platform/audio/synthesizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/sound_recipe.h"

namespace platform {
namespace {

SoundRecipe Parse(const std::string& text) {
  std::string error;
  auto recipe = ParseSoundRecipe(text, "test.sound", &error);
  EXPECT_TRUE(recipe) << error;
  return recipe ? *recipe : SoundRecipe{};
}

float Sample(const AudioClip& clip, std::size_t frame, int channel = 0) {
  return clip.Samples[frame * AudioClip::Channels + channel] / 32768.0f;
}

float Peak(const AudioClip& clip, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (std::size_t f = from; f < std::min(to, clip.FrameCount()); ++f) peak = std::max(peak, std::fabs(Sample(clip, f)));
  return peak;
}

// Largest jump between neighbouring frames of one channel, over [from, to).
float LargestStep(const AudioClip& clip, std::size_t from, std::size_t to, int channel) {
  float largest = 0.0f;
  for (std::size_t f = from + 1; f < to; ++f) {
    largest = std::max(largest, std::fabs(Sample(clip, f, channel) - Sample(clip, f - 1, channel)));
  }
  return largest;
}

const char* kNoisy = R"(seed 7
noise
  color pink
  filter bandpass 1200 -> 3000 q 1.5
  length 0.3
  wobble 12 0.5
tone
  wave saw
  freq 300 -> 900
  vibrato 6 0.5
  repeat 4 every 0.05
  jitter time 0.02 pitch 2 volume 0.5
  volume 0.3
)";

TEST(SynthesizerTest, SameRecipeGivesTheSameSamplesAndTheSeedChangesThem) {
  const AudioClip first = Synthesize(Parse(kNoisy));
  const AudioClip second = Synthesize(Parse(kNoisy));
  EXPECT_EQ(first.Samples, second.Samples);
  EXPECT_EQ(first.Name, "test.sound");

  const AudioClip reseeded = Synthesize(Parse(std::string("seed 8\n") + (kNoisy + 7)));
  ASSERT_EQ(reseeded.Samples.size(), first.Samples.size());
  EXPECT_NE(reseeded.Samples, first.Samples);
}

TEST(SynthesizerTest, OneShotRunsToItsLastReleasePlusAShortTailAndEndsSilent) {
  // Repeat 3 of 0.1 s held + 0.2 s release, 0.25 s apart: the last ends at 0.5 + 0.3 = 0.8 s.
  const AudioClip clip = Synthesize(Parse("tone\n  length 0.1\n  envelope 0.01 0 1 0.2\n  repeat 3 every 0.25\n"));
  EXPECT_EQ(clip.FrameCount(), static_cast<std::size_t>(std::lround(0.83 * AudioClip::SampleRate)));
  EXPECT_EQ(clip.Samples.size(), clip.FrameCount() * 2);
  EXPECT_FALSE(clip.MadeToLoop);
  EXPECT_GT(Peak(clip), 0.5f);
  // Starts from silence and is silent once the last release is over.
  EXPECT_LT(std::fabs(Sample(clip, 0)), 0.01f);
  EXPECT_LT(Peak(clip, static_cast<std::size_t>(0.805 * AudioClip::SampleRate)), 0.01f);
}

TEST(SynthesizerTest, FixedLengthPadsOrCutsWithAFade) {
  const AudioClip padded = Synthesize(Parse("length 3\ntone\n  length 0.05\n"));
  EXPECT_EQ(padded.FrameCount(), 3u * AudioClip::SampleRate);

  const AudioClip cut = Synthesize(Parse("length 0.5\ntone\n  length 2\n"));
  EXPECT_EQ(cut.FrameCount(), AudioClip::SampleRate / 2);
  EXPECT_EQ(cut.Samples[cut.Samples.size() - 2], 0);  // faded to zero, not chopped mid-wave
  EXPECT_GT(Peak(cut, 0, cut.FrameCount() / 2), 0.5f);
}

TEST(SynthesizerTest, MusicIsExactlyItsBarsLong) {
  // 3 bars of 4 at 126 BPM: 12 beats of 21000 frames.
  const AudioClip clip = Synthesize(Parse("tempo 126\nbars 3\nloop yes\ntrack\n  notes C4 E4 G4 C5 |\n"));
  EXPECT_EQ(clip.FrameCount(), 12u * 21000u);
  EXPECT_TRUE(clip.MadeToLoop);
}

TEST(SynthesizerTest, ALoopWrapsItsTailsToTheStartWithoutAClick) {
  // Nothing starts in the first beat, but the last note rings past the loop's end, its echo and
  // the noise further still: all must come round to the start, so the end runs on into it.
  const AudioClip clip = Synthesize(Parse(R"(tempo 120
bars 1
loop yes
track
  wave triangle
  envelope 0.002 0.1 0.6 0.4
  gate 1
  echo 0.3 0.5
  notes - E5 G5 C6 |
noise
  filter lowpass 800
  at 0.5
  length 1.6
)"));
  const std::size_t frames = clip.FrameCount();
  ASSERT_EQ(frames, 2u * AudioClip::SampleRate);
  EXPECT_GT(Peak(clip, 0, 100), 0.05f);
  for (int channel = 0; channel < 2; ++channel) {
    const float wrapStep = std::fabs(Sample(clip, 0, channel) - Sample(clip, frames - 1, channel));
    // No larger than the steps on either side of the wrap: no click.
    const float nearby = std::max(LargestStep(clip, frames - 64, frames, channel), LargestStep(clip, 0, 64, channel));
    EXPECT_LE(wrapStep, nearby * 1.5f + 1.0f / 32768.0f) << "channel " << channel;
  }
}

TEST(SynthesizerTest, PitchFollowsTheRecipe) {
  // A 441 Hz sine crosses zero upwards 441 times a second; half the clip holds a steady tone.
  const AudioClip clip = Synthesize(Parse("tone\n  freq 441\n  length 1\n  envelope 0.01 0 1 0.01\n"));
  int crossings = 0;
  for (std::size_t f = 22050; f < 44100; ++f) {
    if (Sample(clip, f - 1) < 0.0f && Sample(clip, f) >= 0.0f) ++crossings;
  }
  EXPECT_NEAR(crossings, 220, 1);
}

TEST(SynthesizerTest, PanMovesALayerBetweenChannels) {
  const AudioClip clip = Synthesize(Parse("tone\n  pan -1\n  length 0.2\n"));
  EXPECT_GT(Peak(clip), 0.5f);
  float right = 0.0f;
  for (std::size_t f = 0; f < clip.FrameCount(); ++f) right = std::max(right, std::fabs(Sample(clip, f, 1)));
  EXPECT_EQ(right, 0.0f);
}

}  // namespace
}  // namespace platform
