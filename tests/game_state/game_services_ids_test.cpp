/*
 * Checks that the two leaderboard identifiers compiled into the program are valid, differ from
 * each other and equal the ones in the JSON configuration read from the source tree. The
 * configuration is searched by the leaderboard names GameManager holds, so renaming a leaderboard
 * on one side alone fails here too.
 */
#include "game_state/game_services_ids.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game_state/game_manager.h"
#include "platform/services/game_services_config.h"

namespace eatery {
namespace {

TEST(GameServicesIdsTest, IdentifiersAreWellFormedDistinctAndMatchTheConfiguration) {
  const std::string normal = GameServicesIds::leaderboard_normal_mode_scoreboard;
  const std::string extreme = GameServicesIds::leaderboard_extreme_mode_scoreboard;
  EXPECT_EQ(normal.size(), 18u);
  EXPECT_EQ(extreme.size(), 18u);
  EXPECT_TRUE(platform::IsValidLeaderboardId(normal));
  EXPECT_TRUE(platform::IsValidLeaderboardId(extreme));
  EXPECT_NE(normal, extreme);

  const std::string path = std::string(EATERY_SOURCE_DIR) + "/assets/config/game_services.json";
  std::ifstream in(path);
  ASSERT_TRUE(in) << "cannot read " << path;
  std::string error;
  const auto config = platform::GameServicesConfig::Parse(std::string(std::istreambuf_iterator<char>(in), {}),
                                                            "config/game_services.json", &error);
  // Parsing and both lookups are asserted, not just expected, because the lines below dereference
  // their results; a failed parse ends the test with the parser's message.
  ASSERT_TRUE(config) << path << ": " << error;
  const std::string* normalId = config->FindLeaderboardId(GameManager::NormalModeLeaderboard);
  const std::string* extremeId = config->FindLeaderboardId(GameManager::ExtremeModeLeaderboard);
  ASSERT_NE(normalId, nullptr);
  ASSERT_NE(extremeId, nullptr);
  EXPECT_EQ(*normalId, normal);
  EXPECT_EQ(*extremeId, extreme);
}

}  // namespace
}  // namespace eatery
