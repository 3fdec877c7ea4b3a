// The real thing for the score service's tests: a PostgreSQL of its own in a folder of the build
// (scripts/test-postgres.sh, as an unprivileged user when run as root) and the real service
// program on 127.0.0.1, both on free ports, both stopped at the end. One of each per test program
// (a GoogleTest environment); tests empty the tables between them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eatery::scores::testing {

// A free TCP port on 127.0.0.1 (asked of the kernel and released at once).
int FreePort();

class TestPostgres {
 public:
  explicit TestPostgres(std::filesystem::path folder);
  ~TestPostgres();
  bool Start();
  bool Stop();
  bool Restart();
  // Stops it and deletes the cluster.
  bool Remove();
  std::string ConnectionString() const;
  // Runs SQL on a connection of its own; throws on an error.
  void Execute(const std::string& sql) const;
  std::int64_t QueryNumber(const std::string& sql) const;

 private:
  bool Script(const std::string& command) const;
  std::filesystem::path folder;
  int port;
  bool running = false;
};

class ServiceProcess {
 public:
  ServiceProcess(std::string connectionString, std::filesystem::path workDir, std::vector<std::string> extraArgs = {});
  ~ServiceProcess();
  // Starts the program and waits (up to 60 s) until it listens.
  bool Start();
  // SIGTERM and wait.
  void Stop();
  // SIGKILL and wait: a crash.
  void Kill();
  void Pause();   // SIGSTOP: it holds its connections but answers nothing
  int Port() const { return port; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

 private:
  std::string connectionString;
  std::filesystem::path workDir;
  std::vector<std::string> extraArgs;
  pid_t pid = -1;
  int port = 0;
  int fixedPort = 0;  // kept across restarts, so a client's address stays right
};

struct HttpAnswer {
  int Status = 0;  // 0: no answer (could not connect, timed out)
  nlohmann::json Body;
};

// A plain client for the tests' own requests.
HttpAnswer Call(const std::string& url, const std::string& method, const std::string& path,
                const nlohmann::json& body = nullptr, const std::string& auth = {});

struct TestAccount {
  std::string Id;
  std::string Secret;
  std::string Name;
  std::string Auth() const { return Id + ":" + Secret; }
};
std::optional<TestAccount> NewAccount(const std::string& url, const std::string& name = {});

// The world both live in, for the whole test program.
struct ScoresWorld {
  std::unique_ptr<TestPostgres> Postgres;
  std::unique_ptr<ServiceProcess> Service;
  std::filesystem::path Folder;
  static ScoresWorld& Get();
  // Empties every table.
  void Reset();
};

}  // namespace eatery::scores::testing
