// The text recipe of one sound (assets/sounds/<name>.sound) and its parser.
//
// A recipe is a list of lines; a word starting with `#` starts a comment (so C#5 is a note);
// indentation is only for the reader. Lines
// before the first layer set the whole sound; `tone`, `noise` and `track` start a layer (an
// optional label after the word names it in the reader's mind only), and the lines after it set
// that layer until the next one. Times are seconds, frequencies Hz, pitches semitones, track
// times beats. Every layer is rendered, filtered and panned on its own, then all are summed.
//
//   Whole sound:
//     volume X              master gain (default 1)
//     seed N                seed of every random choice: noise, jitter (default 1)
//     length S              clip length; shorter content is padded with silence, longer content
//                           is cut with a short fade (default: where the content ends)
//     loop yes|no           the clip is made to loop: everything that runs past the end wraps
//                           around to the start, so the wrap is seamless (needs bars or length)
//     tempo BPM             beats per minute, for tracks
//     meter N               beats per bar (default 4)
//     bars N                the piece is N bars long; shorter tracks repeat to fill it
//   Any layer:
//     at S                  start time (default 0)
//     volume X              layer gain (default 1)
//     pan X                 -1 left .. 1 right (default 0)
//     envelope A D S R      attack, decay seconds, sustain level 0..1, release seconds
//                           (default 0.005 0 1 0.05); attack and release never go below 1 ms
//     filter lowpass|highpass|bandpass HZ [-> HZ] [q Q]   12 dB/octave, cutoff may slide
//                           over each note (default q 0.707)
//     repeat N every S      play the layer N times, S apart (default once)
//     jitter [time S] [pitch ST] [volume X]   random spread of each repeat or note: start
//                           time up to ±S, pitch up to ±ST, gain down by up to X
//     echo DELAY FEEDBACK   repeating echo, each one FEEDBACK (0..0.95) times the last
//     tremolo HZ DEPTH      regular swell of the gain, DEPTH 0..1
//     wobble HZ DEPTH       smooth random swell of the gain (water, rustle), DEPTH 0..1
//   tone (and track):
//     wave sine|square|triangle|saw    (default sine; track also takes noise)
//     partials R:A ...      extra partials at R times the pitch with gain A (bells, clinks);
//                           without it a tone is the wave alone (1:1)
//     damping X             partial R dies away X*(R-1) times faster per second
//     vibrato HZ ST         pitch wobble of ±ST semitones
//   tone only:
//     freq F [-> F]         Hz or a note name (A4, C#5, Bb3); with -> it slides
//     slide exp|linear [S]  shape of the slide and its time (default exp, over the whole tone)
//     length S              held time before the release (default 0.1)
//   noise only:
//     color white|pink|brown  (default white)
//     length S              held time before the release (default 0.1)
//   track only:
//     step BEATS            default note length (default 1)
//     gate X                part of each note's length that is held, 0..1 (default 0.9)
//     transpose ST          shift every note (default 0)
//     glide ST S            each note starts ST semitones off and glides to pitch in S
//     notes TOKEN ...       appends notes; may repeat. A token is a pitch (C5), a chord
//                           (C4+E4+G4), a rest (-) or a noise hit (x), then optionally
//                           :BEATS (2, 0.5 or 1/3) and @VELOCITY (0..1). `|` marks a bar line:
//                           every bar it closes must hold exactly `meter` beats.
//
// Example:
//   # Two rising beeps.
//   volume 0.8
//   tone
//     freq A6
//     length 0.06
//     envelope 0.003 0.02 0.6 0.04
//     repeat 2 every 0.12
//
// ParseSoundRecipe never throws and never crashes on any input; limits on lengths and counts
// keep the synthesis of any accepted recipe bounded, so a fuzzer may feed both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class NoiseColor { White, Pink, Brown };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };
enum class SlideCurve { Exponential, Linear };
enum class LayerType { Tone, Noise, Track };

