/*
 * Turns trace calls into lines of JSON in a file. Open installs a sink that leads to Write, and
 * passes event names and log lines on through Trace::Emit so that they arrive there too; Close
 * takes the hooks out before it closes the file.
 */
#include "platform/app/trace_writer.h"

#include <nlohmann/json.hpp>

#include "platform/core/file_system.h"
#include "platform/core/trace.h"
#include "platform/events/event.h"
#include "platform/scene/game_clock.h"

namespace platform {

TraceWriter::~TraceWriter() { Close(); }

bool TraceWriter::Open(const std::string& filePath, const GameClock& gameClock, std::string* error) {
  Close();
  file = std::fopen(filePath.c_str(), "wb");
  if (!file) {
    if (error) *error = filePath + ": cannot write the trace file";
    return false;
  }
  path = filePath;
  clock = &gameClock;
  hooked = &EngineContext::Current();
  Trace::SetSink([this](std::string_view kind, std::string_view detail) { Write(kind, detail); });
  EventTrace::SetHook([](std::string_view name) { Trace::Emit("event", name); });
  // The flag is read for each line, so a MachineLines object can hold lines back while the sink
  // stays in place.
  logSink = Log::AddSink([this](std::string_view line) {
    if (logLinesTraced) Trace::Emit("log", line);
  });
  return true;
}

bool TraceWriter::Close(std::string* error) {
  if (!file) return true;
  // Has to come before the three calls below, so that they act on the context Open hooked.
  const EngineContext::Scope unhooking(*hooked);
  Trace::SetSink(nullptr);
  EventTrace::SetHook(nullptr);
  Log::RemoveSink(logSink);
  // ferror still remembers failures from earlier writes, whose results Write and Flush ignore.
  const bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
  const bool closed = std::fclose(file) == 0;
  file = nullptr;
  if (written && closed) return true;
  // Half a trace would read as a run that stopped early.
  FileSystem::RemovePartialFile(path);
  if (error) *error = path + ": cannot write the trace file (the disk may be full)";
  return false;
}

void TraceWriter::Flush() {
  if (!file || !unflushed) return;
  std::fflush(file);  // a failure shows again, and is reported, at Close
  unflushed = false;
}

void TraceWriter::Write(std::string_view kind, std::string_view detail) {
  if (!file) return;
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "{\"frame\":%lld,\"time\":%.4f,\"kind\":", static_cast<long long>(clock->FrameCount),
                clock->Time);
  // Dumping escapes quotes and newlines, which keeps each record on one line. The replace handler
  // swaps invalid UTF-8 in the detail for a substitute character, where the default handler would
  // throw.
  const std::string line = std::string(stamp) + nlohmann::json(std::string(kind)).dump() + ",\"detail\":" +
                           nlohmann::json(std::string(detail)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           "}\n";
  std::fputs(line.c_str(), file);
  unflushed = true;
}

}  // namespace platform
