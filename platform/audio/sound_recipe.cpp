/*
 * Turns the text of a sound recipe into a SoundRecipe, or into one error message with a file name
 * and line. Each line loses its comment, is split into words and is wrapped in a LineReader, whose
 * first word picks a reader function from one of two tables. Lines before the first tone, noise or
 * track fill the recipe itself; later ones fill the layer opened last. Settings take effect in
 * reading order, so a track's notes use the meter, step and wave read before them. Once the text
 * is read, CheckWhole tests what no single line can show. A failed check throws ParseFailure,
 * which ParseSoundRecipe catches.
 */
#include "platform/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// LineReader::Frequency enforces both limits, but its error message spells out 10..20000 as text,
// so change them together.
constexpr double kMaxFrequencyHz = 20000.0;
constexpr double kMinFrequencyHz = 10.0;

// Our own decimal reader: locale-free, no exponents, no nan or inf, so a recipe means the same on
// every platform and garbage never turns into a number.
std::optional<double> ParseDecimal(std::string_view text) {
  // Reads an optional sign, digits, then an optional point and more digits. "-0.25" adds 2 * 0.1
  // and 5 * 0.01 to 0 and returns -0.25. Both "5." and ".5" are accepted.
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  double value = 0.0;
  int digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10.0 + (text[i] - '0');
    ++i;
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value += (text[i] - '0') * scale;
      scale *= 0.1;
      ++i;
      ++digits;
    }
  }
  // Digits on both sides of the point count together, leading zeros too. A lone "." has none and
  // fails, and leftover text fails as well: "1e3" stops at the "e".
  if (digits == 0 || digits > 12 || i != text.size()) return std::nullopt;
  return negative ? -value : value;
}

