#include "platform/app/input_script.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace platform {
namespace {

bool ReadNumber(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  try {
    std::size_t used = 0;
    out = std::stod(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

const char* KindName(ScriptedInputEvent::Kind kind) {
  switch (kind) {
    case ScriptedInputEvent::Kind::Press: return "press";
    case ScriptedInputEvent::Kind::Move: return "move";
    case ScriptedInputEvent::Kind::Release: return "release";
    case ScriptedInputEvent::Kind::KeyDown: return "keydown";
    case ScriptedInputEvent::Kind::KeyUp: return "keyup";
  }
  return "?";
}

}  // namespace

std::optional<std::vector<ScriptedInputEvent>> ParseInputScript(std::string_view text, const std::string& fileName,
                                                                std::string* error) {
  std::vector<ScriptedInputEvent> events;
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  double lastTime = 0.0;
  auto fail = [&](const std::string& message) {
    if (error) *error = fileName + ":" + std::to_string(lineNumber) + ": " + message;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    in.seekg(0);

    ScriptedInputEvent event;
    if (!ReadNumber(in, event.TimeSeconds) || event.TimeSeconds < 0) return fail("expected a time in seconds first");
    if (event.TimeSeconds < lastTime) return fail("times must not go backwards");
    lastTime = event.TimeSeconds;

    std::string kind;
    if (!(in >> kind)) return fail("expected an event: press, move, release, keydown or keyup");
    if (kind == "press" || kind == "move" || kind == "release") {
      event.EventKind = kind == "press"  ? ScriptedInputEvent::Kind::Press
                        : kind == "move" ? ScriptedInputEvent::Kind::Move
                                         : ScriptedInputEvent::Kind::Release;
      double x = 0, y = 0;
      if (!ReadNumber(in, x) || !ReadNumber(in, y)) return fail(kind + " needs a screen position: x y");
      event.X = static_cast<float>(x);
      event.Y = static_cast<float>(y);
    } else if (kind == "keydown" || kind == "keyup") {
      event.EventKind = kind == "keydown" ? ScriptedInputEvent::Kind::KeyDown : ScriptedInputEvent::Kind::KeyUp;
      if (!(in >> event.Key)) return fail(kind + " needs a key name");
    } else {
      return fail("unknown event \"" + kind + "\" (press, move, release, keydown, keyup)");
    }
    std::string extra;
    if (in >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
    events.push_back(std::move(event));
  }
  return events;
}

std::string FormatInputEvent(const ScriptedInputEvent& event) {
  char buffer[128];
  if (event.EventKind == ScriptedInputEvent::Kind::KeyDown || event.EventKind == ScriptedInputEvent::Kind::KeyUp) {
    std::snprintf(buffer, sizeof buffer, "%.4f %s %s\n", event.TimeSeconds, KindName(event.EventKind),
                  event.Key.c_str());
  } else {
    std::snprintf(buffer, sizeof buffer, "%.4f %s %.1f %.1f\n", event.TimeSeconds, KindName(event.EventKind),
                  static_cast<double>(event.X), static_cast<double>(event.Y));
  }
  return buffer;
}

}  // namespace platform
