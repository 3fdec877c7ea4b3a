/*
 * Turns the text of an input script into a list of timed events, and one event back into a line of
 * the same format. Parsing takes one line at a time: the comment is cut, the time is checked
 * against the bounds and the line before, and the event's name picks the branch that reads its
 * arguments. The first line that breaks a rule ends the parse with a message and no events. The
 * small helpers read a word and convert it in separate steps, so a refusal can quote what was
 * typed.
 */
#include "platform/app/input_script.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/input/input.h"

namespace platform {
namespace {

// The next word as a number (nan and inf included, for the range check to name them); `word`
// holds the word either way.
bool ReadNumber(std::istringstream& in, double& out, std::string& word) {
  // Extraction at the end of the line leaves its string untouched, so without this a missing
  // number would be reported with the word before it.
  word.clear();
  if (!(in >> word)) return false;
  try {
    std::size_t used = 0;
    out = std::stod(word, &used);
    // stod stops at the first character it cannot use: 960px gives 960 with 3 of 5 characters
    // used, and is refused here.
    return used == word.size();
  } catch (const std::out_of_range&) {
    out = std::numeric_limits<double>::infinity();  // 1e400: a number, out of any range
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// For callers that do not quote the word: nan and inf are simply refused here.
bool ReadNumber(std::istringstream& in, double& out) {
  std::string word;
  return ReadNumber(in, out, word) && std::isfinite(out);
}

// Both limits are allowed values. The range is symmetric, so a value that may not be negative
// needs a test of its own.
bool Within(double value, double limit) { return std::isfinite(value) && value >= -limit && value <= limit; }

// Prints a limit without decimals, 1e6 as 1000000, where std::to_string would add six zeros after
// the point.
std::string Whole(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// A screen side: a whole number of pixels from 1 up to the largest side.
bool ReadSide(std::istringstream& in, int& out) {
  double value = 0;
  // The range is tested before the cast because converting a double that does not fit an int is
  // undefined. 1024.5 fails the floor test, while 1e3 is accepted as 1000.
  if (!ReadNumber(in, value) || value != std::floor(value) || value < 1 ||
      value > ScriptedInputEvent::kMaxSidePixels)
    return false;
  out = static_cast<int>(value);
  return true;
}

const char* KindName(ScriptedInputEvent::Kind kind) {
  switch (kind) {
    case ScriptedInputEvent::Kind::Press: return "press";
    case ScriptedInputEvent::Kind::Move: return "move";
    case ScriptedInputEvent::Kind::Release: return "release";
    case ScriptedInputEvent::Kind::KeyDown: return "keydown";
    case ScriptedInputEvent::Kind::KeyUp: return "keyup";
    case ScriptedInputEvent::Kind::Wheel: return "wheel";
    case ScriptedInputEvent::Kind::Focus: return "focus";
    case ScriptedInputEvent::Kind::Background: return "background";
    case ScriptedInputEvent::Kind::Resize: return "resize";
  }
  return "?";
}

}  // namespace

// Empty text, or text with nothing but comments, gives an empty list, which is a success and
// differs from the empty optional of a refusal.
std::optional<std::vector<ScriptedInputEvent>> ParseInputScript(std::string_view text, const std::string& fileName,
                                                                std::string* error) {
  std::vector<ScriptedInputEvent> events;
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  double lastTime = 0.0;
  // Takes lineNumber by reference, so the message carries the line being read when it is called.
  // Its nullopt converts to the return type, which lets a check refuse in one statement.
  auto fail = [&](const std::string& message) {
    if (error) *error = fileName + ":" + std::to_string(lineNumber) + ": " + message;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    // Cut before anything is read, so a comment may also follow an event on its line.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    // The word above was read only to tell a blank line. Going back to the start also clears the
    // end-of-line state that a one-word line leaves behind, so a line holding just 0.5 goes on to
    // be refused for its missing event.
    in.seekg(0);

    ScriptedInputEvent event;
    std::string word;
    if (!ReadNumber(in, event.TimeSeconds, word)) return fail("expected a time in seconds first");
    if (!Within(event.TimeSeconds, ScriptedInputEvent::kMaxTimeSeconds) || event.TimeSeconds < 0)
      return fail("time " + word + ": must be a finite number of seconds from 0 to " +
                  Whole(ScriptedInputEvent::kMaxTimeSeconds));
    // Equal times pass, so several events can be due at the same moment; they keep the order of
    // their lines.
    if (event.TimeSeconds < lastTime) return fail("times must not go backwards");
    lastTime = event.TimeSeconds;

    std::string kind;
    if (!(in >> kind))
      return fail("expected an event: press, move, release, keydown, keyup, wheel, focus, background or resize");
    event.Line = lineNumber;
    if (kind == "press" || kind == "move" || kind == "release") {
      event.EventKind = kind == "press"  ? ScriptedInputEvent::Kind::Press
                        : kind == "move" ? ScriptedInputEvent::Kind::Move
                                         : ScriptedInputEvent::Kind::Release;
      // The rest of the line is taken whole because an object's path may contain spaces, which
      // reading word by word would split.
      std::string rest;
      std::getline(in, rest);
      const auto begin = rest.find_first_not_of(" \t\r");
      if (begin != std::string::npos && rest[begin] == '@') {
        const auto end = rest.find_last_not_of(" \t\r");
        // Skips the @ and drops blanks at the end, including the carriage return of a Windows
        // line. For " @Main Camera" begin is 1 and end is 12, so 11 characters are taken from
        // index 2. A lone @ has end equal to begin and gives an empty path.
        event.ObjectPath = rest.substr(begin + 1, end - begin);
        if (event.ObjectPath.empty()) return fail(kind + " @ needs an object's path, e.g. @Canvas/PlayButton");
      } else {
        std::istringstream position(rest);
        double x = 0, y = 0;
        std::string xWord, yWord;
        // Both words are read before either range is checked, so the refusal below can quote the
        // pair.
        if (!ReadNumber(position, x, xWord) || !ReadNumber(position, y, yWord))
          return fail(kind + " needs a screen position: x y, or an object: @path");
        if (!Within(x, ScriptedInputEvent::kMaxCoordinatePixels) || !Within(y, ScriptedInputEvent::kMaxCoordinatePixels))
          return fail(kind + " " + xWord + " " + yWord + ": a position must be finite numbers of pixels from -" +
                      Whole(ScriptedInputEvent::kMaxCoordinatePixels) + " to " +
                      Whole(ScriptedInputEvent::kMaxCoordinatePixels));
        event.X = static_cast<float>(x);
        event.Y = static_cast<float>(y);
        if (std::string extra; position >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
      }
    } else if (kind == "keydown" || kind == "keyup") {
      event.EventKind = kind == "keydown" ? ScriptedInputEvent::Kind::KeyDown : ScriptedInputEvent::Kind::KeyUp;
      if (!(in >> event.Key)) return fail(kind + " needs a key name");
      // Checked while parsing, so a misspelt key is refused with its line before any event is
      // played.
      if (!Input::IsKeyName(event.Key))
        return fail("unknown key \"" + event.Key +
                    "\" (Left, Right, Up, Down, A-Z, 0-9, Space, Escape, Return, Tab, Backspace, F1-F12)");
      if (std::string extra; in >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
    } else if (kind == "wheel") {
      event.EventKind = ScriptedInputEvent::Kind::Wheel;
      double steps = 0;
      if (!ReadNumber(in, steps, word)) return fail("wheel needs a number of notches, e.g. -2");
      if (!Within(steps, ScriptedInputEvent::kMaxWheelNotches))
        return fail("wheel " + word + ": must be a finite number of notches from -" +
                    Whole(ScriptedInputEvent::kMaxWheelNotches) + " to " + Whole(ScriptedInputEvent::kMaxWheelNotches));
      event.X = static_cast<float>(steps);
      if (std::string extra; in >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
    } else if (kind == "focus" || kind == "background") {
      event.EventKind = kind == "focus" ? ScriptedInputEvent::Kind::Focus : ScriptedInputEvent::Kind::Background;
      std::string state;
      if (!(in >> state) || (state != "on" && state != "off")) return fail(kind + " needs on or off");
      event.On = state == "on";
      if (std::string extra; in >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
    } else if (kind == "resize") {
      event.EventKind = ScriptedInputEvent::Kind::Resize;
      // Width comes first; a missing, fractional or out-of-range side gives the same message.
      if (!ReadSide(in, event.WidthPixels) || !ReadSide(in, event.HeightPixels))
        return fail("resize needs the screen's width and height in pixels, whole numbers from 1 to " +
                    std::to_string(ScriptedInputEvent::kMaxSidePixels));
      if (std::string extra; in >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
    } else {
      return fail("unknown event \"" + kind +
                  "\" (press, move, release, keydown, keyup, wheel, focus, background, resize)");
    }
    events.push_back(std::move(event));
  }
  return events;
}

// The branches mirror those of the parser, and press, move and release share the last two: an
// object's path if there is one, else the position.
std::string FormatInputEvent(const ScriptedInputEvent& event) {
  // Holds only the time, the event's name and formatted numbers. Keys and paths can be of any
  // length, so they are appended to the string instead.
  char buffer[96];
  // Rounded down to the printed tenth of a millisecond: read back, the event is never due later
  // than the step it was fed at. (The small nudge keeps a time one rounding error under a printed
  // value, such as 30 steps of 1/60 s, on that value.)
  const double printed = std::floor(event.TimeSeconds * 10000.0 + 1e-6) / 10000.0;
  // Step 31 at 1/60 s is 0.516667 s, which is 5166.67 tenths of a millisecond and is written as
  // 0.5166. Rounding to nearest would write 0.5167, which that step has not yet reached.
  std::snprintf(buffer, sizeof buffer, "%.4f %s ", printed, KindName(event.EventKind));
  std::string line = buffer;
  if (event.EventKind == ScriptedInputEvent::Kind::Focus || event.EventKind == ScriptedInputEvent::Kind::Background) {
    line += event.On ? "on" : "off";
  } else if (event.EventKind == ScriptedInputEvent::Kind::KeyDown || event.EventKind == ScriptedInputEvent::Kind::KeyUp) {
    line += event.Key;
  } else if (event.EventKind == ScriptedInputEvent::Kind::Resize) {
    line += std::to_string(event.WidthPixels) + " " + std::to_string(event.HeightPixels);
  } else if (event.EventKind == ScriptedInputEvent::Kind::Wheel) {
    // %g keeps whole notches short, -2 rather than -2.000000, and still writes fractions.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(event.X));
    line += buffer;
  } else if (!event.ObjectPath.empty()) {
    line += "@" + event.ObjectPath;
  } else {
    // Positions are kept to a tenth of a pixel: 960.26 is written as 960.3 and reads back as that.
    std::snprintf(buffer, sizeof buffer, "%.1f %.1f", static_cast<double>(event.X), static_cast<double>(event.Y));
    line += buffer;
  }
  return line + "\n";
}

}  // namespace platform
