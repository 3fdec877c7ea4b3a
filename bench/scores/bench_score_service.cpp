// The score service's costs, measured (not a test; figures in docs/score-service.md):
//   - a verified submission of a 10-minute game: the replay alone in this process (one core),
//     and the whole request through the service (HTTP, checks, replay in a worker, PostgreSQL);
//   - the rank query's latency with 1,000,000 scores stored (own best and rank; neighbours);
//   - reads under a bounded load from several client threads, and what the service process and
//     its workers hold in memory afterwards.
// Starts its own PostgreSQL and service on 127.0.0.1, as the tests do.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>
#include <httplib.h>
#include <sstream>

#include "services/scores/game_replay.h"
#include "services/scores/replay_pool.h"
#include "services/scores/thread_replay_pool.h"
#include "tests/services/scores/bot_game.h"
#include "tests/services/scores/service_fixture.h"

namespace eatery::scores::testing {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kTenMinutes = 60 * 60 * 10;
const std::string kBoard = "Normal%20Mode%20Leaderboard";

constexpr std::uint64_t kBenchGameSeed = 4242;

struct Bench {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bench-scores-" + std::to_string(::getpid()));
  BotGame game;
  std::unique_ptr<TestPostgres> postgres;
  std::unique_ptr<ServiceProcess> service;
  std::optional<TestAccount> player;
  bool millionStored = false;

  Bench() {
    // A game of at least ten minutes: the bot earns more before it gives up until it lasts.
    // A game that ended, of at least ten minutes: the bot earns more before it gives up until it
    // lasts (a bot seed whose game does not end in time is passed over).
    for (std::uint64_t botSeed = 31; botSeed < 39 && (game.Score == 0 || game.Game.Frames < kTenMinutes); ++botSeed)
      for (int points = 400; points <= 12800 && (game.Score == 0 || game.Game.Frames < kTenMinutes); points *= 2) {
        game = PlayBotGame(folder / ("bot-" + std::to_string(botSeed) + "-" + std::to_string(points)), botSeed, 0,
                           kBenchGameSeed, points, 60 * 60 * 40);
        std::fprintf(stderr, "bench game: bot seed %llu, gives up at %d: %lld frames, %d points%s\n",
                     static_cast<unsigned long long>(botSeed), points, static_cast<long long>(game.Game.Frames),
                     game.Score, game.Score == 0 ? " (not ended)" : "");
        if (game.Score == 0) break;
      }
    postgres = std::make_unique<TestPostgres>(folder / "postgres");
    if (!postgres->Start()) std::abort();
    service = std::make_unique<ServiceProcess>(
        postgres->ConnectionString(), folder / "service",
        std::vector<std::string>{"--workers", "1", "--requests-per-address", "100000000", "--requests-per-account",
                                 "100000000", "--submissions-per-account", "100000000"});
    if (!service->Start()) std::abort();
    player = NewAccount(service->Url(), "Bench Player");
    // The game's seed, as if the service had issued it to the bench player.
    if (player)
      postgres->Execute("INSERT INTO game_seeds (seed, account_id, expires_at) VALUES (" + std::to_string(kBenchGameSeed) +
                        ", '" + player->Id + "', now() + interval '1 day')");
  }
  ~Bench() {
    service.reset();
    postgres->Remove();
    std::filesystem::remove_all(folder);
  }
  Json Submission() const {
    return {{"board", "Normal Mode Leaderboard"}, {"score", game.Score}, {"version", "1.0.20"},
            {"seed", game.Game.Seed},             {"width", 1920},       {"height", 1080},
            {"frames", game.Game.Frames},         {"save", game.Game.StartingSave}, {"input", game.Game.Input},
            {"game_seeds", {kBenchGameSeed}}};
  }
  // A million players with scores as the game makes them (multiples of 5; here 4,096 values up
  // to 20,475), reached at different moments; the bench player sits in the middle.
  void StoreAMillion() {
    if (millionStored) return;
    postgres->Execute("INSERT INTO accounts (id, secret_hash, name) SELECT gen_random_uuid(), repeat('0', 64), "
                      "'Bulk ' || g FROM generate_series(1, 1000000) g");
    postgres->Execute("INSERT INTO best_scores (board, account_id, score, achieved_at) SELECT 0, id, "
                      "(hashtext(name) & 4095) * 5, now() - (hashtext(name || 'x') & 65535) * interval '1 second' "
                      "FROM accounts WHERE name LIKE 'Bulk %'");
    postgres->Execute("DELETE FROM best_scores WHERE account_id IN (SELECT id FROM accounts WHERE name = 'Bench Player')");
    postgres->Execute("INSERT INTO best_scores (board, account_id, score, achieved_at) SELECT 0, id, 10240, now() "
                      "FROM accounts WHERE name = 'Bench Player'");
    postgres->Execute("ANALYZE");
    millionStored = true;
  }
  static Bench& Get() {
    static Bench bench;
    return bench;
  }
};

std::int64_t ResidentKilobytes(const std::string& processName) {
  // Every process of that name (the service and its replay workers).
  std::int64_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    if (!(comm >> name) || name != processName) continue;
    std::ifstream status(entry.path() / "status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmRSS:", 0) == 0) total += std::stoll(line.substr(6));
  }
  return total;
}

