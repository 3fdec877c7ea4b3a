#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr double kRate = AudioClip::SampleRate;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kMinEdgeSeconds = 0.001f;
constexpr double kOneShotTailSeconds = 0.03;
constexpr double kCutFadeSeconds = 0.005;
constexpr double kDcBlockHz = 15.0;

// Small and fully specified (unlike std distributions), so a seed means the same noise on every
// standard library.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
    if (state == 0) state = 0x6D2B79F5u;
  }
  std::uint32_t NextBits() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
  float Signed() { return Unit() * 2.0f - 1.0f; }                                         // [-1, 1)

 private:
  std::uint32_t state;
};

std::uint32_t MixSeed(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x85EBCA6Bu ^ (b + 0x7F4A7C15u) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  return h;
}

// One sine table for every oscillator: cheaper than std::sin per sample, and accurate to about
// 1e-7 with linear interpolation.
constexpr int kTableSize = 4096;
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> values{};
    for (int i = 0; i <= kTableSize; ++i) values[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    return values;
  }();
  return table;
}

// phase in [0, 1).
inline float TableSine(const std::array<float, kTableSize + 1>& table, double phase) {
  const double position = phase * kTableSize;
  const int index = static_cast<int>(position);
  const float fraction = static_cast<float>(position - index);
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

// 2^x for |x| <= 1 (vibrato of up to an octave), within half a cent; std::exp2 per sample costs
// more than the oscillator itself.
inline double Exp2Small(double x) {
  const double y = x * 0.6931471805599453;
  return 1.0 + y * (1.0 + y * (0.5 + y * (1.0 / 6.0 + y * (1.0 / 24.0 + y * (1.0 / 120.0)))));
}

// Band-limited step correction, so square and saw do not alias into a harsh fizz.
inline double PolyBlep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Phases live in [0, 1) and move by less than a whole turn a sample, so one subtraction wraps
// them; this keeps the per-sample dependency chain to an add (floor or a cast costs far more).
inline double Wrap01(double phase) { return phase >= 1.0 ? phase - 1.0 : phase; }

template <Waveform Wave>
inline float WaveSample(const std::array<float, kTableSize + 1>& table, double phase, double step) {
  if constexpr (Wave == Waveform::Sine) {
    return TableSine(table, phase);
  } else if constexpr (Wave == Waveform::Saw) {
    return static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, step));
  } else if constexpr (Wave == Waveform::Square) {
    double value = phase < 0.5 ? 1.0 : -1.0;
    value += PolyBlep(phase, step);
    value -= PolyBlep(Wrap01(phase + 0.5), step);
    return static_cast<float>(value);
  } else {
    (void)table;
    (void)step;
    return static_cast<float>(1.0 - 4.0 * std::fabs(Wrap01(phase + 0.25) - 0.5));
  }
}

// RBJ biquad, transposed direct form II.
class Biquad {
 public:
  void Set(FilterKind kind, double hz, double q) {
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double w = kTwoPi * hz / kRate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    double n0 = 0.0, n1 = 0.0, n2 = 0.0;
    switch (kind) {
      case FilterKind::Lowpass:
        n0 = (1.0 - cosW) / 2.0;
        n1 = 1.0 - cosW;
        n2 = n0;
        break;
      case FilterKind::Highpass:
        n0 = (1.0 + cosW) / 2.0;
        n1 = -(1.0 + cosW);
        n2 = n0;
        break;
      case FilterKind::Bandpass:  // 0 dB peak gain
        n0 = alpha;
        n1 = 0.0;
        n2 = -alpha;
        break;
      case FilterKind::None:
        n0 = a0;
        break;
    }
    b0 = n0 / a0;
    b1 = n1 / a0;
    b2 = n2 / a0;
    a1 = -2.0 * cosW / a0;
    a2 = (1.0 - alpha) / a0;
  }
  float Process(float x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
  }

 private:
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
  double z1 = 0.0, z2 = 0.0;
};

