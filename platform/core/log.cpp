#include "platform/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct SinkEntry {
  Log::SinkId id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  Log::SinkId nextId = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

void Emit(std::string_view prefix, std::string_view line) {
  LogState& state = State();
  if (state.echo || state.sinks.empty()) {
    std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(line.size()),
                 line.data());
  }
  // Copy so a sink may remove itself while being called.
  auto sinks = state.sinks;
  for (auto& entry : sinks) entry.sink(line);
}

}  // namespace

void Log::Info(std::string_view line) { Emit("", line); }
void Log::Error(std::string_view line) { Emit("error: ", line); }

Log::SinkId Log::AddSink(Sink sink) {
  LogState& state = State();
  state.sinks.push_back({state.nextId, std::move(sink)});
  return state.nextId++;
}

void Log::RemoveSink(SinkId id) {
  auto& sinks = State().sinks;
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->id == id) {
      sinks.erase(it);
      return;
    }
  }
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

}  // namespace platform
