// The run's trace: one record per event raised, phase change and log line, which the headless
// loop writes as JSON lines stamped with game time. With no sink set, Emit does nothing.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

class Trace {
 public:
  using Sink = std::function<void(std::string_view kind, std::string_view detail)>;
  static void SetSink(Sink sink) { SinkRef() = std::move(sink); }
  // kind: "event", "phase", "log", ...
  static void Emit(std::string_view kind, std::string_view detail) {
    if (SinkRef()) SinkRef()(kind, detail);
  }

 private:
  static Sink& SinkRef() {
    static Sink sink;
    return sink;
  }
};

}  // namespace platform
