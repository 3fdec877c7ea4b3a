#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine_context.h"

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

// The sinks of the engine context current on this thread: two engines' lines stay apart.
LogState& State() { return EngineContext::Current().Get<LogState>(); }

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

void AppendHex(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

}  // namespace

std::string Log::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    // C1 controls (U+0080 to U+009F) are C2 80 to C2 9F; some terminals act on them as on ESC.
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) <= 0x9F;
    const std::size_t step = std::max<std::size_t>(length, 1);
    if (length == 0 || c1) {
      for (std::size_t i = 0; i < step; ++i) AppendHex(out, static_cast<unsigned char>(text[i]));
    } else if (lead == '\n') {
      out += "\\n";
    } else if (lead == '\r') {
      out += "\\r";
    } else if ((lead < 0x20 && lead != '\t') || lead == 0x7F) {
      AppendHex(out, lead);
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(step);
  }
  return out;
}

namespace {

void Emit(std::string_view prefix, std::string_view raw) {
  const std::string escaped = Log::Escape(raw);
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
