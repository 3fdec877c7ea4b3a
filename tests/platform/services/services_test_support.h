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
#include "tests/support/test_folder.h"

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

  static void WriteText(const std::filesystem::path& path, const std::string& text) { test::WriteText(path, text); }
  static std::string ReadText(const std::filesystem::path& path) { return test::ReadText(path); }

  TestFolder testFolder{"eatery_services"};
  LogCapture log;
  const std::filesystem::path folder = testFolder.Path();
  std::vector<std::string>& lines = log.Lines;
};

}  // namespace platform::test
