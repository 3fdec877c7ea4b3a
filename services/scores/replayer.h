// What the service replays submissions with: a pool of threads in this process
// (thread_replay_pool.h) or of worker processes (replay_pool.h), chosen by --replay-mode.
#pragma once

#include "services/scores/game_replay.h"

namespace eatery::scores {

class Replayer {
 public:
  virtual ~Replayer() = default;
  // Waits for a free thread or worker, replays there and returns the outcome (Ran false with the
  // reason when the replay overran a bound or could not run).
  virtual ReplayResult Replay(const RecordedGame& game) = 0;
  // Replays that may run at once.
  virtual int Size() const = 0;
};

}  // namespace eatery::scores