// Attack is linear, decay and release fall on a quadratic curve, which reads as natural and still
// lands exactly on its target.
class EnvelopeShape {
 public:
  EnvelopeShape(const Envelope& envelope, double holdSeconds)
      : attack(std::max(envelope.AttackSeconds, kMinEdgeSeconds)),
        decay(envelope.DecaySeconds),
        sustain(envelope.SustainLevel),
        release(std::max(envelope.ReleaseSeconds, kMinEdgeSeconds)),
        hold(holdSeconds),
        inverseAttack(1.0 / attack),
        inverseDecay(decay > 0.0 ? 1.0 / decay : 0.0),
        inverseRelease(1.0 / release),
        releaseFrom(Held(holdSeconds)) {}

  // Where the level is zero for good: the end of the release, or of the decay when it falls to
  // silence while still held (a pluck need not be computed through its silent hold).
  double TotalSeconds() const {
    if (sustain <= 0.0 && decay > 0.0 && attack + decay < hold) return attack + decay;
    return hold + release;
  }

  // Multiplies `out` (sample i at i / rate seconds) by `gain` times the level, one stage at a
  // time so each stage is a branch-free loop.
  void Apply(std::vector<float>& out, float gain) const {
    const std::size_t n = out.size();
    auto frameAt = [n](double seconds) { return std::min(n, static_cast<std::size_t>(std::ceil(seconds * kRate))); };
    const std::size_t attackEnd = frameAt(std::min(attack, hold));
    const std::size_t decayEnd = std::max(attackEnd, frameAt(std::min(attack + decay, hold)));
    const std::size_t holdEnd = std::max(decayEnd, frameAt(hold));
    const std::size_t releaseEnd = std::max(holdEnd, frameAt(hold + release));
    const double dt = 1.0 / kRate;
    std::size_t i = 0;
    for (; i < attackEnd; ++i) out[i] *= gain * static_cast<float>(i * dt * inverseAttack);
    for (; i < decayEnd; ++i) {
      const double u = (i * dt - attack) * inverseDecay;
      out[i] *= gain * static_cast<float>(sustain + (1.0 - sustain) * (1.0 - u) * (1.0 - u));
    }
    const float held = gain * static_cast<float>(sustain);
    for (; i < holdEnd; ++i) out[i] *= held;
    for (; i < releaseEnd; ++i) {
      const double u = (i * dt - hold) * inverseRelease;
      out[i] *= gain * static_cast<float>(releaseFrom * (1.0 - u) * (1.0 - u));
    }
    for (; i < n; ++i) out[i] = 0.0f;
  }

 private:
  float Held(double t) const {
    if (t < attack) return static_cast<float>(t * inverseAttack);
    if (decay <= 0.0 || t >= attack + decay) return static_cast<float>(sustain);
    const double u = (t - attack) * inverseDecay;
    return static_cast<float>(sustain + (1.0 - sustain) * (1.0 - u) * (1.0 - u));
  }

  double attack, decay, sustain, release, hold;
  double inverseAttack, inverseDecay, inverseRelease;
  double releaseFrom;
};

// Smooth random gain between 1 and 1 - depth, a new target `hz` times a second.
class Wobble {
 public:
  Wobble(float hz, float depth, std::uint32_t seed) : rng(seed), step(hz / kRate), depthValue(depth) {
    from = rng.Unit();
    to = rng.Unit();
  }
  float Next() {
    if (step <= 0.0 || depthValue <= 0.0f) return 1.0f;
    position += step;
    if (position >= 1.0) {
      position -= std::floor(position);
      from = to;
      to = rng.Unit();
    }
    const double eased = 0.5 - 0.5 * std::cos(position * kTwoPi * 0.5);
    return static_cast<float>(1.0 - depthValue * (from + (to - from) * eased));
  }

 private:
  Rng rng;
  double step;
  float depthValue;
  double position = 0.0;
  float from = 0.0f, to = 0.0f;
};

