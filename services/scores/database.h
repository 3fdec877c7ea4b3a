// The service's connections to PostgreSQL: a pool that grows to `MaxConnections` and hands one
// connection at a time to a unit of work. A unit of work runs in one transaction; when the
// connection turns out broken (PostgreSQL restarted, the network dropped it) the connection is
// thrown away and the work is run once more on a new one, so a restart of the database costs the
// requests in flight at that moment at most one retry each. Work that still fails throws
// DatabaseUnavailable.
//
// The connection string never reaches a log line (it may hold a password).
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <pqxx/pqxx>

namespace eatery::scores {

class DatabaseUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  Database(std::string connectionString, int maxConnections);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs `work` in a transaction and commits it. The work may run twice (see above), so it must
  // do nothing outside the transaction that cannot be done twice.
  template <typename Work>
  auto Run(Work&& work) {
    using Result = decltype(work(std::declval<pqxx::work&>()));
    if constexpr (std::is_void_v<Result>) {
      RunErased([&](pqxx::work& tx) { work(tx); });
    } else {
      Result result{};
      RunErased([&](pqxx::work& tx) { result = work(tx); });
      return result;
    }
  }

  // Creates the tables and indexes if they are missing (several copies may start at once).
  void EnsureSchema();

 private:
  void RunErased(const std::function<void(pqxx::work&)>& work);
  std::unique_ptr<pqxx::connection> Acquire();
  void Release(std::unique_ptr<pqxx::connection> connection);

  std::string connectionString;
  int maxConnections;
  int open = 0;
  std::mutex mutex;
  std::condition_variable released;
  std::vector<std::unique_ptr<pqxx::connection>> idle;
};

}  // namespace eatery::scores
