/*
 * Loads the leaderboard configuration and answers lookups from name to service identifier.
 * LoadAsset fetches the asset's text and passes it to Parse, which runs the JSON record reader
 * inside CatchLoadError.
 */
#include "platform/services/game_services_config.h"

#include "platform/core/file_system.h"
#include "platform/scene/json_record.h"

namespace platform {

const std::string* GameServicesConfig::FindLeaderboardId(std::string_view name) const {
  // The map's std::less<> comparator lets find take the string_view without building a string. The
  // pointer returned points into the map, so it lasts only as long as that entry does.
  const auto it = Leaderboards.find(name);
  return it == Leaderboards.end() ? nullptr : &it->second;
}

bool IsValidLeaderboardId(std::string_view id) {
  if (id.size() != kLeaderboardIdLength) return false;
  for (const char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

void GameServicesConfig::Check(const GameServicesConfig& config, CheckContext& context) {
  const CheckContext boards = context.At("leaderboards");
  // Keyed the other way round from the configuration, so a repeated identifier shows up as a
  // failed insert.
  std::map<std::string_view, std::string_view> nameOfId;
  for (const auto& [name, id] : config.Leaderboards) {
    if (!IsValidLeaderboardId(id)) {
      boards.Fail(name, "\"" + id + "\" is not a leaderboard identifier (exactly " + std::to_string(kLeaderboardIdLength) +
                            " letters, digits, '-' or '_')");
    }
    // A failed emplace keeps the earlier entry: if "A" and "B" share an identifier, the failure is
    // filed under "B" and names "A".
    const auto [other, fresh] = nameOfId.emplace(id, name);
    if (!fresh) boards.Fail(name, "identifier \"" + id + "\" is already used by \"" + std::string(other->second) + "\"");
  }
}

std::optional<GameServicesConfig> GameServicesConfig::Parse(std::string_view text, const std::string& fileName,
                                                            std::string* error) {
  return CatchLoadError([&] { return ReadJsonRecord<GameServicesConfig>(text, fileName); }, error);
}

std::optional<GameServicesConfig> GameServicesConfig::LoadAsset(const std::string& relativePath, std::string* error) {
  const auto text = FileSystem::ReadAsset(relativePath, error);
  if (!text) return std::nullopt;
  return Parse(*text, relativePath, error);
}

}  // namespace platform
