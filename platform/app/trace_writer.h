// Writes the run's trace file: one JSON line per event raised, phase change and log line,
// stamped with the frame and game time, e.g.
//   {"frame":12,"time":0.2000,"kind":"event","detail":"OnScoreChanged"}
// Game time is printed with fixed decimals so two runs with the same seed and input give the same
// bytes. Log lines written while log lines are held back (the engine holds them back around the
// window's events and drawing and the sound device's news) stay out: they tell of the machine
// (launch time, the sound device) and would make a window run trace unlike its headless replay.
#pragma once

#include <cstdio>
#include <string>

#include "platform/core/engine_context.h"
#include "platform/core/log.h"

namespace platform {

class GameClock;

class TraceWriter {
 public:
  TraceWriter() = default;
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Starts writing to `path` and hooks the trace, event and log sinks of the engine context
  // current on this thread; Close unhooks them from that context wherever it is called.
  bool Open(const std::string& path, const GameClock& clock, std::string* error);
  // Unhooks and closes; false with `error` when some of the trace could not be written (a full
  // disk; the partial file is then removed), true when none was open.
  bool Close(std::string* error = nullptr);
  // Hands what this frame wrote to the file, so a tool can follow the trace as the game runs.
  void Flush();

  // Holds log lines back from the trace while it lives (events still go in).
  class MachineLines {
   public:
    explicit MachineLines(TraceWriter& writer) : trace(writer), was(writer.logLinesTraced) {
      writer.logLinesTraced = false;
    }
    ~MachineLines() { trace.logLinesTraced = was; }
    MachineLines(const MachineLines&) = delete;
    MachineLines& operator=(const MachineLines&) = delete;

   private:
    TraceWriter& trace;
    bool was;
  };

 private:
  void Write(std::string_view kind, std::string_view detail);
  std::FILE* file = nullptr;
  std::string path;
  const GameClock* clock = nullptr;
  EngineContext* hooked = nullptr;
  Log::SinkId logSink = 0;
  bool logLinesTraced = true;
  bool unflushed = false;
};

}  // namespace platform
