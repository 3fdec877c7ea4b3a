// Accounts and scores in PostgreSQL, every query parameterised.
//
// Tables (database.cpp): accounts (id, SHA-256 of the secret, display name), submissions (one
// row per verified recording; the recording's hash is unique, so a recording counts once),
// best_scores (each account's best per board, the one the boards rank), score_counts (how many
// bests each score has, per board: what ranks are counted from), game_seeds (each game's seed,
// issued to one account, spent by one stored submission), rate_counts (requests per bucket and
// minute).
//
// Order on a board: higher score first; among equal scores, whoever reached it first. A rank is
// the place in that order, 1 for the top.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/scores/database.h"
#include "services/scores/submission.h"

namespace eatery::scores {

struct BoardRow {
  std::int64_t Rank = 0;
  std::string Name;
  std::int64_t Score = 0;
  bool IsPlayer = false;
};

struct PlayerStanding {
  std::int64_t Score = 0;
  std::int64_t Rank = 0;
};

enum class StoreOutcome { Stored, AlreadyCountedForThisAccount, CountedForAnotherAccount, SeedUsed };

enum class SeedCheck { Usable, NotIssued, OtherAccount, Used, Dropped, Expired };

struct IssuedGameSeed {
  std::uint64_t Seed = 0;
  std::int64_t ExpiresAtUnixSeconds = 0;
};

class ScoreStore {
 public:
  explicit ScoreStore(Database& database) : db(database) {}

  // A new account; false when the id or the name is taken.
  bool CreateAccount(const std::string& id, const std::string& secretHash, const std::string& name);
  // The account's stored secret hash, if the account exists.
  std::optional<std::string> SecretHash(const std::string& accountId);
  // False when another account has the name.
  bool SetName(const std::string& accountId, const std::string& name);
  std::optional<std::string> Name(const std::string& accountId);

  // Who already counted this recording, if anyone.
  std::optional<std::string> RecordingOwner(const std::string& recordingHash);
  // A new seed for one game of the account's, good for `lifetimeSeconds`; nothing if no random
  // number could be had. The account keeps at most `maxOutstanding` unspent seeds in time: the
  // oldest beyond that are dropped (most likely games given up). Also forgets the account's seeds
  // long expired and never used.
  std::optional<IssuedGameSeed> IssueGameSeed(const std::string& accountId, std::int64_t lifetimeSeconds,
                                              int maxOutstanding);
  // Whether `seed` may prove a game of the account's that ran `frames` steps and ends now: issued
  // to it, not spent, and not expired before the game could have begun.
  SeedCheck CheckGameSeed(const std::string& accountId, std::uint64_t seed, std::int64_t frames);
  // Stores a verified submission, spends its game's seed and, if it beats the account's best on
  // the board, stores the new best; SeedUsed (nothing stored) when another submission spent the
  // seed first.
  StoreOutcome StoreVerified(const std::string& accountId, const Submission& submission);

  std::optional<PlayerStanding> Standing(const std::string& accountId, Board board);
  std::vector<BoardRow> Top(Board board, int count, const std::string& playerId = {});
  // Up to `count` rows above the player, the player's own, and up to `count` below.
  std::vector<BoardRow> Around(const std::string& accountId, Board board, int count);

  // Counts one request in `bucket` for the current minute and returns the minute's count so far.
  // Now and then also forgets minutes long past.
  std::int64_t CountRequest(const std::string& bucket);

 private:
  Database& db;
};

// A UUID in its usual text form (8-4-4-4-12 hex digits, any case).
bool IsAccountId(const std::string& text);

}  // namespace eatery::scores
