#include "platform/services/game_services_config.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/file_system.h"
#include "platform/save/json_errors.h"

namespace platform {

using nlohmann::json;

const std::string* GameServicesConfig::FindLeaderboardId(std::string_view name) const {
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

std::optional<GameServicesConfig> GameServicesConfig::Parse(std::string_view text, std::string* error) {
  json root;
  if (!ParseJsonText(text, &root, error)) return std::nullopt;
  const json::json_pointer top;
  if (!root.is_object()) return FailAt(error, top, "expected an object, found " + JsonTypeName(root));
  for (const auto& [key, member] : root.items()) {
    if (key != "leaderboards") return FailAt(error, top / key, "unknown member (expected \"leaderboards\")");
  }
  const auto boards = root.find("leaderboards");
  if (boards == root.end()) return FailAt(error, top / "leaderboards", "missing");
  if (!boards->is_object()) {
    return FailAt(error, top / "leaderboards", "expected an object of name to identifier, found " + JsonTypeName(*boards));
  }

  GameServicesConfig config;
  std::map<std::string, std::string> nameOfId;
  for (const auto& [name, idValue] : boards->items()) {
    const auto where = top / "leaderboards" / name;
    if (name.empty()) return FailAt(error, where, "empty leaderboard name");
    if (!idValue.is_string()) return FailAt(error, where, "expected an identifier string, found " + JsonTypeName(idValue));
    const auto& id = idValue.get_ref<const std::string&>();
    if (!IsValidLeaderboardId(id)) {
      return FailAt(error, where,
                    idValue.dump() + " is not a leaderboard identifier (exactly " + std::to_string(kLeaderboardIdLength) +
                        " letters, digits, '-' or '_')");
    }
    const auto [other, fresh] = nameOfId.emplace(id, name);
    if (!fresh) return FailAt(error, where, "identifier " + idValue.dump() + " is already used by \"" + other->second + "\"");
    config.Leaderboards.emplace(name, id);
  }
  return config;
}

std::optional<GameServicesConfig> GameServicesConfig::LoadAsset(const std::string& relativePath, std::string* error) {
  std::string readError;
  const auto text = FileSystem::ReadAsset(relativePath, &readError);
  if (!text) {
    if (error) *error = readError;
    return std::nullopt;
  }
  std::string parseError;
  auto config = Parse(*text, &parseError);
  if (!config && error) *error = relativePath + ": " + parseError;
  return config;
}

}  // namespace platform