// A decimal or a fraction "1/3", for beats.
std::optional<double> ParseBeats(std::string_view text) {
  // Only the first slash splits, so "1/2/3" fails because "2/3" is not a decimal. A zero divisor
  // is refused before the division. Signs pass through here, so callers check that the result is
  // above zero.
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return ParseDecimal(text);
  const auto top = ParseDecimal(text.substr(0, slash));
  const auto bottom = ParseDecimal(text.substr(slash + 1));
  if (!top || !bottom || *bottom == 0.0) return std::nullopt;
  return *top / *bottom;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// %g keeps six significant digits and drops trailing zeros, so messages show 0.5 and 20000 rather
// than 0.500000 and 20000.000000.
std::string FormatNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// The words are views into the line, not copies, so the recipe text must stay alive while they are
// used. Counting '\r' as a blank lets files with Windows line ends parse the same way.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave i equal to start, and this test keeps them from adding an empty word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Thrown inside the parser only, caught at its top: keeps each check to one line.
// A line of -1 means the line being read; 0 means the file as a whole.
struct ParseFailure {
  int line;
  std::string message;
};

// [[noreturn]] lets functions such as ParseWave and ParseYesNo end in a call to Fail without a
// return after it.
[[noreturn]] void Fail(std::string message) { throw ParseFailure{-1, std::move(message)}; }
// For checks made after the reading loop, when the current line is the last one and no longer the
// one to blame.
[[noreturn]] void FailAt(int line, std::string message) { throw ParseFailure{line, std::move(message)}; }

// One line's words with checked access to them. The list must hold at least the key, since Key()
// and ValueCount() rely on words[0]; ParseSoundRecipe skips empty lines before building a reader.
class LineReader {
 public:
  explicit LineReader(std::vector<std::string_view> lineWords) : words(std::move(lineWords)) {}

  std::string_view Key() const { return words[0]; }
  std::size_t ValueCount() const { return words.size() - 1; }
  // Index 0 is the first word after the key. There is no bounds check here, so test ValueCount()
  // first, as Number and Frequency do.
  std::string_view Value(std::size_t index) const { return words[index + 1]; }
  const std::vector<std::string_view>& Words() const { return words; }

  void ExpectCount(std::size_t count) const {
    if (ValueCount() != count) {
      Fail(Quote(Key()) + " takes " + std::to_string(count) + (count == 1 ? " value" : " values") + ", got " +
           std::to_string(ValueCount()));
    }
  }

  double Number(std::size_t index, std::string_view what) const {
    // A missing value is reported apart from a malformed one, and this test must come first
    // because Value() would read past the end of the list.
    if (index >= ValueCount()) Fail(Quote(Key()) + " is missing " + std::string(what));
    const auto value = ParseDecimal(Value(index));
    if (!value) Fail(Quote(Key()) + " expects " + std::string(what) + ", got " + Quote(Value(index)));
    return *value;
  }

  double NumberIn(std::size_t index, std::string_view what, double minimum, double maximum) const {
    const double value = Number(index, what);
    // Both ends of the range are allowed. The message quotes the value as it was written, not as
    // it was rounded.
    if (value < minimum || value > maximum) {
      Fail(Quote(Key()) + " must be between " + FormatNumber(minimum) + " and " + FormatNumber(maximum) + ", got " +
           std::string(Value(index)));
    }
    return value;
  }

  double Frequency(std::size_t index) const {
    if (index >= ValueCount()) Fail(Quote(Key()) + " is missing a frequency");
    double hz = 0.0;
    // A number is tried first, then a note name. The two cannot be confused, because a note starts
    // with a letter from A to G.
    if (const auto number = ParseDecimal(Value(index))) {
      hz = *number;
    } else if (const auto note = NoteFrequencyHz(Value(index))) {
      hz = *note;
    } else {
      Fail(Quote(Key()) + " expects a frequency in Hz or a note name, got " + Quote(Value(index)));
    }
    // The range holds for notes too: "C-1" is a valid name but comes to about 8.18 Hz, so it is
    // refused here.
    if (hz < kMinFrequencyHz || hz > kMaxFrequencyHz) {
      Fail("frequency " + std::string(Value(index)) + " is outside 10..20000 Hz");
    }
    return hz;
  }

 private:
  std::vector<std::string_view> words;
};

// A comment starts with a word that begins with '#', so sharps (C#5) stay notes.
std::string_view StripComment(std::string_view line) {
  // In "notes C#5 # lead" the first '#' follows a letter and stays, while the second follows a
  // space and cuts the line there.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

bool IsLayerKey(std::string_view key) { return key == "tone" || key == "noise" || key == "track"; }

// allowNoise is true for tracks only. Elsewhere "noise" falls through to its own message, which
// points to the noise layer instead of calling the name unknown.
Waveform ParseWave(std::string_view name, bool allowNoise) {
  if (name == "sine") return Waveform::Sine;
  if (name == "square") return Waveform::Square;
  if (name == "triangle") return Waveform::Triangle;
  if (name == "saw") return Waveform::Saw;
  if (name == "noise" && allowNoise) return Waveform::Noise;
  if (name == "noise") Fail("wave noise belongs in a track; use a noise layer instead");
  Fail("unknown waveform " + Quote(name));
}

bool ParseYesNo(const LineReader& line) {
  line.ExpectCount(1);
  if (line.Value(0) == "yes") return true;
  if (line.Value(0) == "no") return false;
  Fail(Quote(line.Key()) + " expects yes or no, got " + Quote(line.Value(0)));
}

// One value in [minimum, maximum] after the key, as a float field wants it.
float OneNumber(const LineReader& line, std::string_view what, double minimum, double maximum) {
  // Checking the count first turns extra words into an error instead of ignoring them.
  line.ExpectCount(1);
  return static_cast<float>(line.NumberIn(0, what, minimum, maximum));
}

// One whole value; `whole` says what kind ("a whole number of beats") when it is not.
double WholeNumber(const LineReader& line, std::string_view what, std::string_view whole, double minimum,
                   double maximum) {
  line.ExpectCount(1);
  // The range is tested before wholeness, so 0.5 with a minimum of 1 is reported as out of range.
  // "3.0" passes as a whole number.
  const double value = line.NumberIn(0, what, minimum, maximum);
  if (value != std::floor(value)) Fail(Quote(line.Key()) + " expects " + std::string(whole) + ", got " + std::string(line.Value(0)));
  return value;
}

// The settings of the whole sound, before the first layer: one reader per key.
struct SoundSetting {
  std::string_view Key;
  // A plain function pointer is enough because the lambdas in the table capture nothing, which
  // also allows the table to be constexpr.
  void (*Read)(const LineReader& line, SoundRecipe& recipe);
};

// To add a setting, add a row: the key lookup and the unknown-key error work from the table.
// "volume" and "length" are also layer keys, and the position in the file decides which table is
// used.
constexpr SoundSetting kSoundSettings[] = {
    {"volume", [](const LineReader& line, SoundRecipe& r) { r.Volume = OneNumber(line, "a gain", 0.0, 4.0); }},
    {"seed",
     [](const LineReader& line, SoundRecipe& r) {
       line.ExpectCount(1);
       // A double holds every whole number up to 4294967295 exactly, so a large seed is not
       // rounded, and the upper bound keeps the cast within 32 bits.
       r.Seed = static_cast<std::uint32_t>(line.NumberIn(0, "a whole number", 0.0, 4294967295.0));
     }},
    {"length",
     [](const LineReader& line, SoundRecipe& r) {
       line.ExpectCount(1);
       r.LengthSeconds = line.NumberIn(0, "a number of seconds", 0.01, SoundRecipeLimits::MaxClipSeconds);
     }},
    {"loop", [](const LineReader& line, SoundRecipe& r) { r.Loop = ParseYesNo(line); }},
    {"tempo",
     [](const LineReader& line, SoundRecipe& r) {
       line.ExpectCount(1);
       r.TempoBpm = line.NumberIn(0, "beats per minute", 20.0, 400.0);
     }},
    {"meter",
     [](const LineReader& line, SoundRecipe& r) {
       // The minimum of 1 matters because ParseNotes divides by BeatsPerBar. As this key is
       // refused after the first layer, the meter cannot change once notes have been read.
       r.BeatsPerBar = static_cast<int>(WholeNumber(line, "beats per bar", "a whole number of beats", 1.0, 16.0));
     }},
    {"bars",
     [](const LineReader& line, SoundRecipe& r) {
       r.Bars = static_cast<int>(WholeNumber(line, "a number of bars", "a whole number", 1.0, 256.0));
     }},
};

void ParseFilter(const LineReader& line, FilterSpec& filter) {
  if (line.ValueCount() < 2) Fail("\"filter\" needs a kind and a cutoff, as in: filter lowpass 2000");
  const std::string_view kind = line.Value(0);
  if (kind == "lowpass") {
    filter.Kind = FilterKind::Lowpass;
  } else if (kind == "highpass") {
    filter.Kind = FilterKind::Highpass;
  } else if (kind == "bandpass") {
    filter.Kind = FilterKind::Bandpass;
  } else {
    Fail("unknown filter " + Quote(kind));
  }
  filter.StartHz = static_cast<float>(line.Frequency(1));
  // Without "->" the filter ends where it starts, so the cutoff does not move.
  filter.EndHz = filter.StartHz;
  std::size_t next = 2;
  // next walks over the optional parts. "filter lowpass 2000 -> 500 q 2" has six values: next goes
  // from 2 to 4 after the sweep and to 6 after q, leaving nothing over. The sweep must come before
  // q.
  if (next < line.ValueCount() && line.Value(next) == "->") {
    filter.EndHz = static_cast<float>(line.Frequency(next + 1));
    next += 2;
  }
  if (next < line.ValueCount()) {
    if (line.Value(next) != "q") Fail("unexpected " + Quote(line.Value(next)) + " in \"filter\"; only q may follow");
    filter.Q = static_cast<float>(line.NumberIn(next + 1, "a resonance", 0.1, 20.0));
    next += 2;
  }
  // Whatever is left after the optional parts is an error, such as a second q.
  if (next < line.ValueCount()) Fail("unexpected " + Quote(line.Value(next)) + " in \"filter\"");
}

void ParseJitter(const LineReader& line, SoundLayer& layer) {
  if (line.ValueCount() == 0 || line.ValueCount() % 2 != 0) {
    Fail("\"jitter\" takes pairs, as in: jitter time 0.02 pitch 1 volume 0.3");
  }
  // The even count checked above guarantees that i + 1 exists. Names may come in any order, a
  // repeated name takes its last value, and names left out keep what the layer already had.
  for (std::size_t i = 0; i < line.ValueCount(); i += 2) {
    const std::string_view what = line.Value(i);
    if (what == "time") {
      layer.JitterSeconds = static_cast<float>(line.NumberIn(i + 1, "seconds", 0.0, 1.0));
    } else if (what == "pitch") {
      layer.JitterSemitones = static_cast<float>(line.NumberIn(i + 1, "semitones", 0.0, 24.0));
    } else if (what == "volume") {
      layer.JitterVolume = static_cast<float>(line.NumberIn(i + 1, "a gain", 0.0, 1.0));
    } else {
      Fail("unknown jitter " + Quote(what) + "; use time, pitch or volume");
    }
  }
}

void ParsePartials(const LineReader& line, SoundLayer& layer) {
  if (line.ValueCount() == 0) Fail("\"partials\" needs at least one RATIO:GAIN");
  if (line.ValueCount() > static_cast<std::size_t>(SoundRecipeLimits::MaxPartials)) {
    Fail("at most " + std::to_string(SoundRecipeLimits::MaxPartials) + " partials");
  }
  // A second "partials" line replaces the first rather than adding to it.
  layer.Partials.clear();
  for (std::size_t i = 0; i < line.ValueCount(); ++i) {
    const std::string_view word = line.Value(i);
    const auto colon = word.find(':');
    // A word without a colon gives nullopt for both halves, so it meets the same error as a bad
    // number. "1:2:3" fails too, because its gain text is "2:3".
    const auto ratio = colon == std::string_view::npos ? std::nullopt : ParseDecimal(word.substr(0, colon));
    const auto gain = colon == std::string_view::npos ? std::nullopt : ParseDecimal(word.substr(colon + 1));
    if (!ratio || !gain) Fail("partial " + Quote(word) + " is not RATIO:GAIN, as in 2.76:0.4");
    if (*ratio < 0.1 || *ratio > 32.0) Fail("partial ratio " + FormatNumber(*ratio) + " is outside 0.1..32");
    if (*gain < 0.0 || *gain > 4.0) Fail("partial gain " + FormatNumber(*gain) + " is outside 0..4");
    layer.Partials.push_back(Partial{static_cast<float>(*ratio), static_cast<float>(*gain)});
  }
}

void ParseNotes(const LineReader& line, const SoundRecipe& recipe, SoundLayer& layer) {
  if (line.ValueCount() == 0) Fail("\"notes\" needs at least one note");
  // Counts beats since the last "|" on this line only, while layer.LengthBeats runs on across all
  // the track's notes lines.
  double barBeats = 0.0;
  // Used only in the error message. With 8 beats already read in a meter of 4 the line starts in
  // bar 3. The 1e-9 keeps a sum of fractions that lands just under a whole bar from naming the bar
  // before.
  int barNumber = 1 + static_cast<int>(std::floor(layer.LengthBeats / recipe.BeatsPerBar + 1e-9));
  for (std::size_t i = 0; i < line.ValueCount(); ++i) {
    std::string_view token = line.Value(i);
    // A bar line takes no time. It compares the beats since the previous one with the meter, with
    // a little slack because lengths such as 1/3 do not add up exactly.
    if (token == "|") {
      // A closed bar must hold exactly one bar of beats; open bars at the ends of a line are the
      // writer's choice (a line may stop mid-bar).
      if (std::fabs(barBeats - recipe.BeatsPerBar) > 1e-6) {
        Fail("bar " + std::to_string(barNumber) + " holds " + FormatNumber(barBeats) + " beats, expected " +
             std::to_string(recipe.BeatsPerBar));
      }
      barBeats = 0.0;
      ++barNumber;
      continue;
    }
    TrackNote note;
    // A note starts where the track ends so far and takes the current step as its length, so a
    // later "step" line changes only the notes after it.
    note.StartBeat = layer.LengthBeats;
    note.LengthBeats = layer.StepBeats;
    if (const auto at = token.find('@'); at != std::string_view::npos) {
      const auto velocity = ParseDecimal(token.substr(at + 1));
      if (!velocity || *velocity < 0.0 || *velocity > 1.0) {
        Fail("velocity in " + Quote(token) + " must be a number between 0 and 1");
      }
      note.Velocity = static_cast<float>(*velocity);
      token = token.substr(0, at);
    }
    if (const auto colon = token.find(':'); colon != std::string_view::npos) {
      const auto beats = ParseBeats(token.substr(colon + 1));
      // token has lost its velocity by now, so the message quotes the whole word from the line.
      if (!beats || *beats <= 0.0 || *beats > 64.0) Fail("length in " + Quote(line.Value(i)) + " is not a beat count");
      note.LengthBeats = *beats;
      token = token.substr(0, colon);
    }
    const bool rest = token == "-";
    // A hit leaves FrequenciesHz empty, and CheckWhole counts such a note as one voice. The wave
    // must already be set to noise when the hit is read.
    if (token == "x") {
      if (layer.Wave != Waveform::Noise) Fail("hit \"x\" needs wave noise; give this track a pitch instead");
    } else if (!rest) {
      if (layer.Wave == Waveform::Noise) Fail("a noise track takes hits \"x\", not " + Quote(token));
      std::size_t start = 0;
      // The loop runs while start is at most the size, so that an empty last name is looked at: in
      // "C4+" the second name is "" and is refused. "C4+E4" gives start 0, then 3, then 6, which
      // ends it.
      while (start <= token.size()) {
        const std::size_t plus = std::min(token.find('+', start), token.size());
        const std::string_view name = token.substr(start, plus - start);
        const auto hz = NoteFrequencyHz(name);
        if (!hz) Fail("unknown note " + Quote(name));
        note.FrequenciesHz.push_back(*hz);
        if (note.FrequenciesHz.size() > 8) Fail("a chord holds at most 8 notes");
        start = plus + 1;
      }
    }
    // Rests move the time on as well. They are not stored; a rest shows only as a gap before the
    // next note's StartBeat.
    layer.LengthBeats += note.LengthBeats;
    barBeats += note.LengthBeats;
    if (!rest) layer.Notes.push_back(std::move(note));
    // Counts stored notes over all of the track's lines. A chord counts as one and a rest as none.
    if (layer.Notes.size() > static_cast<std::size_t>(SoundRecipeLimits::MaxNotesPerTrack)) {
      Fail("a track holds at most " + std::to_string(SoundRecipeLimits::MaxNotesPerTrack) + " notes");
    }
  }
}

// Which layers a layer setting belongs in.
enum LayerKinds : unsigned { kTone = 1u, kNoise = 2u, kTrack = 4u, kAnyLayer = kTone | kNoise | kTrack };

// Gives the type as a single bit, to be tested against the Kinds mask of a LayerSetting.
unsigned KindOf(LayerType type) {
  switch (type) {
    case LayerType::Tone: return kTone;
    case LayerType::Noise: return kNoise;
    case LayerType::Track: return kTrack;
  }
  // Reached only by a value outside the enum. Zero matches no mask, so such a layer would refuse
  // each setting.
  return 0;
}

// The settings of a layer: the layer types it belongs in (and how to say so), and its reader.
struct LayerSetting {
  std::string_view Key;
  // A mask of LayerKinds bits; ParseLayerSetting refuses the key when the layer's own bit is not
  // in it.
  unsigned Kinds;
  const char* BelongsIn;  // for the message when it is given to another kind of layer
  void (*Read)(const LineReader& line, const SoundRecipe& recipe, SoundLayer& layer);
};

constexpr const char* kToneOrTrack = "a tone or track layer";

// Each reader gets the recipe as read so far, but only "notes" uses it, for the meter. The keys
// are unique, so the order of the rows does not matter.
constexpr LayerSetting kLayerSettings[] = {
    {"at", kAnyLayer, "",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(1);
       l.AtSeconds = line.NumberIn(0, "a start in seconds", 0.0, SoundRecipeLimits::MaxClipSeconds);
     }},
    {"volume", kAnyLayer, "",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) { l.Volume = OneNumber(line, "a gain", 0.0, 4.0); }},
    {"pan", kAnyLayer, "",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) { l.Pan = OneNumber(line, "a pan", -1.0, 1.0); }},
    {"envelope", kAnyLayer, "",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(4);
       l.Adsr.AttackSeconds = static_cast<float>(line.NumberIn(0, "an attack in seconds", 0.0, 10.0));
       l.Adsr.DecaySeconds = static_cast<float>(line.NumberIn(1, "a decay in seconds", 0.0, 10.0));
       l.Adsr.SustainLevel = static_cast<float>(line.NumberIn(2, "a sustain level", 0.0, 1.0));
       l.Adsr.ReleaseSeconds = static_cast<float>(line.NumberIn(3, "a release in seconds", 0.0, 10.0));
     }},
    {"filter", kAnyLayer, "", [](const LineReader& line, const SoundRecipe&, SoundLayer& l) { ParseFilter(line, l.Filter); }},
    {"repeat", kAnyLayer, "",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(3);
       // The count includes the first sounding: "repeat 3 every 0.5" starts at 0, 0.5 and 1 second
       // after the layer's own start, which is how CheckWhole works out its end.
       const double count = line.NumberIn(0, "a count", 1.0, SoundRecipeLimits::MaxRepeats);
       if (count != std::floor(count)) Fail("\"repeat\" expects a whole count, got " + std::string(line.Value(0)));
       if (line.Value(1) != "every") Fail("\"repeat\" reads: repeat COUNT every SECONDS");
       l.RepeatCount = static_cast<int>(count);
       l.RepeatEverySeconds = line.NumberIn(2, "seconds", 0.0, SoundRecipeLimits::MaxClipSeconds);
     }},
    {"jitter", kAnyLayer, "", [](const LineReader& line, const SoundRecipe&, SoundLayer& l) { ParseJitter(line, l); }},
    {"echo", kAnyLayer, "",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(2);
       l.EchoDelaySeconds = static_cast<float>(line.NumberIn(0, "a delay in seconds", 0.01, 2.0));
       // The range stops short of 1, the point at which a feedback echo no longer dies away.
       l.EchoFeedback = static_cast<float>(line.NumberIn(1, "a feedback", 0.0, 0.95));
     }},
    {"tremolo", kAnyLayer, "",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(2);
       l.TremoloHz = static_cast<float>(line.NumberIn(0, "a rate in Hz", 0.0, 100.0));
       l.TremoloDepth = static_cast<float>(line.NumberIn(1, "a depth", 0.0, 1.0));
     }},
    {"wobble", kAnyLayer, "",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(2);
       l.WobbleHz = static_cast<float>(line.NumberIn(0, "a rate in Hz", 0.0, 200.0));
       l.WobbleDepth = static_cast<float>(line.NumberIn(1, "a depth", 0.0, 1.0));
     }},
    {"wave", kTone | kTrack, kToneOrTrack,
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(1);
       const bool track = l.Type == LayerType::Track;
       const Waveform wave = ParseWave(line.Value(0), track);
       // Notes were checked as hits or as pitches against the wave in force when they were read,
       // so a track that has some cannot switch between noise and a pitched wave. A change from
       // sine to square is still allowed.
       if (track && !l.Notes.empty() && (wave == Waveform::Noise) != (l.Wave == Waveform::Noise)) {
         Fail("\"wave\" must come before the track's notes");
       }
       l.Wave = wave;
     }},
    {"partials", kTone | kTrack, kToneOrTrack,
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) { ParsePartials(line, l); }},
    {"damping", kTone | kTrack, kToneOrTrack,
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) { l.Damping = OneNumber(line, "a rate", 0.0, 100.0); }},
    {"vibrato", kTone | kTrack, kToneOrTrack,
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(2);
       l.VibratoHz = static_cast<float>(line.NumberIn(0, "a rate in Hz", 0.0, 40.0));
       l.VibratoSemitones = static_cast<float>(line.NumberIn(1, "semitones", 0.0, 12.0));
     }},
    {"freq", kTone, "a tone layer",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       if (line.ValueCount() != 1 && !(line.ValueCount() == 3 && line.Value(1) == "->")) {
         Fail("\"freq\" reads: freq HZ or freq HZ -> HZ");
       }
       l.StartHz = static_cast<float>(line.Frequency(0));
       // A single frequency is stored as both start and end, so the pitch holds still. A new
       // "freq" line also clears the end set by an earlier one.
       l.EndHz = line.ValueCount() == 3 ? static_cast<float>(line.Frequency(2)) : l.StartHz;
     }},
    {"slide", kTone, "a tone layer",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       if (line.ValueCount() < 1 || line.ValueCount() > 2) Fail("\"slide\" reads: slide exp|linear [SECONDS]");
       if (line.Value(0) == "exp") {
         l.Slide = SlideCurve::Exponential;
       } else if (line.Value(0) == "linear") {
         l.Slide = SlideCurve::Linear;
       } else {
         Fail("unknown slide " + Quote(line.Value(0)) + "; use exp or linear");
       }
       // The time is optional; when it is left out, SlideSeconds keeps the value it had.
       if (line.ValueCount() == 2) l.SlideSeconds = static_cast<float>(line.NumberIn(1, "seconds", 0.001, 30.0));
     }},
    {"length", kTone | kNoise, "a tone or noise layer (a track's length is its notes)",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       // Zero is allowed: InstanceSeconds still adds the release, so the layer counts for some
       // time.
       l.LengthSeconds = OneNumber(line, "a number of seconds", 0.0, 30.0);
     }},
    {"color", kNoise | kTrack, "a noise layer or a noise track",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(1);
       const std::string_view color = line.Value(0);
       if (color == "white") {
         l.Color = NoiseColor::White;
       } else if (color == "pink") {
         l.Color = NoiseColor::Pink;
       } else if (color == "brown") {
         l.Color = NoiseColor::Brown;
       } else {
         Fail("unknown noise color " + Quote(color) + "; use white, pink or brown");
       }
     }},
    {"step", kTrack, "a track layer",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(1);
       const auto beats = ParseBeats(line.Value(0));
       if (!beats || *beats <= 0.0 || *beats > 64.0) Fail("\"step\" expects a beat count, got " + Quote(line.Value(0)));
       // Accepts fractions, so "step 1/3" sets triplets. Zero and negative steps are refused
       // above, because each note has to move the track forward.
       l.StepBeats = *beats;
     }},
    {"gate", kTrack, "a track layer",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) { l.Gate = OneNumber(line, "a fraction", 0.01, 1.0); }},
    {"transpose", kTrack, "a track layer",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       // Only stored here; ParseNotes keeps the frequencies as written, so this line may come
       // before or after the notes.
       l.TransposeSemitones = OneNumber(line, "semitones", -48.0, 48.0);
     }},
    {"glide", kTrack, "a track layer",
     [](const LineReader& line, const SoundRecipe&, SoundLayer& l) {
       line.ExpectCount(2);
       l.GlideSemitones = static_cast<float>(line.NumberIn(0, "semitones", -48.0, 48.0));
       l.GlideSeconds = static_cast<float>(line.NumberIn(1, "seconds", 0.001, 10.0));
     }},
    {"notes", kTrack, "a track layer",
     [](const LineReader& line, const SoundRecipe& r, SoundLayer& l) { ParseNotes(line, r, l); }},
};

