// The debug log. Lines go to every sink in the order the sinks were added; with no sink they go
// to stderr. The sinks (and the echo setting) are those of the engine context current on this
// thread (engine_context.h), so each engine's lines reach only its own sinks. The headless trace adds a sink so log lines are stamped with game time. Every line
// reaches them through Escape, so a file name, a save key or a scene's text can neither break
// the log or the trace nor drive the terminal.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;
  using SinkId = int;

  // `text` safe to print: UTF-8 with no control characters. A byte that is not part of a
  // well-formed sequence, and every control character (C0, DEL, and C1 such as the 8-bit CSI),
  // is written as \xHH ("save\xff.json", "\x1b]0;title\x07"); a line break as \n or \r, so
  // one line stays one line. Tabs pass. Anything printed that came from a file, a save or the
  // command line goes through this.
  static std::string Escape(std::string_view text);

  static void Info(std::string_view line);
  static void Error(std::string_view line);

  static SinkId AddSink(Sink sink);
  static void RemoveSink(SinkId id);
  // Keeps lines off stderr while a sink listens (tests use this to stay quiet).
  static void SetEchoToStderr(bool echo);
};

}  // namespace platform