struct Envelope {
  float AttackSeconds = 0.005f;
  float DecaySeconds = 0.0f;
  float SustainLevel = 1.0f;
  float ReleaseSeconds = 0.05f;
};

struct FilterSpec {
  FilterKind Kind = FilterKind::None;
  float StartHz = 1000.0f;
  float EndHz = 1000.0f;
  float Q = 0.707f;
};

struct Partial {
  float Ratio = 1.0f;
  float Amplitude = 1.0f;
};

// One note (or chord, or noise hit) of a track, in beats from the track's start.
struct TrackNote {
  double StartBeat = 0.0;
  double LengthBeats = 1.0;
  float Velocity = 1.0f;
  std::vector<float> FrequenciesHz;  // empty for a noise hit
};

struct SoundLayer {
  LayerType Type = LayerType::Tone;
  int Line = 0;  // where the layer starts in its file, for later messages

  double AtSeconds = 0.0;
  float Volume = 1.0f;
  float Pan = 0.0f;
  Envelope Adsr;
  FilterSpec Filter;
  int RepeatCount = 1;
  double RepeatEverySeconds = 0.0;
  float JitterSeconds = 0.0f;
  float JitterSemitones = 0.0f;
  float JitterVolume = 0.0f;
  float EchoDelaySeconds = 0.0f;
  float EchoFeedback = 0.0f;
  float TremoloHz = 0.0f;
  float TremoloDepth = 0.0f;
  float WobbleHz = 0.0f;
  float WobbleDepth = 0.0f;

  Waveform Wave = Waveform::Sine;
  std::vector<Partial> Partials;  // empty means the wave alone
  float Damping = 0.0f;
  float VibratoHz = 0.0f;
  float VibratoSemitones = 0.0f;

  float StartHz = 440.0f;
  float EndHz = 440.0f;
  SlideCurve Slide = SlideCurve::Exponential;
  float SlideSeconds = 0.0f;  // 0: over the whole held time
  float LengthSeconds = 0.1f;

  NoiseColor Color = NoiseColor::White;

  double StepBeats = 1.0;
  float Gate = 0.9f;
  float TransposeSemitones = 0.0f;
  float GlideSemitones = 0.0f;
  float GlideSeconds = 0.0f;
  std::vector<TrackNote> Notes;
  double LengthBeats = 0.0;  // the track's own length (sum of its tokens)
};

struct SoundRecipe {
  std::string FileName;
  float Volume = 1.0f;
  std::uint32_t Seed = 1;
  double LengthSeconds = 0.0;  // 0: where the content ends
  bool Loop = false;
  double TempoBpm = 0.0;
  int BeatsPerBar = 4;
  int Bars = 0;
  std::vector<SoundLayer> Layers;

  double SecondsPerBeat() const { return TempoBpm > 0.0 ? 60.0 / TempoBpm : 0.0; }
  // The length the piece is built to (bars, else `length`), 0 when neither is given.
  double PlannedSeconds() const;
};

// Limits that keep any accepted recipe cheap enough to synthesise.
struct SoundRecipeLimits {
  static constexpr double MaxClipSeconds = 60.0;
  static constexpr int MaxLayers = 64;
  static constexpr int MaxRepeats = 256;
  static constexpr int MaxNotesPerTrack = 4096;
  static constexpr int MaxPartials = 16;
  // Seconds of oscillator work summed over every note, repeat and partial.
  static constexpr double MaxWorkSeconds = 1200.0;
};

// Parses `text`; `fileName` (the asset path, "sounds/scan.sound") starts every error, as in
// `sounds/scan.sound:7: unknown waveform "sqare"`. On failure returns nothing and sets `error`.
std::optional<SoundRecipe> ParseSoundRecipe(std::string_view text, const std::string& fileName,
                                            std::string* error = nullptr);

// The frequency of a note name ("A4" = 440, "C#5", "Bb3"), or nothing if it is not one.
std::optional<float> NoteFrequencyHz(std::string_view name);

}  // namespace platform