// Serves both tables, as each row type has a Key. The pointer leads into the table itself, so it
// stays valid; nullptr means the key is not there.
template <class Setting, std::size_t N>
const Setting* FindSetting(const Setting (&table)[N], std::string_view key) {
  for (const Setting& setting : table)
    if (setting.Key == key) return &setting;
  return nullptr;
}

void ParseSoundSetting(const LineReader& line, SoundRecipe& recipe) {
  const SoundSetting* setting = FindSetting(kSoundSettings, line.Key());
  if (!setting) Fail("unknown setting " + Quote(line.Key()));
  setting->Read(line, recipe);
}

void ParseLayerSetting(const LineReader& line, const SoundRecipe& recipe, SoundLayer& layer) {
  // The layer table is searched first, so "volume" after a layer means that layer's gain. The
  // sound table is consulted only for a better message, as when "tempo" comes too late.
  const LayerSetting* setting = FindSetting(kLayerSettings, line.Key());
  if (!setting) {
    if (FindSetting(kSoundSettings, line.Key())) Fail(Quote(line.Key()) + " belongs before the first layer");
    Fail("unknown setting " + Quote(line.Key()));
  }
  // For example, "freq" has the mask kTone (1) and a noise layer has kNoise (2). 1 & 2 is 0, so
  // the line is refused.
  if ((setting->Kinds & KindOf(layer.Type)) == 0) Fail(Quote(line.Key()) + " belongs in " + setting->BelongsIn);
  setting->Read(line, recipe, layer);
}

