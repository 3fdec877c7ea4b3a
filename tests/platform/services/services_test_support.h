// Shared by the game-services tests: a fresh data folder per test, a log that records instead of
// printing, and services built on the two configured leaderboards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/local_game_services.h"

namespace platform::test {

inline constexpr const char* kNormal = "Normal Mode Leaderboard";
inline constexpr const char* kExtreme = "Extreme Mode Leaderboard";

inline GameServicesConfig TwoLeaderboards() {
  GameServicesConfig config;
  config.Leaderboards = {{kNormal, "eat-normal-7Kq2Vx9"}, {kExtreme, "eat-extreme-4Wp8Zc"}};
  return config;
}

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder = std::filesystem::path(::testing::TempDir()) / ("eatery_services_" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Log::SetEchoToStderr(false);
    sink = Log::AddSink([this](std::string_view line) { lines.emplace_back(line); });
  }

  void TearDown() override {
    Log::RemoveSink(sink);
    Log::SetEchoToStderr(true);
    std::filesystem::remove_all(folder.parent_path());
  }

  LocalGameServicesDef Def(SignInAnswer answer = SignInAnswer::Succeed) const {
    LocalGameServicesDef def;
    def.DataFolder = folder;
    def.Config = TwoLeaderboards();
    def.SignIn = answer;
    return def;
  }

  // Signed in on the default delay, with the log cleared.
  std::unique_ptr<LocalGameServices> SignedIn(LocalGameServicesDef def) {
    auto services = std::make_unique<LocalGameServices>(std::move(def));
    services->Initialize();
    services->Advance(0.5);
    EXPECT_TRUE(services->IsInitialized());
    lines.clear();
    return services;
  }
  std::unique_ptr<LocalGameServices> SignedIn() { return SignedIn(Def()); }

  std::filesystem::path LeaderboardFile() const { return folder / "leaderboards.json"; }

  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder;
  std::vector<std::string> lines;
  Log::SinkId sink = 0;
};

}  // namespace platform::test
