/*
 * Steps a bot session frame by frame until it meets its goal, breaks a rule, grows past its memory
 * bound or stops making progress. Each pass of the loop first looks at the state the last step
 * left (samples, progress, memory, goal, stuck) and only then steps again. The result is Ok only
 * when a goal was met; otherwise Problem names the frame and the cause.
 */
#include "tools/bots/soak.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/app/fixed_step_clock.h"
#include "platform/scene/world.h"

namespace eatery::bots {

// Picks two lines out of the status text by their first word: "VmRSS: 20480 kB" gives 20 MB. If
// the file cannot be opened the loop does not run and both figures stay 0.
MemorySample SampleMemory() {
  MemorySample sample;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    double kilobytes = 0.0;
    fields >> key >> kilobytes;
    if (key == "VmRSS:") sample.ResidentMegabytes = kilobytes / 1024.0;
    if (key == "VmHWM:") sample.PeakMegabytes = kilobytes / 1024.0;
  }
  return sample;
}

SoakResult RunSoak(BotSession& session, const SoakGoal& goal) {
  SoakResult result;
  const auto wallStart = std::chrono::steady_clock::now();
  const double step = platform::FixedStepClock::kStepSeconds;
  const auto stuckFrames = static_cast<std::int64_t>(goal.StuckSeconds / step);
  // Adding a half rounds to the nearest frame, so a quotient just under a whole number loses none.
  // Zero seconds still gives 0, which means no time goal.
  const auto frameGoal = static_cast<std::int64_t>(goal.Seconds / step + 0.5);
  std::size_t nextSample = 0;
  std::int64_t lastWaves = session.Record().WavesSeated;
  std::int64_t lastProgressFrame = session.Frames();
  double baselineMegabytes = -1.0;
  std::int64_t nextMemoryCheck = goal.MemoryBaseline;
  const char* memoryUnit = goal.Waves > 0 ? "wave" : "minute";
  const auto framesPerMinute = static_cast<std::int64_t>(60.0 / step + 0.5);

  while (true) {
    const std::int64_t waves = session.Record().WavesSeated;
    // A loop, since one wave count can satisfy several entries at once.
    while (nextSample < goal.MemoryAtWaves.size() && waves >= goal.MemoryAtWaves[nextSample]) {
      MemorySample sample = SampleMemory();
      sample.Wave = waves;
      sample.SceneObjects = session.World().ObjectCount();
      result.Memory.push_back(sample);
      ++nextSample;
    }
    if (waves != lastWaves) {
      lastWaves = waves;
      lastProgressFrame = session.Frames();
    }
    const std::int64_t progress = goal.Waves > 0 ? waves : session.Frames() / framesPerMinute;
    // Stands before the goal test, so a check due at the final wave still counts. The first check
    // sets the baseline and compares it with itself, so it cannot fail.
    if (goal.MaxMemoryGrowthMegabytes > 0.0 && progress >= nextMemoryCheck) {
      const double resident = SampleMemory().ResidentMegabytes;
      if (baselineMegabytes < 0.0) baselineMegabytes = resident;
      result.BaselineMegabytes = baselineMegabytes;
      result.LastCheckedMegabytes = resident;
      // Counted from the progress seen, not from the mark that was due; at least 1, or the check
      // would run every frame.
      nextMemoryCheck = progress + std::max<std::int64_t>(goal.MemoryCheckEvery, 1);
      if (resident > baselineMegabytes + goal.MaxMemoryGrowthMegabytes) {
        char text[200];
        std::snprintf(text, sizeof text, "resident memory %.1f MB at %s %lld, more than %.1f MB above the %.1f MB of %s %lld",
                      resident, memoryUnit, static_cast<long long>(progress), goal.MaxMemoryGrowthMegabytes,
                      baselineMegabytes, memoryUnit, static_cast<long long>(goal.MemoryBaseline));
        session.Fail(text);
        result.Problem = "frame " + std::to_string(session.Frames()) + ": " + session.Failed()->What;
        break;
      }
    }
    if ((goal.Waves > 0 && waves >= goal.Waves) || (frameGoal > 0 && session.Frames() >= frameGoal)) {
      result.Ok = true;
      break;
    }
    if (goal.Waves > 0 && session.Frames() - lastProgressFrame > stuckFrames) {
      session.Fail("no wave seated for " + std::to_string(static_cast<int>(goal.StuckSeconds)) + " s after wave " +
                   std::to_string(waves));
      result.Problem = "frame " + std::to_string(session.Frames()) + ": " + session.Failed()->What;
      break;
    }
    // False covers both a broken rule and a run that ended for another reason, so Failed() tells
    // them apart.
    if (!session.Step()) {
      if (const auto& failure = session.Failed())
        result.Problem = "frame " + std::to_string(failure->Frame) + ": " + failure->What;
      else
        result.Problem = "the run ended at frame " + std::to_string(session.Frames());
      break;
    }
  }
  result.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return result;
}

}  // namespace eatery::bots