// How long one sounding lasts: its length plus the release, counted as at least a millisecond so
// that it is not zero.
double InstanceSeconds(const SoundLayer& layer) {
  return static_cast<double>(layer.LengthSeconds) + std::max(layer.Adsr.ReleaseSeconds, 0.001f);
}

// A layer without partials counts as one oscillator.
double PartialCount(const SoundLayer& layer) {
  return layer.Partials.empty() ? 1.0 : static_cast<double>(layer.Partials.size());
}

// The checks that need the whole file: tempo and bars, loop lengths, the work budget.
void CheckWhole(const SoundRecipe& recipe) {
  if (recipe.Layers.empty()) FailAt(0, "no layers: add a tone, noise or track");
  // Must come before the length checks: without a tempo PlannedSeconds ignores the bars and falls
  // back to LengthSeconds.
  if (recipe.Bars > 0 && recipe.TempoBpm <= 0.0) FailAt(0, "\"bars\" needs a \"tempo\"");
  if (recipe.Loop && recipe.PlannedSeconds() <= 0.0) {
    FailAt(0, "a looping sound needs \"bars\" (with a tempo) or \"length\"");
  }
  if (recipe.PlannedSeconds() > SoundRecipeLimits::MaxClipSeconds) {
    FailAt(0, "the sound is " + FormatNumber(recipe.PlannedSeconds()) + " s long; the most is " +
         FormatNumber(SoundRecipeLimits::MaxClipSeconds) + " s");
  }
  // Stays 0 when no bars are given, and the tracks then need not fill any set length.
  const double pieceBeats = static_cast<double>(recipe.Bars) * recipe.BeatsPerBar;
  double work = 0.0;
  for (const SoundLayer& layer : recipe.Layers) {
    // Blames the line that opened the layer, since no single setting inside it is at fault.
    auto failAt = [&](const std::string& message) { FailAt(layer.Line, message); };
    if (layer.Type != LayerType::Track) {
      // The last repeat starts RepeatCount - 1 intervals after the first. A start at 1 s, 3
      // repeats every 0.5 s and 0.4 s a sounding end at 1 + 1 + 0.4 = 2.4 s.
      const double end = layer.AtSeconds + layer.RepeatEverySeconds * (layer.RepeatCount - 1) + InstanceSeconds(layer);
      if (end > SoundRecipeLimits::MaxClipSeconds) failAt("the layer runs to " + FormatNumber(end) + " s, past the 60 s limit");
      // Work is seconds of sound times the oscillators running: 3 soundings of 0.4 s with 2
      // partials cost 2.4 s.
      work += layer.RepeatCount * InstanceSeconds(layer) * PartialCount(layer);
      continue;
    }
    if (recipe.TempoBpm <= 0.0) failAt("a track needs a \"tempo\" before the first layer");
    // Also protects the division by LengthBeats below.
    if (layer.LengthBeats <= 0.0) failAt("the track has no notes");
    double repeats = 1.0;
    if (pieceBeats > 0.0) {
      // With 8 bars of 4 the piece has 32 beats: a 16-beat track plays twice, while a 12-beat one
      // gives 2.67 and is refused. The second test below catches a ratio so small that it rounds
      // to 0, which the first would let through.
      repeats = pieceBeats / layer.LengthBeats;
      if (std::fabs(repeats - std::round(repeats)) > 1e-6 || repeats < 1.0 - 1e-6) {
        failAt("the track is " + FormatNumber(layer.LengthBeats) + " beats long, which does not fill the " +
               FormatNumber(pieceBeats) + " beats of " + std::to_string(recipe.Bars) + " bars evenly");
      }
      repeats = std::round(repeats);
    }
    const double trackSeconds = layer.AtSeconds + layer.LengthBeats * repeats * recipe.SecondsPerBeat();
    if (trackSeconds > SoundRecipeLimits::MaxClipSeconds) {
      failAt("the track runs to " + FormatNumber(trackSeconds) + " s, past the 60 s limit");
    }
    double noteSeconds = 0.0;
    for (const TrackNote& note : layer.Notes) {
      // Each note costs its gated length plus release, once per chord note. At 0.5 s a beat, a
      // one-beat chord of three with gate 0.5 and release 0.1 costs (0.25 + 0.1) * 3 = 1.05 s. The
      // max keeps noise hits, which have no frequencies, from costing nothing.
      noteSeconds += (note.LengthBeats * layer.Gate * recipe.SecondsPerBeat() + layer.Adsr.ReleaseSeconds) *
                     std::max<std::size_t>(note.FrequenciesHz.size(), 1);
    }
    work += noteSeconds * repeats * PartialCount(layer) * layer.RepeatCount;
  }
  // The total is checked after all layers, because several modest ones can exceed it together.
  if (work > SoundRecipeLimits::MaxWorkSeconds) {
    FailAt(0, "the sound needs " + FormatNumber(work) + " s of oscillator work; the most is " +
         FormatNumber(SoundRecipeLimits::MaxWorkSeconds) + " s");
  }
}

}  // namespace

