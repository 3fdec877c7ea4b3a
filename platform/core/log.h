// The debug log. Lines go to every sink in the order the sinks were added; with no sink they go
// to stderr. The headless trace adds a sink so log lines are stamped with game time. Every line
// reaches them as UTF-8: a byte that is not part of a well-formed sequence is written as \xHH
// ("save\xff.json"), so a bad file name or text cannot break the log or the trace.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;
  using SinkId = int;

  static void Info(std::string_view line);
  static void Error(std::string_view line);

  static SinkId AddSink(Sink sink);
  static void RemoveSink(SinkId id);
  // Keeps lines off stderr while a sink listens (tests use this to stay quiet).
  static void SetEchoToStderr(bool echo);
};

}  // namespace platform