// One sounding thing: a tone, a noise burst, or one note (all pitches of a chord together, as they
// share the filter and envelope).
constexpr int kMaxChord = 8;
struct Instance {
  double startSeconds = 0.0;
  double holdSeconds = 0.0;
  double startHz = 440.0;
  double endHz = 440.0;
  // The chord's pitches as multiples of startHz/endHz; one entry of 1 for a single pitch.
  std::array<double, kMaxChord> chord{1.0};
  int chordSize = 1;
  double slideSeconds = 0.0;  // 0: over the held time
  SlideCurve slide = SlideCurve::Exponential;
  float gain = 1.0f;
  std::uint32_t seed = 1;
};

std::vector<Instance> PlanLayer(const SoundRecipe& recipe, const SoundLayer& layer, Rng& rng) {
  std::vector<Instance> instances;
  auto jittered = [&](Instance instance) {
    if (layer.JitterSeconds > 0.0f) instance.startSeconds += layer.JitterSeconds * rng.Signed();
    if (layer.JitterSemitones > 0.0f) {
      const double factor = std::exp2(layer.JitterSemitones * rng.Signed() / 12.0);
      instance.startHz *= factor;
      instance.endHz *= factor;
    }
    if (layer.JitterVolume > 0.0f) instance.gain *= 1.0f - layer.JitterVolume * rng.Unit();
    instance.startSeconds = std::max(instance.startSeconds, 0.0);
    instance.seed = rng.NextBits();
    instances.push_back(instance);
  };

  for (int repeat = 0; repeat < layer.RepeatCount; ++repeat) {
    const double repeatStart = layer.AtSeconds + repeat * layer.RepeatEverySeconds;
    if (layer.Type != LayerType::Track) {
      Instance instance;
      instance.startSeconds = repeatStart;
      instance.holdSeconds = layer.LengthSeconds;
      instance.startHz = layer.StartHz;
      instance.endHz = layer.EndHz;
      instance.slideSeconds = layer.SlideSeconds;
      instance.slide = layer.Slide;
      instance.gain = layer.Volume;
      jittered(instance);
      continue;
    }
    const double secondsPerBeat = recipe.SecondsPerBeat();
    const double pieceBeats = static_cast<double>(recipe.Bars) * recipe.BeatsPerBar;
    const int passes = pieceBeats > 0.0 ? static_cast<int>(std::lround(pieceBeats / layer.LengthBeats)) : 1;
    const double transpose = std::exp2(layer.TransposeSemitones / 12.0);
    const double glide = std::exp2(layer.GlideSemitones / 12.0);
    for (int pass = 0; pass < passes; ++pass) {
      for (const TrackNote& note : layer.Notes) {
        Instance instance;
        instance.startSeconds = repeatStart + (pass * layer.LengthBeats + note.StartBeat) * secondsPerBeat;
        instance.holdSeconds = note.LengthBeats * layer.Gate * secondsPerBeat;
        instance.gain = layer.Volume * note.Velocity;
        instance.slideSeconds = layer.GlideSeconds;
        if (note.FrequenciesHz.empty()) {
          jittered(instance);
          continue;
        }
        instance.endHz = note.FrequenciesHz[0] * transpose;
        instance.startHz = layer.GlideSemitones != 0.0f ? instance.endHz * glide : instance.endHz;
        instance.chordSize = static_cast<int>(std::min<std::size_t>(note.FrequenciesHz.size(), kMaxChord));
        for (int c = 0; c < instance.chordSize; ++c) instance.chord[c] = note.FrequenciesHz[c] / note.FrequenciesHz[0];
        jittered(instance);
      }
    }
  }
  return instances;
}

