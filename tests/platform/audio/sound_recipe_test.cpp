/*
 * Checks how recipe text becomes a SoundRecipe, or an error message when it cannot. The recipes
 * are string literals handed to ParseSoundRecipe, and the file name passed beside them shows up as
 * the prefix of the messages. One table pins the exact wording of errors, two tests read good
 * recipes back field by field, and the last feeds in growing random text. Note names are also
 * tested directly through NoteFrequencyHz, which returns an empty optional for a name it does not
 * accept.
 */
#include "platform/audio/sound_recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace platform {
namespace {

struct BadRecipe {
  const char* text;
  const char* error;
};

// Each bad recipe with the exact message a writer would see.
const BadRecipe kBadRecipes[] = {
    {"tone\n  wave sine\n\n  # comment\n  freq 440\n  envelope 0.01 0.1 0.5 0.2\n  wave sqare\n",
     "sounds/scan.sound:7: unknown waveform \"sqare\""},
    {"tone\n  frq 440\n", "sounds/scan.sound:2: unknown setting \"frq\""},
    {"tone\n  freq abc\n", "sounds/scan.sound:2: \"freq\" expects a frequency in Hz or a note name, got \"abc\""},
    {"tone\n  freq 440 ->\n", "sounds/scan.sound:2: \"freq\" reads: freq HZ or freq HZ -> HZ"},
    {"tone\n  freq 30000\n", "sounds/scan.sound:2: frequency 30000 is outside 10..20000 Hz"},
    {"tone\n  freq H4\n", "sounds/scan.sound:2: \"freq\" expects a frequency in Hz or a note name, got \"H4\""},
    {"volume loud\ntone\n", "sounds/scan.sound:1: \"volume\" expects a gain, got \"loud\""},
    {"tone\n  volume 1.2.3\n", "sounds/scan.sound:2: \"volume\" expects a gain, got \"1.2.3\""},
    {"tone\n  volume nan\n", "sounds/scan.sound:2: \"volume\" expects a gain, got \"nan\""},
    {"tone\n  pan 2\n", "sounds/scan.sound:2: \"pan\" must be between -1 and 1, got 2"},
    {"tone\n  at 0.1 0.2\n", "sounds/scan.sound:2: \"at\" takes 1 value, got 2"},
    {"tone\n  envelope 0.01 0.1 0.5\n", "sounds/scan.sound:2: \"envelope\" takes 4 values, got 3"},
    {"noise\n  freq 440\n", "sounds/scan.sound:2: \"freq\" belongs in a tone layer"},
    {"tone\n  color pink\n", "sounds/scan.sound:2: \"color\" belongs in a noise layer or a noise track"},
    {"tone\n  tempo 120\n", "sounds/scan.sound:2: \"tempo\" belongs before the first layer"},
    {"noise\n  seed 3\n", "sounds/scan.sound:2: \"seed\" belongs before the first layer"},
    {"tempo 120\ntrack\n  length 2\n",
     "sounds/scan.sound:3: \"length\" belongs in a tone or noise layer (a track's length is its notes)"},
    {"noise\n  wave saw\n", "sounds/scan.sound:2: \"wave\" belongs in a tone or track layer"},
    {"noise\n  step 1\n", "sounds/scan.sound:2: \"step\" belongs in a track layer"},
    {"frq 440\ntone\n", "sounds/scan.sound:1: unknown setting \"frq\""},
    {"meter 3.5\ntone\n", "sounds/scan.sound:1: \"meter\" expects a whole number of beats, got 3.5"},
    {"noise\n  filter notch 300\n", "sounds/scan.sound:2: unknown filter \"notch\""},
    {"noise\n  filter lowpass 300 q\n", "sounds/scan.sound:2: \"filter\" is missing a resonance"},
    {"tone\n  repeat 3 each 0.1\n", "sounds/scan.sound:2: \"repeat\" reads: repeat COUNT every SECONDS"},
    {"tone\n  repeat 1000 every 0.1\n", "sounds/scan.sound:2: \"repeat\" must be between 1 and 256, got 1000"},
    {"tone\n  jitter speed 2\n", "sounds/scan.sound:2: unknown jitter \"speed\"; use time, pitch or volume"},
    {"tone\n  partials 1:1 2.76\n", "sounds/scan.sound:2: partial \"2.76\" is not RATIO:GAIN, as in 2.76:0.4"},
    {"loop maybe\ntone\n", "sounds/scan.sound:1: \"loop\" expects yes or no, got \"maybe\""},
    {"tone beep extra\n", "sounds/scan.sound:1: \"tone\" takes at most a label, got \"extra\""},
    {"tempo 120\ntrack\n  notes C4 E4 | G4:4 |\n", "sounds/scan.sound:3: bar 1 holds 2 beats, expected 4"},
    {"tempo 120\ntrack\n  notes C4:4 |\n  notes C4 E4 G4 |\n", "sounds/scan.sound:4: bar 2 holds 3 beats, expected 4"},
    {"tempo 120\ntrack\n  notes C#4 H4 # a comment, but C#4 is a note\n", "sounds/scan.sound:3: unknown note \"H4\""},
    {"tempo 120\ntrack\n  notes C4+E4+\n", "sounds/scan.sound:3: unknown note \"\""},
    {"tempo 120\ntrack\n  notes C4:zero\n", "sounds/scan.sound:3: length in \"C4:zero\" is not a beat count"},
    {"tempo 120\ntrack\n  notes C4@2\n", "sounds/scan.sound:3: velocity in \"C4@2\" must be a number between 0 and 1"},
    {"tempo 120\ntrack\n  notes x\n", "sounds/scan.sound:3: hit \"x\" needs wave noise; give this track a pitch instead"},
    {"tempo 120\ntrack\n  wave noise\n  notes C4\n", "sounds/scan.sound:4: a noise track takes hits \"x\", not \"C4\""},
    {"tempo 120\ntrack\n  notes C4\n  wave noise\n", "sounds/scan.sound:4: \"wave\" must come before the track's notes"},
    {"tone\n  wave noise\n", "sounds/scan.sound:2: wave noise belongs in a track; use a noise layer instead"},
    {"track lead\n  notes C4\n", "sounds/scan.sound:1: a track needs a \"tempo\" before the first layer"},
    {"tempo 120\ntone\ntrack\n  step 1\n", "sounds/scan.sound:3: the track has no notes"},
    {"tempo 120\nbars 2\ntone\ntrack\n  notes C4 E4 G4\n",
     "sounds/scan.sound:4: the track is 3 beats long, which does not fill the 8 beats of 2 bars evenly"},
    {"# nothing but a comment\n", "sounds/scan.sound: no layers: add a tone, noise or track"},
    {"loop yes\ntone\n", "sounds/scan.sound: a looping sound needs \"bars\" (with a tempo) or \"length\""},
    {"bars 4\ntone\n", "sounds/scan.sound: \"bars\" needs a \"tempo\""},
    {"tempo 20\nbars 64\ntone\n", "sounds/scan.sound: the sound is 768 s long; the most is 60 s"},
    {"tone\n  at 50\n  length 20\n", "sounds/scan.sound:1: the layer runs to 70.05 s, past the 60 s limit"},
    {"tone\n  partials 1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1 12:1 13:1 14:1 15:1 16:1\n"
     "  length 30\n  repeat 3 every 0.1\n",
     "sounds/scan.sound: the sound needs 1442.4 s of oscillator work; the most is 1200 s"},
};

// Some limits apply to totals worked out from several settings. 64 bars of 4 beats at tempo 20 are
// 256 beats of 3 s, so 768 s against a limit of 60. Oscillator work multiplies up as well: 16
// partials, 3 repeats and 30.05 s for each give 1442.4 s against 1200, though the sound itself
// lasts only about half a minute.
TEST(SoundRecipeTest, BadRecipesNameTheFileLineAndProblem) {
  for (const BadRecipe& bad : kBadRecipes) {
    // Declared inside the loop so that a message left by the previous recipe cannot pass for this
    // one.
    std::string error;
    EXPECT_FALSE(ParseSoundRecipe(bad.text, "sounds/scan.sound", &error).has_value()) << bad.text;
    EXPECT_EQ(error, bad.error) << bad.text;
  }
}

TEST(SoundRecipeTest, ReadsLayersWithTheirSettings) {
  const char* text = R"(# two beeps
volume 0.8
seed 42
tone beep   # label is for the reader
  wave square
  freq A4 -> 880
  slide linear 0.05
  length 0.25
  envelope 0.01 0.02 0.5 0.1
  filter bandpass 800 -> 1600 q 2
  repeat 2 every 0.12
  jitter time 0.01 pitch 0.5
	pan -0.5
noise
  color pink
)";
  std::string error;
  const auto recipe = ParseSoundRecipe(text, "sounds/beep.sound", &error);
  ASSERT_TRUE(recipe) << error;
  EXPECT_FLOAT_EQ(recipe->Volume, 0.8f);
  EXPECT_EQ(recipe->Seed, 42u);
  // An assertion that ends the test, because both layers are indexed below.
  ASSERT_EQ(recipe->Layers.size(), 2u);
  const SoundLayer& tone = recipe->Layers[0];
  EXPECT_EQ(tone.Line, 4);
  EXPECT_EQ(tone.Wave, Waveform::Square);
  EXPECT_FLOAT_EQ(tone.StartHz, 440.0f);
  EXPECT_FLOAT_EQ(tone.EndHz, 880.0f);
  EXPECT_EQ(tone.Slide, SlideCurve::Linear);
  // The slide has its own duration, apart from the layer's length: the pitch takes 0.05 s of a
  // 0.25 s tone.
  EXPECT_FLOAT_EQ(tone.SlideSeconds, 0.05f);
  EXPECT_FLOAT_EQ(tone.LengthSeconds, 0.25f);
  EXPECT_FLOAT_EQ(tone.Adsr.SustainLevel, 0.5f);
  EXPECT_EQ(tone.Filter.Kind, FilterKind::Bandpass);
  EXPECT_FLOAT_EQ(tone.Filter.EndHz, 1600.0f);
  EXPECT_FLOAT_EQ(tone.Filter.Q, 2.0f);
  EXPECT_EQ(tone.RepeatCount, 2);
  EXPECT_FLOAT_EQ(tone.JitterSemitones, 0.5f);
  EXPECT_FLOAT_EQ(tone.Pan, -0.5f);
  EXPECT_EQ(recipe->Layers[1].Type, LayerType::Noise);
  EXPECT_EQ(recipe->Layers[1].Color, NoiseColor::Pink);
}

