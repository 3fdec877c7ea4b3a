// What the game-services layer is told about the online account: which leaderboard names exist
// and the identifier the service knows each by. Read from assets/config/game_services.json:
//
//   {"leaderboards": {"Normal Mode Leaderboard": "eat-normal-7Kq2Vx9", ...}}
//
// Names are non-empty. Identifiers are exactly 18 characters of letters, digits, '-' and '_', and
// no two names share one (they would share one set of scores).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/field_list.h"

namespace platform {

inline constexpr std::size_t kLeaderboardIdLength = 18;

struct GameServicesConfig {
  // Leaderboard name to identifier.
  std::map<std::string, std::string, std::less<>> Leaderboards;

  // The identifier of a configured name, or nullptr.
  const std::string* FindLeaderboardId(std::string_view name) const;

  static void Describe(FieldList<GameServicesConfig>& f) {
    f.Field("leaderboards", &GameServicesConfig::Leaderboards).Required();
  }
  // Every identifier well formed and used once.
  static void Check(const GameServicesConfig& config, CheckContext& context);

  // The configuration in `text`, or nothing with `error` naming `fileName` and saying where and
  // what is wrong ("config/game_services.json: /leaderboards/Normal Mode Leaderboard: ..."). Never
  // throws.
  static std::optional<GameServicesConfig> Parse(std::string_view text, const std::string& fileName,
                                                 std::string* error = nullptr);
  // Reads and parses an asset; `error` names the file.
  static std::optional<GameServicesConfig> LoadAsset(const std::string& relativePath, std::string* error = nullptr);
};

bool IsValidLeaderboardId(std::string_view id);

}  // namespace platform