// The pitched part of an instance: every partial of the wave, sliding and with vibrato.
template <Waveform Wave>
void RenderOscillator(const SoundLayer& layer, const Instance& instance, std::vector<float>& out) {
  const auto& table = SineTable();
  struct Voice {
    double ratio = 1.0;
    float amplitude = 1.0f;
    double phase = 0.0;
    double damp = 1.0;
    double dampStep = 1.0;
  };
  std::array<Voice, SoundRecipeLimits::MaxPartials * kMaxChord> voices{};
  std::size_t voiceCount = 0;
  const std::size_t partialCount = layer.Partials.empty() ? 1 : layer.Partials.size();
  for (int c = 0; c < instance.chordSize; ++c) {
    for (std::size_t p = 0; p < partialCount; ++p) {
      const Partial partial = layer.Partials.empty() ? Partial{} : layer.Partials[p];
      Voice voice;
      voice.ratio = instance.chord[c] * partial.Ratio;
      voice.amplitude = partial.Amplitude;
      voice.dampStep = std::exp(-layer.Damping * std::max(partial.Ratio - 1.0, 0.0) / kRate);
      voices[voiceCount++] = voice;
    }
  }
  const std::size_t frames = out.size();
  const double slideSeconds = instance.slideSeconds > 0.0 ? instance.slideSeconds : instance.holdSeconds;
  const std::size_t slideFrames = static_cast<std::size_t>(slideSeconds * kRate);
  const bool slides = instance.startHz != instance.endHz && slideFrames > 0;
  const double expStep = slides ? std::pow(instance.endHz / instance.startHz, 1.0 / slideFrames) : 1.0;
  const double linearStep = slides ? (instance.endHz - instance.startHz) / slideFrames : 0.0;
  const double vibratoStep = layer.VibratoHz / kRate;
  const double vibratoOctaves = layer.VibratoSemitones / 12.0;
  double vibratoPhase = 0.0;
  double hz = instance.startHz;
  for (std::size_t i = 0; i < frames; ++i) {
    double step = hz / kRate;
    if (vibratoOctaves > 0.0) {
      step *= Exp2Small(vibratoOctaves * TableSine(table, vibratoPhase));
      vibratoPhase = Wrap01(vibratoPhase + vibratoStep);
    }
    float sample = 0.0f;
    for (std::size_t v = 0; v < voiceCount; ++v) {
      Voice& voice = voices[v];
      const double voiceStep = step * voice.ratio;
      // Partials past Nyquist would fold back as noise; damped-out ones cost for nothing.
      if (voiceStep >= 0.45 || voice.damp < 1e-4) continue;
      sample += voice.amplitude * static_cast<float>(voice.damp) * WaveSample<Wave>(table, voice.phase, voiceStep);
      voice.phase = Wrap01(voice.phase + voiceStep);
      voice.damp *= voice.dampStep;
    }
    out[i] = sample;
    if (slides && i < slideFrames) hz = instance.slide == SlideCurve::Exponential ? hz * expStep : hz + linearStep;
  }
}

