// A benchmark's timed frames as one callgrind part: instrumentation on from construction to End,
// dumped under the benchmark's name, argument and iteration count (bench/scripts/callgrind_draw.py
// reads the parts). Outside valgrind, or without valgrind's header, it does nothing.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#endif

struct CallgrindPart {
  CallgrindPart() {
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
  }
  void End(const char* benchmark, const benchmark::State& state) {
    CALLGRIND_STOP_INSTRUMENTATION;
    const std::string name = std::string(benchmark) + "/" + std::to_string(state.range(0)) + " iterations " +
                             std::to_string(state.iterations());
    CALLGRIND_DUMP_STATS_AT(name.c_str());
  }
};
