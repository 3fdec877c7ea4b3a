// The score service: verifies every submitted score by replaying its game, keeps accounts and
// scores in PostgreSQL. See docs/score-service.md for running it for real.
//
//   eatery_scores --database-env SCORES_DATABASE --listen 127.0.0.1 --port 8080
//
// The connection string is read from an environment variable, never from the command line
// (where every user of the machine can read it).
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "game_version.h"
#include "platform/core/file_system.h"
#include "services/scores/database.h"
#include "services/scores/replay_pool.h"
#include "services/scores/replay_worker.h"
#include "services/scores/score_server.h"
#include "services/scores/score_store.h"
#include "services/scores/thread_replay_pool.h"

namespace {

// Prefers the installed assets, but only if they hold a scenes folder; otherwise falls back to the
// source tree's path fixed at compile time, so a build run in place finds its assets.
std::filesystem::path DefaultAssets() {
  const auto installed = platform::FileSystem::FindDefaultAssetRoot("eatery");
  if (std::filesystem::exists(installed / "scenes")) return installed;
  return EATERY_SOURCE_DIR "/assets";
}

}  // namespace

// Parses the options, then either becomes a replay worker or starts the service in dependency
// order: database and schema, store, replayer, server. The locals are destroyed in reverse, so the
// server goes before the replayer and store it was given. It returns 2 when no connection string
// was found, 1 when the schema or the listening address failed.
int main(int argc, char** argv) {
  using namespace eatery::scores;
  CLI::App app{"The eatery's score service: verifies scores by replaying them"};
  std::string listen = "127.0.0.1";
  int port = 8080;
  std::string portFile;
  std::string databaseEnv = "SCORES_DATABASE";
  std::string assets;
  std::string workDir;
  bool replayWorker = false;
  enum class ReplayMode { Threads, Processes };
  ReplayMode replayMode = ReplayMode::Processes;
  ReplayPoolSettings pool;
  // hardware_concurrency may return 0 when the core count is unknown; max turns that into one
  // worker.
  pool.Workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  ServiceSettings settings;
  settings.GameVersion = eatery::kProgramVersion;
  int connections = 16;

  app.add_option("--listen", listen, "address to listen on")->capture_default_str();
  app.add_option("--port", port, "port (0: any free one)")->capture_default_str();
  app.add_option("--port-file", portFile, "write the port listened on to this file once listening");
  app.add_option("--database-env", databaseEnv, "environment variable holding the PostgreSQL connection string")
      ->capture_default_str();
  app.add_option("--assets", assets, "the game's assets folder");
  app.add_option("--work-dir", workDir, "folder for the replay workers' files");
  app.add_option("--replay-mode", replayMode,
                 "replay on threads in this process or in worker processes (which survive a crash in a replay)")
      ->transform(CLI::CheckedTransformer(std::map<std::string, ReplayMode>{{"threads", ReplayMode::Threads},
                                                                           {"processes", ReplayMode::Processes}}))
      ->default_str("processes");
  app.add_option("--workers", pool.Workers, "replays at once: threads or worker processes (one a core)")
      ->capture_default_str();
  // ReplayPool also puts this value on each worker's command line, so the option is parsed again
  // in the worker and reaches RunReplayWorker.
  app.add_option("--replay-cpu-seconds", pool.CpuSecondsPerReplay, "CPU seconds one replay may use")
      ->capture_default_str();
  app.add_option("--replay-wall-seconds", pool.WallSecondsPerReplay, "seconds one replay may take")
      ->capture_default_str();
  app.add_option("--threads", settings.Threads, "HTTP threads")->capture_default_str();
  app.add_option("--connections", connections, "PostgreSQL connections at most")->capture_default_str();
  app.add_option("--max-frames", settings.Limits.MaxFrames, "frames a replay may run")->capture_default_str();
  app.add_option("--seed-lifetime-seconds", settings.SeedLifetimeSeconds, "how long an issued game seed may begin a game")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--seeds-per-account", settings.MaxOutstandingSeeds,
                 "unspent game seeds an account holds at most (a new one drops the oldest)")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--allow-origin", settings.AllowedOrigin, "the game page's origin, for cross-origin requests");
  app.add_flag("--trust-forwarded-for", settings.TrustForwardedFor,
               "take the client's address from X-Forwarded-For (only behind a proxy that sets it)");
  app.add_option("--requests-per-address", settings.Rates.RequestsPerAddressPerMinute, "a minute")->capture_default_str();
  app.add_option("--requests-per-account", settings.Rates.RequestsPerAccountPerMinute, "a minute")->capture_default_str();
  app.add_option("--submissions-per-account", settings.Rates.SubmissionsPerAccountPerMinute, "a minute")
      ->capture_default_str();
  app.add_option("--accounts-per-address", settings.Rates.AccountsPerAddressPerMinute, "a minute")->capture_default_str();
  app.add_flag("--replay-worker", replayWorker, "(internal) run as a replay worker");
  // The macro returns from main itself for --help or an option it refuses, so nothing below runs
  // in those cases.
  CLI11_PARSE(app, argc, argv);

  const std::filesystem::path assetsDir = assets.empty() ? DefaultAssets() : std::filesystem::path(assets);
  // Branches off before the connection string is read, so a worker needs neither the database nor
  // the signal handling below.
  if (replayWorker) return RunReplayWorker(assetsDir, workDir, pool.CpuSecondsPerReplay);

  const char* dsn = std::getenv(databaseEnv.c_str());
  if (!dsn || !*dsn) {
    std::fprintf(stderr, "eatery_scores: set %s to the PostgreSQL connection string\n", databaseEnv.c_str());
    return 2;
  }
  // SIGTERM and SIGINT are taken by one thread that stops the server; nothing else sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Blocked before the threads below are started, because new threads inherit the mask; a thread
  // with SIGTERM unblocked could take it and end the process instead of letting sigwait collect
  // it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A write to a pipe whose worker has died then fails with EPIPE, which reaches RunOn as a failed
  // message, instead of ending the service.
  signal(SIGPIPE, SIG_IGN);

  Database database(dsn, connections);
  try {
    database.EnsureSchema();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "eatery_scores: cannot prepare the database: %s\n", e.what());
    return 1;
  }
  ScoreStore store(database);
  pool.Program = "/proc/self/exe";
  pool.Program = std::filesystem::read_symlink(pool.Program);
  pool.AssetsDir = assetsDir;
  // The process id keeps services on one machine apart: process 4242 uses eatery-scores-4242 under
  // the temporary folder.
  pool.WorkDir = workDir.empty() ? std::filesystem::temp_directory_path() / ("eatery-scores-" + std::to_string(::getpid()))
                                 : std::filesystem::path(workDir);
  std::unique_ptr<Replayer> replays;
  if (replayMode == ReplayMode::Threads) {
    ThreadReplayPoolSettings threads;
    threads.AssetsDir = pool.AssetsDir;
    threads.WorkDir = pool.WorkDir;
    threads.Threads = pool.Workers;
    threads.CpuSecondsPerReplay = pool.CpuSecondsPerReplay;
    threads.WallSecondsPerReplay = pool.WallSecondsPerReplay;
    replays = std::make_unique<ThreadReplayPool>(threads);
  } else {
    replays = std::make_unique<ReplayPool>(pool);
  }
  ScoreServer server(store, *replays, settings);
  // With port 0 the returned number is the one really listened on, so the port file and the log
  // line use it rather than the option.
  const int bound = server.Bind(listen, port);
  if (bound < 0) {
    std::fprintf(stderr, "eatery_scores: cannot listen on %s:%d\n", listen.c_str(), port);
    return 1;
  }
  // Started only once Bind has succeeded: returning early with a joinable std::thread would call
  // std::terminate.
  std::thread stopper([&] {
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    server.Stop();
  });
  if (!portFile.empty()) {
    // Written whole under another name and renamed, so a reader never sees half a number.
    const std::string temporary = portFile + ".tmp";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the rename.
    std::ofstream(temporary) << bound << "\n";
    std::filesystem::rename(temporary, portFile);
  }
  std::fprintf(stderr, "eatery_scores: listening on %s:%d with %d replay %s\n", listen.c_str(), bound, replays->Size(),
               replayMode == ReplayMode::Threads ? "threads" : "workers");
  server.Listen();
  // Should Listen return without a signal, the stopper would still sit in sigwait and join would
  // never finish; this SIGTERM, blocked in that thread, ends the wait.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  std::error_code ignored;
  // Only the folder named here after the process id is removed; one given with --work-dir stays.
  if (workDir.empty()) std::filesystem::remove_all(pool.WorkDir, ignored);
  return 0;
}
