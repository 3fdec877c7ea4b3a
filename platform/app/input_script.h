// Scripted input: timed pointer and key events in a text file, one per line, the same format the
// recorder writes, so any run can be replayed.
//
//   # seconds  event    arguments
//   0.500      press    960 540      pointer down at screen pixel (x, y)
//   0.550      move     980 560
//   0.600      release  980 560
//   2.000      press    @Canvas/PlayButton   at the centre of the object with this path
//   2.100      release  @Main Camera         (the rest of the line is the path, spaces and all)
//   1.000      keydown  Space
//   1.100      keyup    Space
//   1.500      wheel    -2           mouse wheel notches, positive away from the player
//   3.000      focus    off                  the window lost focus (on: gained it)
//   3.500      background on                 the app went to the background or was minimised
//                                            (off: it came back)
//   12.500     resize   1024 600     from this step on the screen is 1024 x 600 pixels (whole
//                                    numbers, 1 to 16384 each)
//
// Times are seconds of unscaled time since the start of the run, non-decreasing, at most
// kMaxTimeSeconds; positions at most kMaxCoordinatePixels either way; numbers are finite (nan,
// inf and 1e300 are refused with the file and line). An event is fed
// at the first frame whose unscaled time has reached it. Blank lines and # comments are ignored
// (so a path cannot hold '#'). An object path is looked up when its event is played, as the
// screen shows the object that frame (see screen_locator.h), so it may name an object made
// during the run. Key names are Input's (input.h), any case. A resize is played before the step
// it is due at (input_feed.h), so a game made in a window whose size changed replays exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptedInputEvent {
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, Wheel, Focus, Background, Resize };
  static constexpr int kMaxSidePixels = 16384;
  // Bounds that keep every number a plain float and a step count: more than eleven days of
  // input, positions far off any screen, a long spin of the wheel.
  static constexpr double kMaxTimeSeconds = 1e6;
  static constexpr double kMaxCoordinatePixels = 1e5;
  static constexpr double kMaxWheelNotches = 1e4;
  double TimeSeconds = 0.0;
  Kind EventKind = Kind::Press;
  float X = 0.0f;
  float Y = 0.0f;  // Wheel: X holds the notches
  // Pointer events: the object to act on instead of (X, Y), or empty.
  std::string ObjectPath;
  std::string Key;
  bool On = false;  // Focus: gained; Background: went there
  int WidthPixels = 0;  // Resize: the screen's new size
  int HeightPixels = 0;
  int Line = 0;  // in the file it was read from; 0 when made by the recorder
};

// The events, or nothing with `error` naming the file, the line and what is wrong.
std::optional<std::vector<ScriptedInputEvent>> ParseInputScript(std::string_view text, const std::string& fileName,
                                                                std::string* error);

// One line in the script format (with its newline).
std::string FormatInputEvent(const ScriptedInputEvent& event);

}  // namespace platform
