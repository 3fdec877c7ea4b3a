/*
 * Keeps accounts, game seeds, counted recordings, best scores and request counts in PostgreSQL.
 * Each method hands one function to db.Run, which gives it a transaction, so the statements of a
 * method belong together. A seed is issued, checked as often as needed, and spent once by
 * StoreVerified, which also records the recording and raises the player's best. Standing, Top and
 * Around share one order, higher score first, then the earlier time, then the account id, and a
 * change to it has to be made in all their queries.
 */
#include "services/scores/score_store.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "platform/app/fixed_step_clock.h"
#include "services/scores/crypto.h"

namespace eatery::scores {
namespace {

// The enum's numeric values are stored in the tables, so renumbering the enumerators would move
// existing scores to another board.
int BoardNumber(Board board) { return static_cast<int>(board); }

// The place of a (score, achieved_at, account) entry: 1 + the entries before it in board order.
// Higher scores are summed from the per-score counts (score_counts, kept by a trigger on
// best_scores): as many rows as there are distinct higher scores, not as there are players.
constexpr const char* kRankOf = R"sql(
SELECT coalesce((SELECT sum(n) FROM score_counts WHERE board = $1 AND score > $2), 0)
     + (SELECT count(*) FROM best_scores WHERE board = $1 AND score = $2
          AND (achieved_at, account_id) < ($3::timestamptz, $4::uuid)) + 1
)sql";

std::atomic<std::uint64_t> requestsCounted{0};

// Seeds are stored as bigint and sent as JSON numbers: 53 bits keep them exact everywhere (a
// browser's numbers too).
constexpr std::uint64_t kSeedMask = (std::uint64_t{1} << 53) - 1;

// Takes 8 random bytes as 16 hex digits and keeps the low 53 bits. Zero is turned into 1, because
// StoreVerified uses 0 to stand for no seed.
std::optional<std::uint64_t> NewSeed() {
  const auto hex = RandomHex(8);
  if (!hex) return std::nullopt;
  const std::uint64_t seed = std::stoull(*hex, nullptr, 16) & kSeedMask;
  return seed == 0 ? 1 : seed;
}

}  // namespace

