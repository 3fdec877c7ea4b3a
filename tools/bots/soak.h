// A soak: a bot session stepped until it has seated a number of waves or run a number of
// seconds (stepped, unscaled time: a pause does not stop the count), with the rules checked
// every frame, memory sampled at chosen waves, and a run that stops making progress (no wave
// seated for StuckSeconds, for a run with a wave goal) counted as broken. With a memory bound,
// the resident memory is read every MemoryCheckEvery from MemoryBaseline on, counted in waves
// seated for a run with a wave goal and in minutes of play otherwise, and more than
// MaxMemoryGrowthMegabytes above its figure at the baseline is broken too (the process's whole
// memory: the caches and registries of the drawing path included).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bots/bot_session.h"

namespace eatery::bots {

struct SoakGoal {
  std::int64_t Waves = 0;   // stop once this many waves were seated (0: no wave goal)
  double Seconds = 0.0;     // stop after this many stepped seconds (0: no time goal)
  double StuckSeconds = 300.0;
  std::vector<std::int64_t> MemoryAtWaves;  // sample the process's memory when these are reached
  double MaxMemoryGrowthMegabytes = 0.0;     // 0: no memory bound
  std::int64_t MemoryBaseline = 100;         // waves, or minutes without a wave goal
  std::int64_t MemoryCheckEvery = 100;
};

struct MemorySample {
  std::int64_t Wave = 0;
  double ResidentMegabytes = 0.0;
  double PeakMegabytes = 0.0;
  std::size_t SceneObjects = 0;
};

struct SoakResult {
  bool Ok = false;
  std::string Problem;  // what broke, and the note to replay it, when not Ok
  double WallSeconds = 0.0;
  std::vector<MemorySample> Memory;
  // With a memory bound: the resident memory at the baseline and at the last check (-1: none).
  double BaselineMegabytes = -1.0;
  double LastCheckedMegabytes = -1.0;
};

SoakResult RunSoak(BotSession& session, const SoakGoal& goal);

// The process's resident and peak resident memory, megabytes (0 where the system does not say).
MemorySample SampleMemory();

}  // namespace eatery::bots
