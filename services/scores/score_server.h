// The score service's HTTP interface (JSON in and out), on cpp-httplib:
//
//   POST /v1/accounts            {"name"?}                 -> 201 {"id", "secret", "name"}
//   PUT  /v1/name                {"name"}            auth  -> 200 {"name"} | 400 | 409 taken
//   POST /v1/seeds                                   auth  -> 201 {"seed", "expires_at"} (Unix seconds)
//   POST /v1/scores              a submission        auth  -> 201 {"status": "accepted", "best", "rank"}
//                                                             200 {"status": "already counted"}
//                                                             409/422 {"refused": reason}
//   GET  /v1/scores/me?board=B                       auth  -> 200 {"score", "rank"} | 404
//   GET  /v1/scores/top?board=B&count=N             (auth)-> 200 {"rows": [{"rank", "name", "score", "you"}]}
//   GET  /v1/scores/around?board=B&count=N           auth  -> 200 {"rows": [...]} (the player's row marked)
//   GET  /v1/health                                        -> 200 {"status": "ok"}
//
// auth: "Authorization: Bearer <account id>:<secret>". A submission is stored only when its
// game was played on a seed this service issued to the account for one game, not yet spent nor
// expired, and its replay (replayer.h) ends the game, at the reported frame, in the board's
// mode with exactly the claimed score; the refusal says what differed. A game played offline (no
// seed from the service) is refused: nothing proves it counts once, so it is not ranked. Errors are {"error": text} with 400, 401,
// 404, 413 (body too large), 429 (rate limit) or 503 (database unreachable).
//
// Rate limits count requests per client address and per account in PostgreSQL (so copies of the
// service share them). Cross-origin requests are answered for one configured origin only. Log
// lines give the method, path, status and time; never a header, a body or a secret.
#pragma once

#include <memory>
#include <string>

#include "services/scores/replayer.h"
#include "services/scores/score_store.h"
#include "services/scores/submission.h"

namespace httplib {
class Server;
}

namespace eatery::scores {

struct RateLimits {
  int RequestsPerAddressPerMinute = 600;
  int RequestsPerAccountPerMinute = 240;
  int SubmissionsPerAccountPerMinute = 30;
  int AccountsPerAddressPerMinute = 20;
};

struct ServiceSettings {
  SubmissionLimits Limits;
  RateLimits Rates;
  std::string GameVersion;    // the version this service replays; others are refused
  std::string AllowedOrigin;  // the game page's origin for cross-origin requests ("" for none)
  bool TrustForwardedFor = false;  // behind a proxy that sets X-Forwarded-For
  int Threads = 16;
  int MaxRowsPerRead = 50;
  // How long an issued game seed may begin a game (a submission may arrive as much later as
  // the game ran).
  std::int64_t SeedLifetimeSeconds = 24 * 60 * 60;
  // Unspent seeds an account holds at most; a new one beyond drops the oldest.
  int MaxOutstandingSeeds = 16;
};

class ScoreServer {
 public:
  ScoreServer(ScoreStore& store, Replayer& replays, ServiceSettings settings);
  ~ScoreServer();

  // Binds to host:port (0 picks a free port); the port bound, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop.
  bool Listen();
  void Stop();

 private:
  struct Routes;
  ScoreStore& store;
  Replayer& replays;
  ServiceSettings settings;
  std::unique_ptr<httplib::Server> server;
};

}  // namespace eatery::scores
