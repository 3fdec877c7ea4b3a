/*
 * Lends out a bounded pool of PostgreSQL connections and runs work on them, one transaction at a
 * time. RunErased takes a connection from Acquire, commits the work and hands the connection back
 * through Release, which wakes a waiting caller. The mutex guards the idle list and the count of
 * open connections, which covers idle ones, lent ones and those still being made. EnsureSchema
 * goes through the same path.
 */
#include "services/scores/database.h"

namespace eatery::scores {
namespace {

// One lock number for the schema's creation, so copies starting together take turns.
constexpr long long kSchemaLock = 0x5c07e5;

// Can be run again on a database that already has it: what exists is kept, and the function and
// trigger are replaced. The trigger keeps score_counts in step with best_scores: when a best goes
// from 50 to 80, n drops by one at 50 and rises by one at 80. A row whose n reaches 0 stays. The
// one-time count runs only while score_counts is wholly empty, so a later start doesn't count
// twice.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id uuid PRIMARY KEY,
  secret_hash char(64) NOT NULL,
  name text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now());
CREATE UNIQUE INDEX IF NOT EXISTS accounts_name ON accounts (lower(name));
CREATE TABLE IF NOT EXISTS submissions (
  id bigserial PRIMARY KEY,
  account_id uuid NOT NULL REFERENCES accounts (id),
  board smallint NOT NULL,
  score bigint NOT NULL,
  recording_hash char(64) NOT NULL UNIQUE,
  version text NOT NULL,
  seed bigint NOT NULL,
  width integer NOT NULL,
  height integer NOT NULL,
  frames integer NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now());
CREATE TABLE IF NOT EXISTS best_scores (
  board smallint NOT NULL,
  account_id uuid NOT NULL REFERENCES accounts (id),
  score bigint NOT NULL,
  achieved_at timestamptz NOT NULL,
  submission_id bigint,
  PRIMARY KEY (board, account_id));
CREATE INDEX IF NOT EXISTS best_scores_order ON best_scores (board, score DESC, achieved_at, account_id);
CREATE TABLE IF NOT EXISTS score_counts (
  board smallint NOT NULL,
  score bigint NOT NULL,
  n integer NOT NULL,
  PRIMARY KEY (board, score));
CREATE OR REPLACE FUNCTION best_scores_count() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    UPDATE score_counts SET n = n - 1 WHERE board = OLD.board AND score = OLD.score;
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    INSERT INTO score_counts VALUES (NEW.board, NEW.score, 1)
      ON CONFLICT (board, score) DO UPDATE SET n = score_counts.n + 1;
  END IF;
  RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER best_scores_count AFTER INSERT OR UPDATE OF board, score OR DELETE ON best_scores
  FOR EACH ROW EXECUTE FUNCTION best_scores_count();
-- A board stored before the counts existed is counted once.
INSERT INTO score_counts (board, score, n)
  SELECT board, score, count(*) FROM best_scores WHERE NOT EXISTS (SELECT 1 FROM score_counts)
  GROUP BY board, score;
-- A seed for one game, issued to one account; used_by names the submission that spent it.
CREATE TABLE IF NOT EXISTS game_seeds (
  seed bigint PRIMARY KEY,
  account_id uuid NOT NULL REFERENCES accounts (id),
  issued_at timestamptz NOT NULL DEFAULT now(),
  expires_at timestamptz NOT NULL,
  used_by bigint);
CREATE INDEX IF NOT EXISTS game_seeds_account ON game_seeds (account_id, expires_at);
-- Set on an unspent seed given up for a newer one (an account holds a few at most).
ALTER TABLE game_seeds ADD COLUMN IF NOT EXISTS dropped boolean NOT NULL DEFAULT false;
CREATE UNLOGGED TABLE IF NOT EXISTS rate_counts (
  bucket text NOT NULL,
  window_start bigint NOT NULL,
  count integer NOT NULL,
  PRIMARY KEY (bucket, window_start));
)sql";

}  // namespace

// At least one connection is allowed: with a limit of 0, Acquire would wait forever.
Database::Database(std::string dsn, int maxOpen)
    : connectionString(std::move(dsn)), maxConnections(maxOpen < 1 ? 1 : maxOpen) {}

Database::~Database() = default;

std::unique_ptr<pqxx::connection> Database::Acquire() {
  std::unique_lock lock(mutex);
  released.wait(lock, [&] { return !idle.empty() || open < maxConnections; });
  if (!idle.empty()) {
    auto connection = std::move(idle.back());
    idle.pop_back();
    return connection;
  }
  // The place is taken before the lock is let go, so others can't exceed the limit while this
  // connection is made, nor do they wait for the lock during a slow connect.
  ++open;
  lock.unlock();
  try {
    return std::make_unique<pqxx::connection>(connectionString);
  } catch (...) {
    lock.lock();
    // Gives the place back and wakes a waiter, which may now try to connect itself.
    --open;
    released.notify_one();
    throw;
  }
}

void Database::Release(std::unique_ptr<pqxx::connection> connection) {
  std::lock_guard lock(mutex);
  if (connection && connection->is_open()) {
    idle.push_back(std::move(connection));
  } else {
    // A null or closed connection only frees its place; the next Acquire that finds none idle
    // makes a new one.
    --open;
  }
  released.notify_one();
}

// The work may run twice, on a fresh transaction each time, so whatever it changes outside the
// database must bear repeating.
void Database::RunErased(const std::function<void(pqxx::work&)>& work) {
  for (int attempt = 0;; ++attempt) {
    std::unique_ptr<pqxx::connection> connection;
    try {
      connection = Acquire();
      {
        // The inner block ends the transaction before its connection goes back to the pool, where
        // another thread may take it at once.
        pqxx::work tx(*connection);
        work(tx);
        tx.commit();
      }
      Release(std::move(connection));
      return;
    } catch (const pqxx::broken_connection&) {
      // Thrown away, not returned: a new connection is made for the retry.
      const bool held = connection != nullptr;
      connection.reset();
      // If Acquire itself threw, it has already lowered the count; releasing here too would lower
      // it twice.
      if (held) Release(nullptr);
      if (attempt >= 1) throw DatabaseUnavailable("the database cannot be reached");
    } catch (...) {
      // Other errors, such as a failed statement, aren't retried: the uncommitted transaction is
      // already gone, and the connection can be reused if still open.
      if (connection) Release(std::move(connection));
      throw;
    }
  }
}

void Database::EnsureSchema() {
  Run([](pqxx::work& tx) {
    // The lock lasts until this transaction ends, so it must be taken in the same one as the
    // schema, and before it.
    tx.exec_params("SELECT pg_advisory_xact_lock($1)", kSchemaLock);
    tx.exec(kSchema);
  });
}

}  // namespace eatery::scores
