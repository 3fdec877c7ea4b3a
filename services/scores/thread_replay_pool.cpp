/*
 * Runs replays on a fixed set of worker threads fed from one queue. Replay queues a job and blocks
 * on its future until a worker has run the game and set the answer; the mutex guards the queue and
 * the stop flag.
 */
#include "services/scores/thread_replay_pool.h"

#include <exception>
#include <system_error>

namespace eatery::scores {

ThreadReplayPool::ThreadReplayPool(ThreadReplayPoolSettings poolSettings) : settings(std::move(poolSettings)) {
  const int count = settings.Threads < 1 ? 1 : settings.Threads;
  threads.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) threads.emplace_back([this, i] { Serve(i); });
}

ThreadReplayPool::~ThreadReplayPool() {
  {
    std::lock_guard lock(mutex);
    // Set under the lock, so a worker between its check and its wait cannot miss the wake-up.
    stopping = true;
  }
  queued.notify_all();
  for (auto& thread : threads) thread.join();
}

ReplayResult ThreadReplayPool::Replay(const RecordedGame& game) {
  auto job = std::make_shared<Job>();
  // A pointer is enough: this call keeps the caller's game alive until the answer comes.
  job->Game = &game;
  auto answer = job->Answer.get_future();
  {
    std::lock_guard lock(mutex);
    jobs.push_back(job);
  }
  queued.notify_one();
  return answer.get();
}

void ThreadReplayPool::Serve(int index) {
  ReplaySettings replay;
  replay.AssetsDir = settings.AssetsDir;
  replay.WorkDir = settings.WorkDir / ("thread-" + std::to_string(index));
  replay.CpuSecondsLimit = settings.CpuSecondsPerReplay;
  replay.WallSecondsLimit = settings.WallSecondsPerReplay;
  std::error_code ignored;
  std::filesystem::create_directories(replay.WorkDir, ignored);
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex);
      queued.wait(lock, [this] { return stopping || !jobs.empty(); });
      // Reached only when stopping with nothing queued, so jobs already queued are still answered.
      if (jobs.empty()) return;
      job = jobs.front();
      jobs.pop_front();
    }
    ReplayResult result;
    try {
      result = ReplayGame(*job->Game, replay);
    } catch (const std::exception& e) {
      // ReplayGame gives bad input as Ran false; what is left (memory run out) refuses this one.
      result = ReplayResult{};
      result.Error = std::string("the replay failed: ") + e.what();
    }
    job->Answer.set_value(std::move(result));
  }
}

}  // namespace eatery::scores