// Renders one instance, already shaped and gained, into `out` (resized to its length).
void RenderInstance(const SoundLayer& layer, const Instance& instance, std::vector<float>& out) {
  const EnvelopeShape envelope(layer.Adsr, instance.holdSeconds);
  const std::size_t frames = static_cast<std::size_t>(std::ceil(envelope.TotalSeconds() * kRate));
  out.assign(frames, 0.0f);
  Rng rng(instance.seed);

  const bool noise = layer.Type == LayerType::Noise || layer.Wave == Waveform::Noise;
  if (noise) {
    // Pink after Paul Kellet's economy filter; brown as leaky integrated white.
    float p0 = 0.0f, p1 = 0.0f, p2 = 0.0f, brown = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
      const float white = rng.Signed();
      switch (layer.Color) {
        case NoiseColor::White:
          out[i] = white * 0.6f;
          break;
        case NoiseColor::Pink:
          p0 = 0.99765f * p0 + white * 0.0990460f;
          p1 = 0.96300f * p1 + white * 0.2965164f;
          p2 = 0.57000f * p2 + white * 1.0526913f;
          out[i] = (p0 + p1 + p2 + white * 0.1848f) * 0.18f;
          break;
        case NoiseColor::Brown:
          brown = (brown + 0.02f * white) / 1.02f;
          out[i] = brown * 3.5f;
          break;
      }
    }
  } else {
    switch (layer.Wave) {
      case Waveform::Sine:
        RenderOscillator<Waveform::Sine>(layer, instance, out);
        break;
      case Waveform::Square:
        RenderOscillator<Waveform::Square>(layer, instance, out);
        break;
      case Waveform::Triangle:
        RenderOscillator<Waveform::Triangle>(layer, instance, out);
        break;
      case Waveform::Saw:
        RenderOscillator<Waveform::Saw>(layer, instance, out);
        break;
      case Waveform::Noise:
        break;
    }
  }

  if (layer.Filter.Kind != FilterKind::None) {
    Biquad filter;
    const FilterSpec& settings = layer.Filter;
    const bool sweeps = settings.StartHz != settings.EndHz;
    constexpr std::size_t kRetune = 32;
    for (std::size_t i = 0; i < frames; ++i) {
      if (i == 0 || (sweeps && i % kRetune == 0)) {
        const double u = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
        filter.Set(settings.Kind, settings.StartHz * std::pow(static_cast<double>(settings.EndHz) / settings.StartHz, u), settings.Q);
      }
      out[i] = filter.Process(out[i]);
    }
  }

  Wobble wobble(layer.WobbleHz, layer.WobbleDepth, rng.NextBits());
  const auto& table = SineTable();
  const double tremoloStep = layer.TremoloHz / kRate;
  double tremoloPhase = 0.75;  // starts at the top of the swell
  envelope.Apply(out, instance.gain);
  if (layer.TremoloDepth > 0.0f) {
    for (std::size_t i = 0; i < frames; ++i) {
      out[i] *= 1.0f - layer.TremoloDepth * (0.5f + 0.5f * TableSine(table, tremoloPhase));
      tremoloPhase = Wrap01(tremoloPhase + tremoloStep);
    }
  }
  if (layer.WobbleDepth > 0.0f) {
    for (std::size_t i = 0; i < frames; ++i) out[i] *= wobble.Next();
  }
}

// Adds `source` into `target` at `offset`; a loop wraps around, a one-shot drops what falls off.
void AddInto(std::vector<float>& target, const std::vector<float>& source, std::size_t offset, float gain, bool wrap) {
  const std::size_t size = target.size();
  if (size == 0) return;
  if (wrap) offset %= size;
  std::size_t done = 0;
  while (done < source.size() && offset < size) {
    const std::size_t count = std::min(source.size() - done, size - offset);
    float* to = target.data() + offset;
    const float* from = source.data() + done;
    for (std::size_t i = 0; i < count; ++i) to[i] += from[i] * gain;
    done += count;
    offset = wrap ? 0 : size;
  }
}

// The same, into both channels at once with their pan gains.
void AddStereo(std::vector<float>& left, std::vector<float>& right, const std::vector<float>& source, std::size_t offset,
               float leftGain, float rightGain, bool wrap) {
  const std::size_t size = left.size();
  if (size == 0) return;
  if (wrap) offset %= size;
  std::size_t done = 0;
  while (done < source.size() && offset < size) {
    const std::size_t count = std::min(source.size() - done, size - offset);
    float* __restrict toLeft = left.data() + offset;
    float* __restrict toRight = right.data() + offset;
    const float* __restrict from = source.data() + done;
    for (std::size_t i = 0; i < count; ++i) {
      toLeft[i] += from[i] * leftGain;
      toRight[i] += from[i] * rightGain;
    }
    done += count;
    offset = wrap ? 0 : size;
  }
}

int EchoTaps(float feedback) {
  if (feedback <= 0.0f) return 0;
  return std::min(40, static_cast<int>(std::ceil(std::log(0.001) / std::log(static_cast<double>(feedback)))));
}

