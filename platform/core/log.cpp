#include "platform/core/log.h"

#include <cstdio>
#include <string>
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

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when its first byte
// does not start one (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut).
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead == 0xE0) length = 3, low = 0xA0;
  else if (lead == 0xED) length = 3, high = 0x9F;
  else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
  else if (lead == 0xF0) length = 4, low = 0x90;
  else if (lead == 0xF4) length = 4, high = 0x8F;
  else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
  else return 0;
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

// Bytes that are not UTF-8 written as \xHH, so a bad file name cannot break a sink that needs
// text (the trace writes each line as a JSON string).
std::string EscapeNonUtf8(std::string_view line) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(line.size());
  while (!line.empty()) {
    const std::size_t length = Utf8SequenceLength(line);
    if (length == 0) {
      const auto b = static_cast<unsigned char>(line[0]);
      out += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
      line.remove_prefix(1);
    } else {
      out.append(line.substr(0, length));
      line.remove_prefix(length);
    }
  }
  return out;
}

void Emit(std::string_view prefix, std::string_view raw) {
  const std::string escaped = EscapeNonUtf8(raw);
  const std::string_view line = escaped;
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