TEST(SoundRecipeTest, TrackNotesCarryBeatsChordsRestsAndVelocity) {
  // With step 1/2 a note without a length lasts half a beat. C4 takes 0 to 0.5, E4:1 takes 0.5 to
  // 1.5, the rest runs to 2.0 and the chord fills 2.0 to 3.0, which is exactly one bar of meter 3.
  const char* good = R"(tempo 120
meter 3
bars 2
track
  step 1/2
  notes C4 E4:1 - G4+B4+D5:1@0.5 |
)";
  std::string error;
  const auto recipe = ParseSoundRecipe(good, "m.sound", &error);
  ASSERT_TRUE(recipe) << error;
  const SoundLayer& track = recipe->Layers[0];
  EXPECT_DOUBLE_EQ(track.LengthBeats, 3.0);  // one bar, repeated to fill two
  ASSERT_EQ(track.Notes.size(), 3u);         // the rest takes time but makes no note
  EXPECT_DOUBLE_EQ(track.Notes[0].LengthBeats, 0.5);
  EXPECT_DOUBLE_EQ(track.Notes[1].StartBeat, 0.5);
  EXPECT_DOUBLE_EQ(track.Notes[2].StartBeat, 2.0);
  // Notes joined by + form one note with several frequencies in written order, sharing one start,
  // length and velocity.
  ASSERT_EQ(track.Notes[2].FrequenciesHz.size(), 3u);
  EXPECT_NEAR(track.Notes[2].FrequenciesHz[0], 392.0, 0.01);
  EXPECT_FLOAT_EQ(track.Notes[2].Velocity, 0.5f);
  // Two bars of 3 beats at 120 beats a minute: 6 beats of 0.5 s. The planned length follows the
  // bars, not the single written bar.
  EXPECT_DOUBLE_EQ(recipe->PlannedSeconds(), 3.0);
}