// y = x + feedback * (y delayed): every echo in one pass. Round a loop the delayed signal comes
// from the buffer's end, so the pass repeats until what still wraps round is inaudible.
void ApplyEcho(std::vector<float>& buffer, std::size_t delay, float feedback, bool loop) {
  const std::size_t size = buffer.size();
  if (size == 0 || delay == 0 || feedback <= 0.0f) return;
  if (!loop) {
    for (std::size_t i = delay; i < size; ++i) buffer[i] += feedback * buffer[i - delay];
    return;
  }
  delay %= size;
  if (delay == 0) {
    for (float& sample : buffer) sample /= 1.0f - feedback;
    return;
  }
  const std::vector<float> dry = buffer;
  const double echoesPerRound = std::floor(static_cast<double>(size) / static_cast<double>(delay));
  const double roundsNeeded = std::ceil(std::log(1e-4) / (std::log(static_cast<double>(feedback)) * std::max(echoesPerRound, 1.0)));
  const int passes = static_cast<int>(std::clamp(roundsNeeded + 1.0, 2.0, 8.0));
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < delay; ++i) buffer[i] = dry[i] + feedback * buffer[i + size - delay];
    for (std::size_t i = delay; i < size; ++i) buffer[i] = dry[i] + feedback * buffer[i - delay];
  }
}

double LayerEndSeconds(const SoundLayer& layer, const std::vector<Instance>& instances) {
  double end = 0.0;
  for (const Instance& instance : instances) {
    end = std::max(end, instance.startSeconds + instance.holdSeconds + std::max(layer.Adsr.ReleaseSeconds, kMinEdgeSeconds));
  }
  return end + EchoTaps(layer.EchoFeedback) * static_cast<double>(layer.EchoDelaySeconds);
}

// A loop loses its mean, which is exact and keeps the wrap continuous (a constant shift is itself
// periodic). A one-shot passes a one-pole DC blocker instead, which keeps its start and end at zero.
void BlockDc(std::vector<float>& channel, bool loop) {
  if (loop) {
    if (channel.empty()) return;
    double sum = 0.0;
    for (float sample : channel) sum += sample;
    const float mean = static_cast<float>(sum / static_cast<double>(channel.size()));
    for (float& sample : channel) sample -= mean;
    return;
  }
  const double r = 1.0 - kTwoPi * kDcBlockHz / kRate;
  double x1 = 0.0, y1 = 0.0;
  for (float& sample : channel) {
    const double x = sample;
    y1 = x - x1 + r * y1;
    x1 = x;
    sample = static_cast<float>(y1);
  }
}

}  // namespace

struct SynthesisSteps::State {
  SoundRecipe recipe;
  AudioClip clip;
  std::vector<std::vector<Instance>> plans;
  std::size_t frames = 0;
  bool cut = false;
  // The two channels are made when the first layer reaches them: a first layer with echo (a
  // tune's lead) is gathered and echoed before, so that its two buffers and the channels are
  // not all held at once (a 16 s tune's are 2.8 MB each). The sums are the same either way.
  std::vector<float> left, right, dry, scratch;
  std::size_t layer = 0;
  std::size_t instance = 0;
  bool layerBegun = false;
  enum class Stage { Layers, BlockDcLeft, BlockDcRight, Samples, Done } stage = Stage::Layers;

  std::pair<std::vector<float>&, std::vector<float>&> Channels() {
    if (left.size() != frames) {
      left.assign(frames, 0.0f);
      right.assign(frames, 0.0f);
    }
    return {left, right};
  }

  explicit State(const SoundRecipe& made) : recipe(made) {
    clip.Name = recipe.FileName;
    clip.MadeToLoop = recipe.Loop;
    plans.reserve(recipe.Layers.size());
    double contentEnd = 0.0;
    for (std::size_t i = 0; i < recipe.Layers.size(); ++i) {
      Rng rng(MixSeed(recipe.Seed, static_cast<std::uint32_t>(i)));
      plans.push_back(PlanLayer(recipe, recipe.Layers[i], rng));
      contentEnd = std::max(contentEnd, LayerEndSeconds(recipe.Layers[i], plans.back()));
    }
    double clipSeconds = 0.0;
    if (recipe.Loop) {
      clipSeconds = recipe.PlannedSeconds();
    } else if (recipe.LengthSeconds > 0.0) {
      clipSeconds = recipe.LengthSeconds;
      cut = contentEnd > clipSeconds;
    } else {
      clipSeconds = contentEnd + kOneShotTailSeconds;
    }
    frames = static_cast<std::size_t>(std::llround(clipSeconds * kRate));
  }

