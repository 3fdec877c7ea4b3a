// Replays on threads in this process. Each engine keeps its state to itself (its world, its
// engine context), so `Threads` replays run side by side, each on a thread of the pool with a
// folder of its own, while the HTTP threads that asked only wait for the answer.
//
// Bounds: each replay may use `CpuSecondsPerReplay` of its thread's own CPU time and
// `WallSecondsPerReplay` of the wall clock, both checked between frames (game_replay.h): a replay
// over either stops there and is refused with the reason. What this pool cannot give is the
// process pool's isolation: a crash in a replay ends the whole service.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/scores/replayer.h"

namespace eatery::scores {

struct ThreadReplayPoolSettings {
  std::filesystem::path AssetsDir;
  std::filesystem::path WorkDir;  // each thread gets a folder below it
  int Threads = 2;
  double CpuSecondsPerReplay = 10.0;
  double WallSecondsPerReplay = 30.0;
};

class ThreadReplayPool final : public Replayer {
 public:
  explicit ThreadReplayPool(ThreadReplayPoolSettings settings);
  // Finishes the replays asked for, then joins the threads.
  ~ThreadReplayPool() override;
  ThreadReplayPool(const ThreadReplayPool&) = delete;
  ThreadReplayPool& operator=(const ThreadReplayPool&) = delete;

  ReplayResult Replay(const RecordedGame& game) override;
  int Size() const override { return static_cast<int>(threads.size()); }

 private:
  struct Job {
    const RecordedGame* Game = nullptr;
    std::promise<ReplayResult> Answer;
  };
  void Serve(int index);

  ThreadReplayPoolSettings settings;
  std::mutex mutex;
  std::condition_variable queued;
  // Shared with the thread that replays, which may still hold its job as the asker returns.
  std::deque<std::shared_ptr<Job>> jobs;
  bool stopping = false;
  std::vector<std::thread> threads;
};

}  // namespace eatery::scores
