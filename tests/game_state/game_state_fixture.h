// Shared by the game-state and screen tests: stand-ins for the game services, the queue and the
// tables, an event recorder, and a fixture with a world, a save store in a fresh folder and a log
// that records instead of printing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game_state/manager_links.h"
#include "platform/core/log.h"
#include "platform/events/event.h"
#include "platform/save/save_store.h"
#include "platform/scene/world.h"
#include "platform/services/game_services.h"
#include "tests/support/test_folder.h"

namespace eatery::test {

// Answers nothing on its own: the test decides when a sign-in or a score load completes.
class FakeGameServices : public platform::GameServices {
 public:
  bool SignedIn = false;
  int InitializeCalls = 0;
  std::vector<std::pair<std::int64_t, std::string>> Reported;
  std::vector<std::string> ShownLeaderboards;
  std::vector<std::pair<std::string, std::string>> Alerts;
  std::vector<std::string> OpenedUrls;
  bool OpenUrlSucceeds = true;  // false: a machine that cannot open addresses

  bool IsInitialized() const override { return SignedIn; }
  void Initialize() override { ++InitializeCalls; }
  void ReportScore(std::int64_t score, const std::string& leaderboardName) override {
    Reported.emplace_back(score, leaderboardName);
  }
  void LoadPlayerScore(const std::string& leaderboardName, ScoreLoaded done) override {
    pendingLoads.emplace_back(leaderboardName, std::move(done));
  }
  void ShowLeaderboard(const std::string& leaderboardName) override { ShownLeaderboards.push_back(leaderboardName); }
  void ShowAlert(const std::string& title, const std::string& message) override { Alerts.emplace_back(title, message); }
  bool OpenUrl(const std::string& address) override {
    OpenedUrls.push_back(address);
    return OpenUrlSucceeds;
  }

  void FinishSignIn(bool succeeded) {
    SignedIn = succeeded;
    if (succeeded)
      OnLoginSucceeded.Raise();
    else
      OnLoginFailed.Raise();
  }
  std::size_t PendingLoads() const { return pendingLoads.size(); }
  // Completes the oldest score load; returns the leaderboard it was for.
  std::string FinishScoreLoad(std::optional<std::int64_t> value) {
    auto [name, done] = std::move(pendingLoads.front());
    pendingLoads.erase(pendingLoads.begin());
    std::optional<platform::LeaderboardScore> score;
    if (value) score = platform::LeaderboardScore{*value};
    done(name, score);
    return name;
  }

 private:
  std::vector<std::pair<std::string, ScoreLoaded>> pendingLoads;
};

class FakeQueue : public QueueControl {
 public:
  int Restarts = 0;
  int Spawns = 0;
  // Called on each call with its name, to look at the state the queue is handed.
  std::function<void(const char* call)> Seen;
  void RestartGame() override {
    ++Restarts;
    if (Seen) Seen("RestartGame");
  }
  void SpawnCustomer() override {
    ++Spawns;
    if (Seen) Seen("SpawnCustomer");
  }
};

class FakeTables : public TableCleanStatus {
 public:
  bool AllClean = true;
  int Asked = 0;
  bool GetAllTableCleanStatus() override {
    ++Asked;
    return AllClean;
  }
};

// Writes the name of each event it hears, in order; with State set, followed by a space and what
// State returns at that moment.
class EventLog {
 public:
  std::function<std::string()> State;

  // Hears `event` in `world` only.
  template <class E>
  void Listen(platform::World& world, const E& event) {
    connections.push_back(event.In(world).Connect([this, name = event.Name()] { heard.push_back(State ? name + " " + State() : name); }));
  }
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

 private:
  std::vector<std::string> heard;
  // Last, so they end before what their handlers use.
  std::vector<platform::Connection> connections;
};

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    folder = platform::test::MakeUniqueTempFolder("eatery_game") / name;
    std::filesystem::create_directories(folder);
    store = std::make_unique<platform::SaveStore>(folder / "save.json");
    world->SetService<platform::SaveStore>(store.get());
    platform::Log::SetEchoToStderr(false);
    sink = platform::Log::AddSink([this](std::string_view line) { logLines.emplace_back(line); });
  }

  void TearDown() override {
    world.reset();
    platform::Log::RemoveSink(sink);
    platform::Log::SetEchoToStderr(true);
    store.reset();
    std::filesystem::remove_all(folder.parent_path());
  }

  // A component on a new active object.
  template <class T>
  T& Make(const std::string& objectName) {
    return world->CreateObject(objectName).AddComponent<T>();
  }

  std::unique_ptr<platform::World> world = std::make_unique<platform::World>();
  std::filesystem::path folder;
  std::unique_ptr<platform::SaveStore> store;
  std::vector<std::string> logLines;
  platform::Log::SinkId sink = 0;
};

}  // namespace eatery::test