double SoundRecipe::PlannedSeconds() const {
  // Bars with a tempo win over a given length: 8 bars of 4 beats at 0.5 s a beat plan 16 s.
  // CheckWhole takes a result of zero or less to mean that no length was planned.
  if (Bars > 0 && TempoBpm > 0.0) return Bars * BeatsPerBar * SecondsPerBeat();
  return LengthSeconds;
}

std::optional<float> NoteFrequencyHz(std::string_view name) {
  // The shortest name is a letter and an octave, "A4"; the longest also has an accidental and a
  // minus, "C#-1".
  if (name.size() < 2 || name.size() > 4) return std::nullopt;
  // Semitones above C, because the octave number changes at C and not at A.
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitoneOfLetter[letter - 'A'];
  std::size_t i = 1;
  // Only a lower-case b is a flat, so "Bb3" reads as the note B lowered by one.
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= name.size()) return std::nullopt;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must be left, so "C10" and "C4x" are refused.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
  const int octave = negative ? -(name[i] - '0') : name[i] - '0';
  if (octave < -1) return std::nullopt;
  // MIDI numbering: C4 is 5 * 12 + 0 = 60 and A4 is 69. Accidentals may cross the octave: "Cb4"
  // gives 59, the same as "B3".
  const int midi = (octave + 1) * 12 + semitone;
  // Equal temperament tuned to A4 = 440 Hz: 12 semitones double the frequency, and C4 comes to
  // about 261.63 Hz.
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// Stops at the first problem and returns nullopt. error may be null, and it is left untouched on
// success.
std::optional<SoundRecipe> ParseSoundRecipe(std::string_view text, const std::string& fileName, std::string* error) {
  SoundRecipe recipe;
  recipe.FileName = fileName;
  // Declared outside the try block so that the handler can still name the line being read.
  int lineNumber = 0;
  try {
    std::size_t position = 0;
    // Position may equal the size, so a last line without a newline is read and a text ending in
    // one gives a harmless empty line. The min turns "not found" into the end of the text, and
    // position then passes the size and ends the loop.
    while (position <= text.size()) {
      const std::size_t end = std::min(text.find('\n', position), text.size());
      std::string_view line = text.substr(position, end - position);
      position = end + 1;
      // Counted before blank and comment lines are skipped, so the numbers match what an editor
      // shows.
      ++lineNumber;
      line = StripComment(line);
      auto words = SplitWords(line);
      if (words.empty()) continue;
      LineReader reader(std::move(words));
      if (IsLayerKey(reader.Key())) {
        // The label is for the reader of the file only; it is not stored.
        if (reader.ValueCount() > 1) Fail(Quote(reader.Key()) + " takes at most a label, got " + Quote(reader.Value(1)));
        if (recipe.Layers.size() >= static_cast<std::size_t>(SoundRecipeLimits::MaxLayers)) {
          Fail("at most " + std::to_string(SoundRecipeLimits::MaxLayers) + " layers");
        }
        SoundLayer layer;
        layer.Type = reader.Key() == "tone" ? LayerType::Tone : reader.Key() == "noise" ? LayerType::Noise : LayerType::Track;
        // Kept so that CheckWhole can still point at this layer after the reading is done.
        layer.Line = lineNumber;
        recipe.Layers.push_back(std::move(layer));
      } else if (recipe.Layers.empty()) {
        ParseSoundSetting(reader, recipe);
      } else {
        // Only the last layer can be changed, so a layer's settings must all stand before the next
        // one opens.
        ParseLayerSetting(reader, recipe, recipe.Layers.back());
      }
    }
    CheckWhole(recipe);
  } catch (const ParseFailure& failure) {
    if (error) {
      // A failure with -1 takes the current line, as in "beep.txt:7: ...". One with 0 concerns the
      // whole file and is shown without a number, as in "beep.txt: ...".
      const int line = failure.line < 0 ? lineNumber : failure.line;
      *error = line > 0 ? fileName + ":" + std::to_string(line) + ": " + failure.message : fileName + ": " + failure.message;
    }
    return std::nullopt;
  }
  return recipe;
}

}  // namespace platform
