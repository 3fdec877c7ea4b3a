/*
 * Keeps a fixed set of child processes and lends each to one replay at a time. Replay claims a
 * free worker under the mutex; RunOn then talks to it over two pipes without the lock, since Busy
 * alone gives the caller sole use of that worker. A worker that times out or gives an unreadable
 * answer goes through Restart before it is handed out again.
 */
#include "services/scores/replay_pool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <system_error>

#include "services/scores/replay_protocol.h"

namespace eatery::scores {

ReplayPool::ReplayPool(ReplayPoolSettings poolSettings) : settings(std::move(poolSettings)) {
  // At least one worker must exist, or Replay would wait for ever: a setting of 0 or -3 gives 1.
  workers.resize(static_cast<std::size_t>(settings.Workers < 1 ? 1 : settings.Workers));
  for (std::size_t i = 0; i < workers.size(); ++i) {
    workers[i].Index = static_cast<int>(i);
    // A failed start is not reported here; RunOn tries again when the worker is next used.
    Start(workers[i]);
  }
}

ReplayPool::~ReplayPool() {
  for (auto& worker : workers) Stop(worker);
}

bool ReplayPool::Start(Worker& worker) {
  const std::filesystem::path folder = settings.WorkDir / ("worker-" + std::to_string(worker.Index));
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  int toWorker[2];
  int fromWorker[2];
  // Close-on-exec keeps these ends out of workers forked later; a stray copy of a write end would
  // hold back the end of file that tells a reader its peer is gone.
  if (::pipe2(toWorker, O_CLOEXEC) != 0) return false;
  if (::pipe2(fromWorker, O_CLOEXEC) != 0) {
    ::close(toWorker[0]);
    ::close(toWorker[1]);
    return false;
  }
  // Everything the child needs is made before fork: between fork and exec only system calls.
  const std::string program = settings.Program.string();
  const std::string assets = settings.AssetsDir.string();
  const std::string work = folder.string();
  const std::string cpu = std::to_string(settings.CpuSecondsPerReplay);
  const char* argv[] = {program.c_str(), "--replay-worker", "--assets", assets.c_str(),
                        "--work-dir", work.c_str(), "--replay-cpu-seconds", cpu.c_str(), nullptr};
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the service died before prctl took effect, no death signal would come; the changed parent
    // id shows that case.
    if (::getppid() != parent) ::_exit(1);
    ::dup2(toWorker[0], 0);
    ::dup2(fromWorker[1], 1);
    ::execv(argv[0], const_cast<char* const*>(argv));
    ::_exit(127);
  }
  ::close(toWorker[0]);
  ::close(fromWorker[1]);
  if (pid < 0) {
    ::close(toWorker[1]);
    ::close(fromWorker[0]);
    return false;
  }
  worker.Pid = pid;
  worker.ToWorker = toWorker[1];
  worker.FromWorker = fromWorker[0];
  return true;
}

// Each field is reset once released, so a worker that never started, or one already reaped by
// Restart, can be passed in.
void ReplayPool::Stop(Worker& worker) {
  if (worker.ToWorker >= 0) ::close(worker.ToWorker);
  if (worker.FromWorker >= 0) ::close(worker.FromWorker);
  worker.ToWorker = worker.FromWorker = -1;
  if (worker.Pid > 0) {
    ::kill(worker.Pid, SIGKILL);
    ::waitpid(worker.Pid, nullptr, 0);
  }
  worker.Pid = -1;
}

std::string ReplayPool::Restart(Worker& worker, bool kill) {
  std::string reason = "the replay worker stopped";
  if (worker.Pid > 0) {
    if (kill) ::kill(worker.Pid, SIGKILL);
    int status = 0;
    if (::waitpid(worker.Pid, &status, 0) == worker.Pid) {
      if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)
        reason = CpuLimitReason(settings.CpuSecondsPerReplay);
      else if (WIFSIGNALED(status))
        reason = "the replay ended with signal " + std::to_string(WTERMSIG(status));
    }
    // Already reaped, so the kernel may give this id to another process; clearing it keeps Stop
    // from signalling that one.
    worker.Pid = -1;
  }
  Stop(worker);
  Start(worker);
  return reason;
}

ReplayResult ReplayPool::Replay(const RecordedGame& game) {
  Worker* chosen = nullptr;
  {
    std::unique_lock lock(mutex);
    freed.wait(lock, [&] {
      for (auto& worker : workers)
        if (!worker.Busy) {
          // The vector is never resized after construction, so the pointer stays valid once the
          // lock is released.
          chosen = &worker;
          return true;
        }
      return false;
    });
    chosen->Busy = true;
  }
  ReplayResult result = RunOn(*chosen, game);
  {
    std::lock_guard lock(mutex);
    chosen->Busy = false;
  }
  freed.notify_one();
  return result;
}

ReplayResult ReplayPool::RunOn(Worker& worker, const RecordedGame& game) {
  ReplayResult failed;
  if (worker.Pid <= 0 && !Start(worker)) {
    failed.Error = "no replay worker could be started";
    return failed;
  }
  std::string answer;
  bool timedOut = false;
  const int wallMilliseconds = static_cast<int>(std::lround(settings.WallSecondsPerReplay * 1000.0));
  if (WriteMessage(worker.ToWorker, EncodeGame(game)) &&
      ReadMessage(worker.FromWorker, answer, wallMilliseconds, &timedOut)) {
    if (auto result = DecodeResult(answer)) return *result;
    failed.Error = "the replay worker gave an answer that cannot be read";
    // After an unreadable answer the pipe may not stand at a message boundary, so worker and pipes
    // are both replaced.
    Restart(worker, true);
    return failed;
  }
  if (timedOut) {
    Restart(worker, true);
    failed.Error = WallLimitReason(settings.WallSecondsPerReplay);
    return failed;
  }
  failed.Error = Restart(worker, false);
  return failed;
}

}  // namespace eatery::scores
