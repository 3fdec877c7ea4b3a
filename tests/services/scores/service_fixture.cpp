/*
 * Runs a PostgreSQL server through a shell script and the score service as a child process, and
 * sends the tests' HTTP requests. TestPostgres settles its port when built and turns it into a
 * connection string; ServiceProcess hands the string it was given to its child through the
 * environment, then waits for a port file to learn that the child is up. Call and NewAccount then
 * work against the service's URL. ScoresWorld holds one of each, and its Postgres must be set and
 * running before Reset is called.
 */
#include "tests/services/scores/service_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <pqxx/pqxx>
#include <thread>

namespace eatery::scores::testing {
namespace {

// Makes one shell word of any text: it's becomes 'it'\''s', closing the quotes, adding an escaped
// quote and opening them again.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose; getsockname below reads the choice back.
  address.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return ntohs(address.sin_port);
}

// The port is chosen once here, so the connection string stays the same across Restart.
TestPostgres::TestPostgres(std::filesystem::path dir) : folder(std::move(dir)), port(FreePort()) {}

TestPostgres::~TestPostgres() {
  if (running) Stop();
}

// Only the paths are quoted, so the command must be a plain word. Any exit status but zero counts
// as failure.
bool TestPostgres::Script(const std::string& command) const {
  const std::string line = Quoted(EATERY_SOURCE_DIR "/scripts/test-postgres.sh") + " " + command + " " +
                           Quoted(folder.string()) + " " + std::to_string(port);
  return std::system(line.c_str()) == 0;
}

bool TestPostgres::Start() { return running = Script("start"); }
// The flag is cleared before the script runs, so the destructor does not try again after a failed
// stop.
bool TestPostgres::Stop() {
  running = false;
  return Script("stop");
}
bool TestPostgres::Restart() { return running = Script("restart"); }
bool TestPostgres::Remove() {
  running = false;
  return Script("remove");
}

std::string TestPostgres::ConnectionString() const {
  return "host=127.0.0.1 port=" + std::to_string(port) + " dbname=postgres user=eatery";
}

void TestPostgres::Execute(const std::string& sql) const {
  pqxx::connection connection(ConnectionString());
  pqxx::work tx(connection);
  tx.exec(sql);
  tx.commit();
}

// The query must give exactly one row, or exec1 throws. Nothing is committed, so any change the
// SQL makes is rolled back.
std::int64_t TestPostgres::QueryNumber(const std::string& sql) const {
  pqxx::connection connection(ConnectionString());
  pqxx::work tx(connection);
  return tx.exec1(sql)[0].as<std::int64_t>();
}

ServiceProcess::ServiceProcess(std::string dsn, std::filesystem::path dir, std::vector<std::string> args)
    : connectionString(std::move(dsn)), workDir(std::move(dir)), extraArgs(std::move(args)) {}

ServiceProcess::~ServiceProcess() { Stop(); }

bool ServiceProcess::Start() {
  std::filesystem::create_directories(workDir);
  if (fixedPort == 0) fixedPort = FreePort();
  const std::string portFile = (workDir / "port").string();
  // A port file left by an earlier run would end the wait below before the new process is up.
  std::filesystem::remove(portFile);
  std::vector<std::string> args = {EATERY_SCORES_PROGRAM, "--port", std::to_string(fixedPort), "--port-file", portFile,
                                   "--work-dir", (workDir / "replays").string(), "--assets", EATERY_SOURCE_DIR "/assets"};
  if (std::find(extraArgs.begin(), extraArgs.end(), "--workers") == extraArgs.end())
    args.insert(args.end(), {"--workers", "2"});
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must not change from here until the exec.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = (workDir / "service.log").string();
  pid = ::fork();
  if (pid == 0) {
    ::setenv("SCORES_DATABASE", connectionString.c_str(), 1);
    // Appending keeps the output of earlier runs in the log after a restart.
    if (FILE* out = std::fopen(log.c_str(), "a")) ::dup2(fileno(out), 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Waiting for a process to come up: a deadline on the real clock is the only way to know.
  for (int i = 0; i < 600; ++i) {
    // The read fails while the file is missing or still empty, and the loop tries again: 600
    // rounds of 100 ms make 60 seconds.
    if (std::ifstream in(portFile); in >> port) return true;
    int status = 0;
    // The child has already exited and is now reaped, so its pid is forgotten and Stop will not
    // signal it.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // On a timeout pid stays set, so Stop or the destructor still ends the process.
  return false;
}

// SIGCONT goes first because a process held by Pause would not act on SIGTERM, and the wait would
// never return. The guard matters too: kill with -1 signals every process it may reach.
void ServiceProcess::Stop() {
  if (pid <= 0) return;
  ::kill(pid, SIGCONT);
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

void ServiceProcess::Kill() {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

void ServiceProcess::Pause() {
  if (pid > 0) ::kill(pid, SIGSTOP);
}

HttpAnswer Call(const std::string& url, const std::string& method, const std::string& path, const nlohmann::json& body,
                const std::string& auth) {
  httplib::Client client(url);
  client.set_connection_timeout(5, 0);
  client.set_read_timeout(60, 0);
  client.set_tcp_nodelay(true);
  httplib::Headers headers;
  if (!auth.empty()) headers.emplace("Authorization", "Bearer " + auth);
  const std::string text = body.is_null() ? std::string() : body.dump();
  // Any method other than POST or PUT is sent as GET, without the body.
  httplib::Result result = method == "POST"  ? client.Post(path.c_str(), headers, text, "application/json")
                           : method == "PUT" ? client.Put(path.c_str(), headers, text, "application/json")
                                             : client.Get(path.c_str(), headers);
  HttpAnswer answer;
  if (!result) return answer;
  answer.Status = result->status;
  // With exceptions turned off, a reply that is not JSON gives a discarded value instead of
  // throwing.
  answer.Body = nlohmann::json::parse(result->body, nullptr, false);
  return answer;
}

std::optional<TestAccount> NewAccount(const std::string& url, const std::string& name) {
  const auto answer = Call(url, "POST", "/v1/accounts", name.empty() ? nlohmann::json::object() : nlohmann::json{{"name", name}});
  if (answer.Status != 201) return std::nullopt;
  return TestAccount{answer.Body["id"], answer.Body["secret"], answer.Body["name"]};
}

// Built on the first call and destroyed at program exit. Members go in reverse order of
// declaration, so the service stops before its database.
ScoresWorld& ScoresWorld::Get() {
  static ScoresWorld world;
  return world;
}

void ScoresWorld::Reset() {
  // A new table has to be added to this list, or its rows carry over into the next test.
  Postgres->Execute("TRUNCATE best_scores, score_counts, game_seeds, submissions, accounts, rate_counts");
}

}  // namespace eatery::scores::testing