  // One instance of the current layer, or the layer's end (its echo, and its sum into the two
  // channels).
  void LayerStep() {
    const SoundLayer& current = recipe.Layers[layer];
    const float leftGain = current.Pan > 0.0f ? 1.0f - current.Pan : 1.0f;
    const float rightGain = current.Pan < 0.0f ? 1.0f + current.Pan : 1.0f;
    const int taps = EchoTaps(current.EchoFeedback);
    // Without echo each instance goes straight to the two channels; with echo the layer is
    // gathered first and echoed as a whole.
    if (!layerBegun) {
      layerBegun = true;
      if (taps > 0) dry.assign(frames, 0.0f);
    }
    if (instance < plans[layer].size()) {
      const Instance& made = plans[layer][instance++];
      RenderInstance(current, made, scratch);
      const std::size_t offset = static_cast<std::size_t>(std::llround(made.startSeconds * kRate));
      if (taps > 0) {
        AddInto(dry, scratch, offset, 1.0f, recipe.Loop);
      } else {
        auto [l, r] = Channels();
        AddStereo(l, r, scratch, offset, leftGain, rightGain, recipe.Loop);
      }
      return;
    }
    if (taps > 0) {
      ApplyEcho(dry, static_cast<std::size_t>(std::llround(current.EchoDelaySeconds * kRate)), current.EchoFeedback,
                recipe.Loop);
      auto [l, r] = Channels();
      AddStereo(l, r, dry, 0, leftGain, rightGain, recipe.Loop);
    }
    ++layer;
    instance = 0;
    layerBegun = false;
  }

  void MakeSamples() {
    if (cut) {
      const std::size_t fade = std::min(frames, static_cast<std::size_t>(kCutFadeSeconds * kRate));
      for (std::size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        left[frames - 1 - i] *= gain;
        right[frames - 1 - i] *= gain;
      }
    }
    clip.Samples.resize(frames * AudioClip::Channels);
    auto toSample = [&](float value) {
      const float scaled = std::clamp(value * recipe.Volume, -1.0f, 1.0f) * 32767.0f;
      return static_cast<std::int16_t>(scaled < 0.0f ? scaled - 0.5f : scaled + 0.5f);
    };
    for (std::size_t f = 0; f < frames; ++f) {
      clip.Samples[f * 2] = toSample(left[f]);
      clip.Samples[f * 2 + 1] = toSample(right[f]);
    }
    left = {};
    right = {};
  }
};

SynthesisSteps::SynthesisSteps(const SoundRecipe& recipe) : state(std::make_unique<State>(recipe)) {}

SynthesisSteps::~SynthesisSteps() = default;

bool SynthesisSteps::Step() {
  State& s = *state;
  switch (s.stage) {
    case State::Stage::Layers:
      if (s.layer < s.recipe.Layers.size()) {
        s.LayerStep();
        return false;
      }
      s.Channels();  // a recipe of no instances is silence all the same
      // Not held beside the channels and the clip's samples.
      s.dry = {};
      s.scratch = {};
      s.stage = State::Stage::BlockDcLeft;
      return false;
    case State::Stage::BlockDcLeft:
      BlockDc(s.left, s.recipe.Loop);
      s.stage = State::Stage::BlockDcRight;
      return false;
    case State::Stage::BlockDcRight:
      BlockDc(s.right, s.recipe.Loop);
      s.stage = State::Stage::Samples;
      return false;
    case State::Stage::Samples:
      s.MakeSamples();
      s.stage = State::Stage::Done;
      return true;
    case State::Stage::Done: return true;
  }
  return true;
}

bool SynthesisSteps::Done() const { return state->stage == State::Stage::Done; }

AudioClip SynthesisSteps::TakeClip() { return std::move(state->clip); }

AudioClip Synthesize(const SoundRecipe& recipe) {
  SynthesisSteps steps(recipe);
  while (!steps.Step()) {
  }
  return steps.TakeClip();
}

}  // namespace platform
