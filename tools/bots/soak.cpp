/*
 * Steps a bot session until a wave or time goal is met, and reports how it ended along with memory
 * samples. Each turn of the loop takes due samples, notes progress, tests the goals, tests for a
 * stuck run, and only then steps the game.
 */
#include "tools/bots/soak.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/app/fixed_step_clock.h"
#include "platform/scene/world.h"

namespace eatery::bots {

MemorySample SampleMemory() {
  MemorySample sample;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    double kilobytes = 0.0;
    fields >> key >> kilobytes;
    // The kernel gives these fields in kB, so 204800 becomes 200 MB. Where the file cannot be
    // opened the loop never runs and the zeros stay.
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
  // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not lose
  // one.
  const auto frameGoal = static_cast<std::int64_t>(goal.Seconds / step + 0.5);
  std::size_t nextSample = 0;
  std::int64_t lastWaves = session.Record().WavesSeated;
  std::int64_t lastProgressFrame = session.Frames();

  while (true) {
    const std::int64_t waves = session.Record().WavesSeated;
    // Marks are taken in list order, so they should ascend. Sampling precedes the goal test, so a
    // mark equal to the wave goal is still recorded.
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
    // A step may end the run without a recorded failure; Ok stays false then too.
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
