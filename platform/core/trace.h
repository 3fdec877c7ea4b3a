// The run's trace: one record per event raised, phase change and log line, which the headless
// loop writes as JSON lines stamped with game time. With no sink set, Emit does nothing. The sink
// is the one of the engine context current on this thread (engine_context.h).
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/engine_context.h"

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
  struct Slot {
    Sink sink;
  };
  static Sink& SinkRef() { return EngineContext::Current().Get<Slot>().sink; }
};

}  // namespace platform
