/*
 * Turns HTTP requests into calls on the score store and the replay pool, and writes the outcomes
 * back as JSON. The constructor wraps the Routes handlers in a guard that counts the request
 * against its address and maps exceptions to 503 or 500. Handlers work by early return: when a
 * helper such as Account or BoardParam yields nothing, it has already written the answer and the
 * caller just leaves. A submission goes through the cheap checks first, then the replay, then
 * StoreVerified, which settles races between copies. Bind has to succeed before Listen, which
 * serves until Stop.
 */
#include "services/scores/score_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "services/scores/crypto.h"
#include "services/scores/display_name.h"

namespace eatery::scores {
namespace {

using Json = nlohmann::json;

// Counted in raw bytes; in hex the secret is twice as long, which is the length Account checks
// for.
constexpr std::size_t kSecretBytes = 32;
// Submit compares the start of a replay's error with this text to tell a passing trouble (503)
// from a final refusal (422), so the wording matters.
constexpr std::string_view kNoWorker = "no replay worker could be started";
// Room in the request body, 64 KiB, for what surrounds the recorded input and the save, whose own
// limits are added to it.
constexpr std::size_t kBodyOverhead = 64 << 10;
constexpr std::string_view kPlayedOffline =
    "the game was played offline, on no seed from this service";

// Invalid UTF-8 in the body is replaced when it is dumped; with the default error handler dump
// would throw instead.
void Reply(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void Error(httplib::Response& res, int status, const std::string& text) { Reply(res, status, {{"error", text}}); }

// A refusal concerns the submitted game and has its own JSON shape, so a client can tell it from
// the {"error"} answers about the request or the service.
void Refuse(httplib::Response& res, int status, const std::string& reason) {
  Reply(res, status, {{"status", "refused"}, {"refused", reason}});
}

Json RowsJson(const std::vector<BoardRow>& rows) {
  Json out = Json::array();
  for (const auto& row : rows) out.push_back({{"rank", row.Rank}, {"name", row.Name}, {"score", row.Score}, {"you", row.IsPlayer}});
  return out;
}

// A new account id: a random (version 4) UUID.
std::optional<std::string> NewAccountId() {
  auto hex = RandomHex(16);
  if (!hex) return std::nullopt;
  std::string& h = *hex;
  // Digit 12 is the UUID's version. Digit 16 holds the variant, so only its low two bits stay
  // random: 'f' is 15, 15 & 3 = 3 gives 'b', and '6' gives 'a'.
  h[12] = '4';
  h[16] = "89ab"[std::stoi(h.substr(16, 1), nullptr, 16) & 3];
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

// Upper-case digits fail too: the secret is hashed as text, so another spelling of the same bytes
// would not match the stored hash.
bool IsLowerHex(const std::string& text, std::size_t size) {
  if (text.size() != size) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// Holds the handlers apart from the header, which needs no httplib types for them. As a nested
// struct it may use ScoreServer's private members. The handlers run on several pool threads at
// once, so the struct keeps nothing of its own but the reference.
struct ScoreServer::Routes {
  ScoreServer& s;

  std::string Address(const httplib::Request& req) const {
    // The header is read only when the settings say a proxy sets it, since a client can send it as
    // well. An empty or over-long last entry falls back to the connection's address.
    if (s.settings.TrustForwardedFor && req.has_header("X-Forwarded-For")) {
      // The proxy appends the address it saw last.
      const std::string chain = req.get_header_value("X-Forwarded-For");
      // With "a, b" the part after the last comma is " b", and stripping the leading space leaves
      // "b".
      const auto comma = chain.rfind(',');
      std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
      while (!last.empty() && last.front() == ' ') last.erase(0, 1);
      if (!last.empty() && last.size() <= 64) return last;
    }
    return req.remote_addr;
  }

  // True when under the limit; otherwise the 429 is written.
  bool Within(httplib::Response& res, const std::string& bucket, int limit) const {
    // Asking also counts the request, so call this once per request and bucket. With a limit of 30
    // the 30th request in the window passes and the 31st gets the 429.
    if (s.store.CountRequest(bucket) <= limit) return true;
    Error(res, 429, "too many requests; try again in a minute");
    return false;
  }

  // The signed-in account's id, or nothing with the 401 written.
  std::optional<std::string> Account(const httplib::Request& req, httplib::Response& res) const {
    const std::string header = req.get_header_value("Authorization");
    static constexpr std::string_view kBearer = "Bearer ";
    // The search starts behind the prefix, so a colon inside it is not taken for the separator.
    // For a header shorter than the prefix find gives npos, and the 401 comes before any substr.
    const auto colon = header.find(':', kBearer.size());
    if (header.rfind(kBearer, 0) != 0 || colon == std::string::npos) {
      Error(res, 401, "sign in: Authorization: Bearer <account id>:<secret>");
      return std::nullopt;
    }
    const std::string id = header.substr(kBearer.size(), colon - kBearer.size());
    const std::string secret = header.substr(colon + 1);
    std::optional<std::string> stored;
    // A malformed id or secret never reaches the database; it leaves `stored` empty and gets the
    // same answer as an unknown account or a wrong secret.
    if (IsAccountId(id) && IsLowerHex(secret, kSecretBytes * 2)) stored = s.store.SecretHash(id);
    // The store holds only the secret's hash, so the hash of what was sent is compared.
    if (!stored || !ConstantTimeEquals(*stored, Sha256Hex(secret))) {
      Error(res, 401, "the account or its secret is not known");
      return std::nullopt;
    }
    // Counted after the secret has matched, so failed sign-ins do not use up the account's
    // allowance.
    if (!Within(res, "account:" + id, s.settings.Rates.RequestsPerAccountPerMinute)) return std::nullopt;
    return id;
  }

  std::optional<Board> BoardParam(const httplib::Request& req, httplib::Response& res) const {
    const auto board = BoardByName(req.get_param_value("board"));
    if (!board) Error(res, 400, "board must be \"Normal Mode Leaderboard\" or \"Extreme Mode Leaderboard\"");
    return board;
  }

  // Bad input does not fail the request: "abc" or a number too large for int keeps the fallback,
  // and "-3" becomes 1. stoi stops at the first non-digit, so "7x" reads as 7. The clamp needs
  // MaxRowsPerRead to be at least 1.
  int CountParam(const httplib::Request& req, int fallback) const {
    if (!req.has_param("count")) return fallback;
    int count = fallback;
    try {
      count = std::stoi(req.get_param_value("count"));
    } catch (const std::exception&) {
    }
    return std::clamp(count, 1, s.settings.MaxRowsPerRead);
  }

  // The body is optional, and without a name the account gets one made from its id. The plain
  // secret leaves the service only in this answer; the store receives its hash, so it cannot be
  // shown again later.
  void CreateAccount(const httplib::Request& req, httplib::Response& res) const {
    if (!Within(res, "new-account:" + Address(req), s.settings.Rates.AccountsPerAddressPerMinute)) return;
    std::string name;
    if (!req.body.empty()) {
      // With exceptions turned off, a syntax error yields a discarded value, which is checked next
      // and answered with 400 rather than the guard's 500.
      const Json body = Json::parse(req.body, nullptr, false);
      if (body.is_discarded() || !body.is_object()) return Error(res, 400, "the body is not a JSON object");
      if (body.contains("name")) {
        if (!body["name"].is_string()) return Error(res, 400, "\"name\" must be a string");
        name = body["name"].get<std::string>();
        if (auto problem = DisplayNameProblem(name)) return Error(res, 400, *problem);
      }
    }
    const auto id = NewAccountId();
    const auto secret = RandomHex(kSecretBytes);
    if (!id || !secret) return Error(res, 500, "no random numbers to make an account with");
    const std::string shown = name.empty() ? DefaultDisplayName(*id) : name;
    if (!s.store.CreateAccount(*id, Sha256Hex(*secret), shown)) return Error(res, 409, "that name is taken");
    Reply(res, 201, {{"id", *id}, {"secret", *secret}, {"name", shown}});
  }

  void SetName(const httplib::Request& req, httplib::Response& res) const {
    const auto account = Account(req, res);
    if (!account) return;
    const Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("name") || !body["name"].is_string())
      return Error(res, 400, "send {\"name\": \"...\"}");
    const std::string name = body["name"].get<std::string>();
    if (auto problem = DisplayNameProblem(name)) return Error(res, 400, *problem);
    if (!s.store.SetName(*account, name)) return Error(res, 409, "that name is taken");
    Reply(res, 200, {{"name", name}});
  }

  void IssueSeed(const httplib::Request& req, httplib::Response& res) const {
    const auto account = Account(req, res);
    if (!account) return;
    const auto seed = s.store.IssueGameSeed(*account, s.settings.SeedLifetimeSeconds, s.settings.MaxOutstandingSeeds);
    if (!seed) return Error(res, 500, "no random numbers to make a seed with");
    Reply(res, 201, {{"seed", seed->Seed}, {"expires_at", seed->ExpiresAtUnixSeconds}});
  }

  // Nothing when the scored game's seed may prove it; otherwise the refusal is written.
  bool SeedRefused(httplib::Response& res, const std::string& account, const Submission& sub) const {
    // The last seed belongs to the game being scored. An entry without a value means that game
    // began with no seed from the service.
    const auto& seeds = sub.Game.GameSeeds;
    if (seeds.empty() || !seeds.back()) {
      Refuse(res, 422, std::string(kPlayedOffline));
      return true;
    }
    // This only looks the seed up; StoreVerified spends it. A refusal further on, such as a score
    // that differs, therefore leaves the seed unspent.
    switch (s.store.CheckGameSeed(account, *seeds.back(), sub.Game.Frames)) {
      case SeedCheck::Usable: return false;
      case SeedCheck::NotIssued: Refuse(res, 422, "the game's seed was not issued by this service"); break;
      case SeedCheck::OtherAccount: Refuse(res, 409, "the game's seed was issued to another player"); break;
      case SeedCheck::Used: Refuse(res, 409, "the game's seed was spent already: a game counts once"); break;
      case SeedCheck::Dropped:
        Refuse(res, 422,
               "the game's seed was given up: the player asked for " + std::to_string(s.settings.MaxOutstandingSeeds) +
                   " newer ones");
        break;
      case SeedCheck::Expired: Refuse(res, 422, "the game's seed had expired"); break;
    }
    return true;
  }

  // The order runs from cheap to costly: sign-in, rate limit, parsing, version and database
  // lookups all come before the replay, which occupies a thread or worker. Each step that fails
  // writes its own answer and ends the request.
  void Submit(const httplib::Request& req, httplib::Response& res) const {
    const auto account = Account(req, res);
    if (!account) return;
    if (!Within(res, "submit:" + *account, s.settings.Rates.SubmissionsPerAccountPerMinute)) return;
    auto checked = ReadSubmission(req.body, s.settings.Limits);
    if (!checked.Accepted) return Refuse(res, 400, checked.Problem);
    const Submission& sub = *checked.Accepted;
    if (sub.Version != s.settings.GameVersion)
      return Refuse(res, 422, "game version " + sub.Version + " is not the one this service replays (" +
                                  s.settings.GameVersion + ")");
    // Comes before the seed check because a device may send the same recording again after losing
    // the answer. Its seed is spent by then, so the other order would refuse the game instead of
    // reporting it as already counted.
    if (const auto owner = s.store.RecordingOwner(sub.RecordingHash)) {
      if (*owner == *account) return Reply(res, 200, {{"status", "already counted"}});
      return Refuse(res, 409, "this recording was already counted for another player");
    }
    if (SeedRefused(res, *account, sub)) return;
    const ReplayResult replay = s.replays.Replay(sub.Game);
    // The service's own trouble is not the recording's: the device tries again later.
    if (!replay.Ran && replay.Error.rfind(kNoWorker, 0) == 0) return Error(res, 503, replay.Error);
    if (!replay.Ran) return Refuse(res, 422, "the recording does not replay: " + replay.Error);
    if (!replay.GameOver) return Refuse(res, 422, "the replayed game had not ended at the reported frame");
    // The seeds went to the games in order, so the last one began the game that ended.
    if (replay.GamesBegun != static_cast<std::int64_t>(sub.Game.GameSeeds.size()))
      return Refuse(res, 422, "the recording began " + std::to_string(replay.GamesBegun) + " games, not the " +
                                  std::to_string(sub.Game.GameSeeds.size()) + " its seeds are for");
    // Mode 1 is Extreme; every other value counts as Normal.
    const Board played = replay.Mode == 1 ? Board::Extreme : Board::Normal;
    if (played != sub.SubmittedBoard)
      return Refuse(res, 422, std::string("the game was played in ") + (played == Board::Extreme ? "Extreme" : "Normal") +
                                  " mode, not for the " + std::string(BoardName(sub.SubmittedBoard)));
    if (replay.Score != sub.Score)
      return Refuse(res, 422, "the replayed game ended with " + std::to_string(replay.Score) + " points, not " +
                                  std::to_string(sub.Score));
    // The earlier lookups may be out of date by now, since another copy can be stored while this
    // one replays. The same outcomes are therefore handled again here.
    switch (s.store.StoreVerified(*account, sub)) {
      case StoreOutcome::AlreadyCountedForThisAccount: return Reply(res, 200, {{"status", "already counted"}});
      case StoreOutcome::CountedForAnotherAccount:
        return Refuse(res, 409, "this recording was already counted for another player");
      case StoreOutcome::SeedUsed: return Refuse(res, 409, "the game's seed was spent already: a game counts once");
      case StoreOutcome::Stored: break;
    }
    // Read back because the best may be an older game: after 900, a game of 700 is accepted with
    // "best" 900 and the rank of the 900.
    const auto standing = s.store.Standing(*account, sub.SubmittedBoard);
    Reply(res, 201, {{"status", "accepted"}, {"best", standing ? standing->Score : sub.Score},
                     {"rank", standing ? standing->Rank : 0}});
  }

  void Me(const httplib::Request& req, httplib::Response& res) const {
    const auto account = Account(req, res);
    if (!account) return;
    const auto board = BoardParam(req, res);
    if (!board) return;
    const auto standing = s.store.Standing(*account, *board);
    if (!standing) return Error(res, 404, "no score on this board yet");
    Reply(res, 200, {{"score", standing->Score}, {"rank", standing->Rank}});
  }

  void TopRows(const httplib::Request& req, httplib::Response& res) const {
    std::string player;
    // Signing in is optional here, but a header that is present has to be valid: a wrong secret
    // gets the 401, not the anonymous list. With no player, no row is marked as "you".
    if (req.has_header("Authorization")) {
      const auto account = Account(req, res);
      if (!account) return;
      player = *account;
    }
    const auto board = BoardParam(req, res);
    if (!board) return;
    Reply(res, 200, {{"rows", RowsJson(s.store.Top(*board, CountParam(req, 10), player))}});
  }

  void AroundRows(const httplib::Request& req, httplib::Response& res) const {
    const auto account = Account(req, res);
    if (!account) return;
    const auto board = BoardParam(req, res);
    if (!board) return;
    // The count applies to each side, so the default of 3 gives up to 7 rows with the player's
    // own.
    Reply(res, 200, {{"rows", RowsJson(s.store.Around(*account, *board, CountParam(req, 3)))}});
  }
};

ScoreServer::ScoreServer(ScoreStore& scoreStore, Replayer& pool, ServiceSettings serviceSettings)
    : store(scoreStore), replays(pool), settings(std::move(serviceSettings)), server(std::make_unique<httplib::Server>()) {
  // The handlers are copied into the server, so they share one Routes, which refers to this object
  // and is valid only as long as it lives. From here on read `settings`, as `serviceSettings` has
  // been moved from.
  auto routes = std::make_shared<Routes>(Routes{*this});
  const int threads = settings.Threads;
  // The server takes ownership of the queue returned here and deletes it.
  server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  // A longer body is answered with 413 by the library, before a handler sees it.
  server->set_payload_max_length(settings.Limits.MaxInputBytes + settings.Limits.MaxSaveBytes + kBodyOverhead);
  server->set_read_timeout(10, 0);
  // Small answers go out at once (without it, Nagle's algorithm and delayed acknowledgements hold
  // each answer for tens of milliseconds).
  server->set_tcp_nodelay(true);
  server->set_write_timeout(10, 0);

  // Every handler: the address's limit first; errors of the database become 503.
  const auto guarded = [this, routes](void (Routes::*handler)(const httplib::Request&, httplib::Response&) const) {
    return [this, routes, handler](const httplib::Request& req, httplib::Response& res) {
      try {
        // Inside the try because counting needs the database as well. The two database exceptions
        // have to be caught before std::exception, or an outage would be reported as 500.
        if (!routes->Within(res, "address:" + routes->Address(req), settings.Rates.RequestsPerAddressPerMinute)) return;
        ((*routes).*handler)(req, res);
      } catch (const DatabaseUnavailable&) {
        Error(res, 503, "the database cannot be reached; try again later");
      } catch (const pqxx::broken_connection&) {
        Error(res, 503, "the database cannot be reached; try again later");
      } catch (const std::exception& e) {
        std::fprintf(stderr, "scores: %s %s failed: %s\n", req.method.c_str(), req.path.c_str(), e.what());
        Error(res, 500, "the service failed on this request");
      }
    };
  };
  server->Post("/v1/accounts", guarded(&Routes::CreateAccount));
  server->Put("/v1/name", guarded(&Routes::SetName));
  server->Post("/v1/seeds", guarded(&Routes::IssueSeed));
  server->Post("/v1/scores", guarded(&Routes::Submit));
  server->Get("/v1/scores/me", guarded(&Routes::Me));
  server->Get("/v1/scores/top", guarded(&Routes::TopRows));
  server->Get("/v1/scores/around", guarded(&Routes::AroundRows));
  // Not guarded: it needs neither the database nor a rate limit, so it tells only that the process
  // is answering.
  server->Get("/v1/health", [](const httplib::Request&, httplib::Response& res) { Reply(res, 200, {{"status", "ok"}}); });

  // Cross-origin requests from the game's page only.
  server->set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (!settings.AllowedOrigin.empty() && req.get_header_value("Origin") == settings.AllowedOrigin) {
      res.set_header("Access-Control-Allow-Origin", settings.AllowedOrigin);
      res.set_header("Vary", "Origin");
    }
  });
  // Answers a browser's preflight request, which it sends before a PUT or a request with an
  // Authorization header. Other origins get a bare 204 without permissions, and the browser then
  // holds the real request back. Allow-Origin itself is added by the post-routing handler.
  server->Options(R"(/v1/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    res.status = 204;
    if (settings.AllowedOrigin.empty() || req.get_header_value("Origin") != settings.AllowedOrigin) return;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT");
    res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    // The browser may reuse this permission for 600 seconds, ten minutes.
    res.set_header("Access-Control-Max-Age", "600");
  });
  server->set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::fprintf(stderr, "scores: %s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
  });
}

// Defined here, where httplib::Server is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
ScoreServer::~ScoreServer() = default;

// The library returns the chosen port in the first case but only a bool in the second, so success
// is turned into the port to give both one meaning.
int ScoreServer::Bind(const std::string& host, int port) {
  if (port == 0) return server->bind_to_any_port(host);
  return server->bind_to_port(host, port) ? port : -1;
}

// Blocks the calling thread until Stop, which therefore has to come from another one.
bool ScoreServer::Listen() { return server->listen_after_bind(); }

void ScoreServer::Stop() { server->stop(); }

}  // namespace eatery::scores