// Checks the form only: 32 hex digits of either case and four dashes make 36 characters. It does
// not tell whether the account exists.
bool IsAccountId(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A dash is required at these four places and a hex digit at all others. The cast matters
    // because isxdigit is undefined for negative char values.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

bool ScoreStore::CreateAccount(const std::string& id, const std::string& secretHash, const std::string& name) {
  return db.Run([&](pqxx::work& tx) {
    const auto r = tx.exec_params(
        "INSERT INTO accounts (id, secret_hash, name) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING RETURNING id", id,
        secretHash, name);
    // A conflict inserts nothing and returns no row, so an empty result means the account was not
    // created.
    return !r.empty();
  });
}

std::optional<std::string> ScoreStore::SecretHash(const std::string& accountId) {
  return db.Run([&](pqxx::work& tx) -> std::optional<std::string> {
    const auto r = tx.exec_params("SELECT secret_hash FROM accounts WHERE id = $1", accountId);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

// Names are compared without regard to case, and the account's own row is left out, so a player
// called "ann" can change to "Ann".
bool ScoreStore::SetName(const std::string& accountId, const std::string& name) {
  return db.Run([&](pqxx::work& tx) {
    const auto taken =
        tx.exec_params("SELECT 1 FROM accounts WHERE lower(name) = lower($1) AND id <> $2", name, accountId);
    if (!taken.empty()) return false;
    tx.exec_params("UPDATE accounts SET name = $2 WHERE id = $1", accountId, name);
    return true;
  });
}

std::optional<std::string> ScoreStore::Name(const std::string& accountId) {
  return db.Run([&](pqxx::work& tx) -> std::optional<std::string> {
    const auto r = tx.exec_params("SELECT name FROM accounts WHERE id = $1", accountId);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

std::optional<std::string> ScoreStore::RecordingOwner(const std::string& recordingHash) {
  return db.Run([&](pqxx::work& tx) -> std::optional<std::string> {
    const auto r = tx.exec_params("SELECT account_id FROM submissions WHERE recording_hash = $1", recordingHash);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

std::optional<IssuedGameSeed> ScoreStore::IssueGameSeed(const std::string& accountId, std::int64_t lifetimeSeconds,
                                                       int maxOutstanding) {
  // Clears out unspent seeds that expired over a day ago, makes room under the cap, then inserts
  // the new seed. Within that day a late game is still told that its seed expired; afterwards the
  // seed is unknown.
  return db.Run([&](pqxx::work& tx) -> std::optional<IssuedGameSeed> {
    // One issue at a time per account, so two at once cannot both find room under the cap.
    tx.exec_params("SELECT 1 FROM accounts WHERE id = $1 FOR UPDATE", accountId);
    tx.exec_params(
        "DELETE FROM game_seeds WHERE account_id = $1 AND used_by IS NULL AND expires_at < now() - interval '1 day'",
        accountId);
    // Marked rather than deleted, so a game on one is refused for that, not as unknown.
    tx.exec_params(
        "UPDATE game_seeds SET dropped = true WHERE seed IN (SELECT seed FROM game_seeds WHERE account_id = $1 "
        "AND used_by IS NULL AND NOT dropped AND expires_at > now() ORDER BY issued_at DESC, seed OFFSET $2)",
        accountId, std::max(0, maxOutstanding - 1));
    // The update above kept the newest maxOutstanding - 1 live seeds: with 16 it skips 15 and
    // drops the rest, so this one makes 16. A cap of 0 or 1 drops them all and still issues one. A
    // seed that already exists inserts no row, and another is drawn, up to four times.
    for (int attempt = 0; attempt < 4; ++attempt) {
      const auto seed = NewSeed();
      if (!seed) return std::nullopt;
      const auto r = tx.exec_params(
          "INSERT INTO game_seeds (seed, account_id, expires_at) VALUES ($1, $2, now() + make_interval(secs => $3)) "
          "ON CONFLICT DO NOTHING RETURNING extract(epoch FROM expires_at)::bigint",
          static_cast<std::int64_t>(*seed), accountId, static_cast<double>(lifetimeSeconds));
      // The expiry is returned by the database, whose clock also judges it later, so the service's
      // own clock plays no part.
      if (!r.empty()) return IssuedGameSeed{*seed, r[0][0].as<std::int64_t>()};
    }
    return std::nullopt;
  });
}

SeedCheck ScoreStore::CheckGameSeed(const std::string& accountId, std::uint64_t seed, std::int64_t frames) {
  // NewSeed gives nothing above the mask, so no lookup is needed. This also keeps the cast to a
  // signed 64-bit number below exact.
  if (seed > kSeedMask) return SeedCheck::NotIssued;
  // The time the game ran is added to the expiry: with frames worth 600 seconds, a seed that
  // expired 9 minutes ago is still usable, and one that expired 11 minutes ago is not.
  const double played = static_cast<double>(frames) * platform::FixedStepClock::kStepSeconds;
  return db.Run([&](pqxx::work& tx) {
    const auto r = tx.exec_params(
        "SELECT account_id = $2::uuid, used_by IS NOT NULL, expires_at + make_interval(secs => $3) < now(), dropped "
        "FROM game_seeds WHERE seed = $1",
        static_cast<std::int64_t>(seed), accountId, played);
    if (r.empty()) return SeedCheck::NotIssued;
    // The first reason that applies wins, so a seed both spent and expired is reported as Used.
    // The owner is checked before the rest, so another account learns nothing about the seed's
    // state. Column 3 (dropped) is read ahead of column 2 (expired) on purpose of this order.
    if (!r[0][0].as<bool>()) return SeedCheck::OtherAccount;
    if (r[0][1].as<bool>()) return SeedCheck::Used;
    if (r[0][3].as<bool>()) return SeedCheck::Dropped;
    if (r[0][2].as<bool>()) return SeedCheck::Expired;
    return SeedCheck::Usable;
  });
}

// Inserts the submission first, because its id marks the seed as spent and links the best score.
// The unique recording hash and the "used_by IS NULL" condition decide between copies sent at
// once, whatever the earlier checks found.
StoreOutcome ScoreStore::StoreVerified(const std::string& accountId, const Submission& s) {
  return db.Run([&](pqxx::work& tx) {
    const auto inserted = tx.exec_params(
        "INSERT INTO submissions (account_id, board, score, recording_hash, version, seed, width, height, frames) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (recording_hash) DO NOTHING RETURNING id, created_at",
        accountId, BoardNumber(s.SubmittedBoard), s.Score, s.RecordingHash, s.Version,
        static_cast<std::int64_t>(s.Game.Seed), s.Game.WidthPixels, s.Game.HeightPixels, s.Game.Frames);
    // No row means the recording is already stored, so its owner decides between the harmless
    // repeat and the refusal.
    if (inserted.empty()) {
      const auto owner = tx.exec_params("SELECT account_id FROM submissions WHERE recording_hash = $1", s.RecordingHash);
      return !owner.empty() && owner[0][0].as<std::string>() == accountId ? StoreOutcome::AlreadyCountedForThisAccount
                                                                          : StoreOutcome::CountedForAnotherAccount;
    }
    // Spent here, in the same unit of work: of two copies replayed at once, one counts.
    const auto spent = tx.exec_params(
        "UPDATE game_seeds SET used_by = $3 WHERE seed = $1 AND account_id = $2 AND used_by IS NULL RETURNING seed",
        static_cast<std::int64_t>(s.Game.GameSeeds.empty() || !s.Game.GameSeeds.back() ? 0 : *s.Game.GameSeeds.back()),
        accountId, inserted[0][0].as<std::int64_t>());
    // No row means the seed was spent meanwhile or is not this account's; a missing seed is looked
    // up as 0, which is never issued. This path returns normally and throws nothing, so the
    // submission inserted above has to be deleted here, or the recording would count as stored.
    if (spent.empty()) {
      tx.exec_params("DELETE FROM submissions WHERE id = $1", inserted[0][0].as<std::int64_t>());
      return StoreOutcome::SeedUsed;
    }
    // Replaces the best only for a strictly higher score. A second game of 500 keeps the first
    // one's time, and with it the better place among equals. The outcome is Stored either way.
    tx.exec_params(
        "INSERT INTO best_scores (board, account_id, score, achieved_at, submission_id) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT (board, account_id) DO UPDATE SET score = EXCLUDED.score, achieved_at = EXCLUDED.achieved_at, "
        "submission_id = EXCLUDED.submission_id WHERE best_scores.score < EXCLUDED.score",
        BoardNumber(s.SubmittedBoard), accountId, s.Score, inserted[0][1].as<std::string>(),
        inserted[0][0].as<std::int64_t>());
    return StoreOutcome::Stored;
  });
}

std::optional<PlayerStanding> ScoreStore::Standing(const std::string& accountId, Board board) {
  return db.Run([&](pqxx::work& tx) -> std::optional<PlayerStanding> {
    const auto mine = tx.exec_params("SELECT score, achieved_at FROM best_scores WHERE board = $1 AND account_id = $2",
                                     BoardNumber(board), accountId);
    if (mine.empty()) return std::nullopt;
    const auto score = mine[0][0].as<std::int64_t>();
    // With 3 players on 900, 2 on 800 and one who reached the same 700 earlier, the rank is 5 + 1
    // + 1 = 7. The time is passed on as the text the database gave, so it compares equal to the
    // stored value.
    const auto rank = tx.exec_params(kRankOf, BoardNumber(board), score, mine[0][1].as<std::string>(), accountId);
    return PlayerStanding{score, rank[0][0].as<std::int64_t>()};
  });
}

// Ranks are simply the row's position plus one. This agrees with Standing because the ORDER BY
// breaks ties in the same way as kRankOf.
std::vector<BoardRow> ScoreStore::Top(Board board, int count, const std::string& playerId) {
  return db.Run([&](pqxx::work& tx) {
    const auto r = tx.exec_params(
        "SELECT a.name, b.score, b.account_id FROM best_scores b JOIN accounts a ON a.id = b.account_id "
        "WHERE b.board = $1 ORDER BY b.score DESC, b.achieved_at, b.account_id LIMIT $2",
        BoardNumber(board), count);
    std::vector<BoardRow> rows;
    for (std::size_t i = 0; i < r.size(); ++i)
      rows.push_back({static_cast<std::int64_t>(i) + 1, r[i][0].as<std::string>(), r[i][1].as<std::int64_t>(),
                      !playerId.empty() && r[i][2].as<std::string>() == playerId});
    return rows;
  });
}

// Returns up to `count` rows on each side of the player, best first, or no rows when the account
// has no score on the board.
std::vector<BoardRow> ScoreStore::Around(const std::string& accountId, Board board, int count) {
  return db.Run([&](pqxx::work& tx) {
    std::vector<BoardRow> rows;
    const auto mine = tx.exec_params(
        "SELECT b.score, b.achieved_at, a.name FROM best_scores b JOIN accounts a ON a.id = b.account_id "
        "WHERE b.board = $1 AND b.account_id = $2",
        BoardNumber(board), accountId);
    if (mine.empty()) return rows;
    const auto score = mine[0][0].as<std::int64_t>();
    const auto at = mine[0][1].as<std::string>();
    const auto rank = tx.exec_params(kRankOf, BoardNumber(board), score, at, accountId)[0][0].as<std::int64_t>();
    // Nearest first on each side: equal scores reached earlier (or later), then the higher (or
    // lower) scores. Each is a short range of the board's index, never a scan of the board.
    const auto side = [&](const char* equalSql, const char* otherSql) {
      auto near = tx.exec_params(equalSql, BoardNumber(board), score, at, accountId, count);
      std::vector<std::pair<std::string, std::int64_t>> found;
      for (const auto& row : near) found.emplace_back(row[0].as<std::string>(), row[1].as<std::int64_t>());
      // The other scores only fill what the equal ones left: with a count of 3 and one equal score
      // found, two more are asked for.
      if (static_cast<int>(found.size()) < count) {
        const auto far = tx.exec_params(otherSql, BoardNumber(board), score, count - static_cast<int>(found.size()));
        for (const auto& row : far) found.emplace_back(row[0].as<std::string>(), row[1].as<std::int64_t>());
      }
      return found;
    };
    const auto above = side(
        "SELECT a.name, b.score FROM best_scores b JOIN accounts a ON a.id = b.account_id WHERE b.board = $1 AND "
        "b.score = $2 AND (b.achieved_at, b.account_id) < ($3::timestamptz, $4::uuid) "
        "ORDER BY b.achieved_at DESC, b.account_id DESC LIMIT $5",
        "SELECT a.name, b.score FROM best_scores b JOIN accounts a ON a.id = b.account_id WHERE b.board = $1 AND "
        "b.score > $2 ORDER BY b.score, b.achieved_at DESC, b.account_id DESC LIMIT $3");
    // The nearest row comes first in `above`, so it is walked backwards to list the best first. At
    // rank 7 with three rows, i = 2, 1, 0 gives ranks 4, 5 and 6.
    for (std::size_t i = above.size(); i-- > 0;)
      rows.push_back({rank - static_cast<std::int64_t>(i) - 1, above[i].first, above[i].second, false});
    rows.push_back({rank, mine[0][2].as<std::string>(), score, true});
    const auto below = side(
        "SELECT a.name, b.score FROM best_scores b JOIN accounts a ON a.id = b.account_id WHERE b.board = $1 AND "
        "b.score = $2 AND (b.achieved_at, b.account_id) > ($3::timestamptz, $4::uuid) "
        "ORDER BY b.achieved_at, b.account_id LIMIT $5",
        "SELECT a.name, b.score FROM best_scores b JOIN accounts a ON a.id = b.account_id WHERE b.board = $1 AND "
        "b.score < $2 ORDER BY b.score DESC, b.achieved_at, b.account_id LIMIT $3");
    // Already in board order, so ranks go up from the player's: after 7 come 8, 9 and so on.
    for (std::size_t i = 0; i < below.size(); ++i)
      rows.push_back({rank + static_cast<std::int64_t>(i) + 1, below[i].first, below[i].second, false});
    return rows;
  });
}

// Counts by whole clock minutes, so a bucket starts again at 1 when the minute changes. Insert and
// increment are one statement, so requests at the same moment get different counts. The count
// includes this request, and requests over the limit are counted too.
std::int64_t ScoreStore::CountRequest(const std::string& bucket) {
  // Every 1000th call in this process, the first included, also clears old windows, so the table
  // does not keep growing.
  const bool sweep = requestsCounted.fetch_add(1) % 1000 == 0;
  return db.Run([&](pqxx::work& tx) {
    const auto r = tx.exec_params(
        "INSERT INTO rate_counts (bucket, window_start, count) "
        "VALUES ($1, floor(extract(epoch FROM now()) / 60)::bigint, 1) "
        "ON CONFLICT (bucket, window_start) DO UPDATE SET count = rate_counts.count + 1 RETURNING count",
        bucket);
    // Keeps the current minute and the two before it: in minute 100, windows below 98 are deleted.
    if (sweep) tx.exec("DELETE FROM rate_counts WHERE window_start < floor(extract(epoch FROM now()) / 60)::bigint - 2");
    return r[0][0].as<std::int64_t>();
  });
}

}  // namespace eatery::scores