TEST(SoundRecipeTest, NoteNamesFollowEqualTemperamentFromA4) {
  EXPECT_FLOAT_EQ(*NoteFrequencyHz("A4"), 440.0f);
  // C4 lies 9 semitones below A4: 440 * 2^(-9/12) is about 261.626.
  EXPECT_NEAR(*NoteFrequencyHz("C4"), 261.626, 0.001);
  EXPECT_FLOAT_EQ(*NoteFrequencyHz("C#5"), *NoteFrequencyHz("Db5"));
  // The octave number belongs to the letter, so flattening C4 crosses into the octave below.
  EXPECT_FLOAT_EQ(*NoteFrequencyHz("Cb4"), *NoteFrequencyHz("B3"));
  // The lowest octave accepted. The result is under the 10 Hz floor of the "freq" setting, so that
  // range is not enforced by the name lookup.
  EXPECT_NEAR(*NoteFrequencyHz("C-1"), 8.176, 0.001);
  // In order: empty, no octave, a letter past G, lower case, an accidental without an octave, a
  // two-digit octave, trailing text, a double flat, and an octave below -1.
  for (const char* bad : {"", "A", "H4", "a4", "A#", "A10", "A4x", "Bbb4", "C-2"}) {
    EXPECT_FALSE(NoteFrequencyHz(bad)) << bad;
  }
}

TEST(SoundRecipeTest, NeverFailsSilentlyOnGarbage) {
  // Whatever the bytes, the parser answers with a recipe or a message; it never throws or crashes.
  std::string text;
  // A fixed seed makes each run build the same text, so a failure can be repeated. The unsigned
  // arithmetic below wraps at 32 bits by definition.
  std::uint32_t state = 12345;
  const char alphabet[] = "tone noise track freq notes C4:1/0 @ | -> 0.5 x # \n\n\t-1e9 :: ++";
  for (int i = 0; i < 2000; ++i) {
    state = state * 1664525u + 1013904223u;
    // Uses the upper bits because the low bits of such a generator repeat after short cycles. The
    // - 1 leaves out the string's terminating zero. The text grows by one character a pass, so
    // every prefix gets parsed, including ones cut off in mid-word.
    text += alphabet[(state >> 16) % (sizeof alphabet - 1)];
    std::string error;
    const auto recipe = ParseSoundRecipe(text, "fuzz.sound", &error);
    if (!recipe) {
      // rfind from position 0 can match only at the very start, so this asks whether the message
      // begins with the file name. An empty message would fail it.
      EXPECT_EQ(error.rfind("fuzz.sound", 0), 0u) << error;
    }
  }
}

}  // namespace
}  // namespace platform
