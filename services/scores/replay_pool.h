// Replays in worker processes, for a replay that crashes (a worker dies, the service lives on).
// The pool keeps `Workers` copies of this program running as replay workers
// (started with --replay-worker, replay_worker.h) and hands each replay to a free one, so that
// replays run side by side, one per core, while the service's own threads only wait.
//
// Bounds: each worker limits its own CPU time per replay (RLIMIT_CPU, whole seconds, so the
// kernel ends a replay that runs away); the pool also gives each replay a wall-clock limit and
// kills a worker that overruns it. A worker that dies (a limit, a crash on some input) is
// started again and the replay is refused with the reason. Workers end with the pool, and with
// the service if it is killed (they are told to die with their parent).
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "services/scores/replayer.h"

namespace eatery::scores {

struct ReplayPoolSettings {
  std::filesystem::path Program;    // this program (/proc/self/exe)
  std::filesystem::path AssetsDir;  // the game's assets
  std::filesystem::path WorkDir;    // each worker gets a folder below it
  int Workers = 2;
  int CpuSecondsPerReplay = 10;
  double WallSecondsPerReplay = 30.0;
};

class ReplayPool final : public Replayer {
 public:
  explicit ReplayPool(ReplayPoolSettings settings);
  ~ReplayPool() override;
  ReplayPool(const ReplayPool&) = delete;
  ReplayPool& operator=(const ReplayPool&) = delete;

  // Waits for a free worker, replays there and returns the outcome (Ran false with the reason
  // when the worker overran a limit or died).
  ReplayResult Replay(const RecordedGame& game) override;

  int Size() const override { return static_cast<int>(workers.size()); }

 private:
  struct Worker {
    pid_t Pid = -1;
    int ToWorker = -1;
    int FromWorker = -1;
    bool Busy = false;
    int Index = 0;
  };
  bool Start(Worker& worker);
  void Stop(Worker& worker);
  // A dead worker's reason, then a fresh one in its place.
  std::string Restart(Worker& worker, bool kill);
  ReplayResult RunOn(Worker& worker, const RecordedGame& game);

  ReplayPoolSettings settings;
  std::mutex mutex;
  std::condition_variable freed;
  std::vector<Worker> workers;
};

}  // namespace eatery::scores