void BM_ReplayTenMinuteGame(benchmark::State& state) {
  Bench& bench = Bench::Get();
  const ReplaySettings settings{EATERY_SOURCE_DIR "/assets", bench.folder / "replay-here"};
  for (auto _ : state) {
    const auto result = ReplayGame(bench.game.Game, settings);
    if (!result.GameOver || result.Score != bench.game.Score) {
      const std::string why = "the replay did not verify: " + (result.Ran ? "" : result.Error) + " game over " +
                              std::to_string(result.GameOver) + ", " + std::to_string(result.Score) + " points of " +
                              std::to_string(bench.game.Score) + ", " + std::to_string(bench.game.Game.Frames) + " frames";
      state.SkipWithError(why.c_str());
      break;
    }
  }
  state.counters["game_minutes"] = static_cast<double>(bench.game.Game.Frames) / 3600.0;
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(bench.game.Game.Frames), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["verified_per_second"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReplayTenMinuteGame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

ReplayPoolSettings PoolOf(int workers, const std::string& name) {
  ReplayPoolSettings settings;
  settings.Program = EATERY_SCORES_PROGRAM;
  settings.AssetsDir = EATERY_SOURCE_DIR "/assets";
  settings.WorkDir = Bench::Get().folder / name;
  settings.Workers = workers;
  return settings;
}

// The choice of worker processes, measured: a replay in a worker that has replayed before, one
// in a worker started for it (a process per request), and replays from two threads at once
// sharing one worker (as one replay at a time under a lock would) or having one each.
// Replays on a pool that has replayed before, one at a time.
void WarmReplays(benchmark::State& state, Replayer& pool) {
  Bench& bench = Bench::Get();
  pool.Replay(bench.game.Game);
  for (auto _ : state)
    if (!pool.Replay(bench.game.Game).GameOver) state.SkipWithError("the replay did not verify");
  state.counters["verified_per_second"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReplayInAWarmWorker(benchmark::State& state) {
  ReplayPool pool(PoolOf(1, "warm"));
  WarmReplays(state, pool);
}
BENCHMARK(BM_ReplayInAWarmWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_ReplayInAWorkerStartedForIt(benchmark::State& state) {
  Bench& bench = Bench::Get();
  for (auto _ : state) {
    ReplayPool pool(PoolOf(1, "cold"));
    if (!pool.Replay(bench.game.Game).GameOver) state.SkipWithError("the replay did not verify");
  }
}
BENCHMARK(BM_ReplayInAWorkerStartedForIt)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

ThreadReplayPoolSettings ThreadsOf(int threads, const std::string& name) {
  ThreadReplayPoolSettings settings;
  settings.AssetsDir = EATERY_SOURCE_DIR "/assets";
  settings.WorkDir = Bench::Get().folder / name;
  settings.Threads = threads;
  return settings;
}

// The same on the in-process pool: a replay on a pool thread (the CPU clock read between frames).
void BM_ReplayOnAPoolThread(benchmark::State& state) {
  ThreadReplayPool pool(ThreadsOf(1, "thread-warm"));
  WarmReplays(state, pool);
}
BENCHMARK(BM_ReplayOnAPoolThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Two submissions arriving together: one iteration is both replays.
void TwoReplaysAtOnce(benchmark::State& state, Replayer& pool) {
  Bench& bench = Bench::Get();
  pool.Replay(bench.game.Game);
  for (auto _ : state) {
    bool verified = true;
    std::thread other([&] { verified = pool.Replay(bench.game.Game).GameOver && verified; });
    const bool mine = pool.Replay(bench.game.Game).GameOver;
    other.join();
    if (!mine || !verified) state.SkipWithError("a replay did not verify");
  }
  state.counters["verified_per_second"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}

// On a pool of Arg workers.
void BM_TwoReplaysAtOnce(benchmark::State& state) {
  ReplayPool pool(PoolOf(static_cast<int>(state.range(0)), "pool-" + std::to_string(state.range(0))));
  TwoReplaysAtOnce(state, pool);
}
BENCHMARK(BM_TwoReplaysAtOnce)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

// On a pool of Arg threads.
void BM_TwoReplaysAtOnceOnThreads(benchmark::State& state) {
  ThreadReplayPool pool(ThreadsOf(static_cast<int>(state.range(0)), "threads-" + std::to_string(state.range(0))));
  TwoReplaysAtOnce(state, pool);
}
BENCHMARK(BM_TwoReplaysAtOnceOnThreads)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

void BM_SubmitTenMinuteGameThroughTheService(benchmark::State& state) {
  Bench& bench = Bench::Get();
  const Json body = bench.Submission();
  for (auto _ : state) {
    state.PauseTiming();
    bench.postgres->Execute("DELETE FROM best_scores WHERE account_id = '" + bench.player->Id +
                            "'; UPDATE game_seeds SET used_by = NULL; DELETE FROM submissions");
    state.ResumeTiming();
    const auto answer = Call(bench.service->Url(), "POST", "/v1/scores", body, bench.player->Auth());
    if (answer.Status != 201) state.SkipWithError(("not accepted: " + answer.Body.dump()).c_str());
  }
  state.counters["verified_per_second"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["request_kB"] = static_cast<double>(body.dump().size()) / 1024.0;
}
BENCHMARK(BM_SubmitTenMinuteGameThroughTheService)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void ReadWithAMillion(benchmark::State& state, const std::string& path) {
  Bench& bench = Bench::Get();
  bench.StoreAMillion();
  httplib::Client client(bench.service->Url());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const httplib::Headers headers = {{"Authorization", "Bearer " + bench.player->Auth()}};
  for (auto _ : state) {
    const auto result = client.Get(path.c_str(), headers);
    if (!result || result->status != 200) state.SkipWithError("the read failed");
  }
}

void BM_OwnRankAmongAMillion(benchmark::State& state) { ReadWithAMillion(state, "/v1/scores/me?board=" + kBoard); }
BENCHMARK(BM_OwnRankAmongAMillion)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_NeighboursAmongAMillion(benchmark::State& state) {
  ReadWithAMillion(state, "/v1/scores/around?board=" + kBoard + "&count=3");
}
BENCHMARK(BM_NeighboursAmongAMillion)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_TopAmongAMillion(benchmark::State& state) { ReadWithAMillion(state, "/v1/scores/top?board=" + kBoard); }
BENCHMARK(BM_TopAmongAMillion)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Reads from 8 clients at once, each 50 requests of its own standing or the top of the board:
// what one service process answers under that bounded load, and what it (with its replay
// worker) holds in memory at the end.
void ReadLoad(benchmark::State& state, const std::string& path) {
  Bench& bench = Bench::Get();
  bench.StoreAMillion();
  constexpr int kClients = 8;
  constexpr int kRequestsEach = 50;
  for (auto _ : state) {
    std::vector<std::thread> clients;
    std::atomic<int> failed{0};
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&] {
        httplib::Client client(bench.service->Url());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
  client.set_tcp_nodelay(true);
        const httplib::Headers headers = {{"Authorization", "Bearer " + bench.player->Auth()}};
        for (int i = 0; i < kRequestsEach; ++i) {
          const auto result = client.Get(path.c_str(), headers);
          if (!result || result->status != 200) ++failed;
        }
      });
    for (auto& client : clients) client.join();
    if (failed > 0) state.SkipWithError("reads failed");
  }
  state.counters["requests_per_second"] =
      benchmark::Counter(kClients * kRequestsEach, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["service_rss_MB"] = static_cast<double>(ResidentKilobytes("eatery_scores")) / 1024.0;
}
void BM_ReadLoadOwnRank(benchmark::State& state) { ReadLoad(state, "/v1/scores/me?board=" + kBoard); }
void BM_ReadLoadTop(benchmark::State& state) { ReadLoad(state, "/v1/scores/top?board=" + kBoard); }
BENCHMARK(BM_ReadLoadOwnRank)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ReadLoadTop)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace eatery::scores::testing

BENCHMARK_MAIN();
