/*
 * Answers replay requests one at a time: each message is decoded, given a fresh CPU allowance,
 * replayed and answered with one result, even when it cannot be decoded.
 */
#include "services/scores/replay_worker.h"

#include <sys/resource.h>
#include <unistd.h>

#include "services/scores/game_replay.h"
#include "services/scores/replay_protocol.h"

namespace eatery::scores {
namespace {

void LimitNextReplay(int cpuSeconds) {
  rusage used{};
  ::getrusage(RUSAGE_SELF, &used);
  rlimit limit{};
  ::getrlimit(RLIMIT_CPU, &limit);
  // Only whole seconds are added, plus one for the dropped fractions: 2.7 s user and 0.6 s system
  // give 2 + 0 + 1 = 3, so an allowance of 10 sets the limit to 13.
  const rlim_t spent = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + 1;
  limit.rlim_cur = spent + static_cast<rlim_t>(cpuSeconds);
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max) limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_CPU, &limit);
}

}  // namespace

int RunReplayWorker(const std::filesystem::path& assetsDir, const std::filesystem::path& workDir, int cpuSecondsPerReplay) {
  // Keep a copy of the original standard output before descriptor 1 is redirected, or the answers
  // would lose their channel.
  const int answers = ::dup(1);
  ::dup2(2, 1);
  const ReplaySettings settings{assetsDir, workDir};
  std::string message;
  while (ReadMessage(0, message)) {
    ReplayResult result;
    if (const auto game = DecodeGame(message)) {
      LimitNextReplay(cpuSecondsPerReplay);
      result = ReplayGame(*game, settings);
    } else {
      result.Error = "the replay request cannot be read";
    }
    if (!WriteMessage(answers, EncodeResult(result))) return 1;
  }
  return 0;
}

}  // namespace eatery::scores
