#include "platform/services/leaderboard_file.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/save/json_errors.h"

namespace platform {
namespace {

using nlohmann::json;

bool ReadScore(const json& value, const json::json_pointer& where, std::int64_t* out, std::string* error) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return FailAt(error, where, std::to_string(number) + " is outside the 64-bit integer range");
    }
    *out = static_cast<std::int64_t>(number);
    return true;
  }
  if (value.is_number_integer()) {
    *out = value.get<std::int64_t>();
    return true;
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // Integers past 64 bits arrive as floating point; say what they really are.
    if (std::isfinite(number) && std::floor(number) == number) {
      return FailAt(error, where, value.dump() + " is outside the 64-bit integer range");
    }
    return FailAt(error, where, "expected a whole number, found " + value.dump());
  }
  return FailAt(error, where, "expected a whole number, found " + JsonTypeName(value));
}

bool ReadRecord(const json& entry, const json::json_pointer& where, LeaderboardRecord* out, std::string* error) {
  if (!entry.is_object()) return FailAt(error, where, "expected {\"name\": ..., \"scores\": [...]}, found " + JsonTypeName(entry));
  for (const auto& [key, member] : entry.items()) {
    if (key != "name" && key != "scores") return FailAt(error, where / key, "unknown member");
  }
  const auto name = entry.find("name");
  if (name == entry.end()) return FailAt(error, where / "name", "missing");
  if (!name->is_string()) return FailAt(error, where / "name", "expected a string, found " + JsonTypeName(*name));
  out->Name = name->get<std::string>();
  const auto scores = entry.find("scores");
  if (scores == entry.end()) return FailAt(error, where / "scores", "missing");
  if (!scores->is_array()) return FailAt(error, where / "scores", "expected an array, found " + JsonTypeName(*scores));
  for (std::size_t i = 0; i < scores->size(); ++i) {
    std::int64_t score = 0;
    if (!ReadScore((*scores)[i], where / "scores" / i, &score, error)) return false;
    out->Scores.push_back(score);
  }
  std::sort(out->Scores.begin(), out->Scores.end(), std::greater<>());
  if (out->Scores.size() > kKeptLeaderboardScores) out->Scores.resize(kKeptLeaderboardScores);
  return true;
}

bool ReadRoot(const json& root, LeaderboardRecords* out, std::string* error) {
  const json::json_pointer top;
  if (!root.is_object()) return FailAt(error, top, "expected an object, found " + JsonTypeName(root));
  for (const auto& [key, member] : root.items()) {
    if (key != "version" && key != "leaderboards") return FailAt(error, top / key, "unknown member");
  }
  const auto version = root.find("version");
  if (version == root.end()) return FailAt(error, top / "version", "missing");
  if (!version->is_number_integer() || version->get<std::int64_t>() != kLeaderboardFileVersion) {
    if (version->is_number_integer() && version->get<std::int64_t>() > kLeaderboardFileVersion) {
      return FailAt(error, top / "version",
                    "version " + version->dump() + " was written by a newer game (this one reads version " +
                        std::to_string(kLeaderboardFileVersion) + ")");
    }
    return FailAt(error, top / "version", "expected " + std::to_string(kLeaderboardFileVersion) + ", found " + version->dump());
  }
  const auto boards = root.find("leaderboards");
  if (boards == root.end()) return FailAt(error, top / "leaderboards", "missing");
  if (!boards->is_object()) return FailAt(error, top / "leaderboards", "expected an object, found " + JsonTypeName(*boards));
  for (const auto& [id, entry] : boards->items()) {
    const auto where = top / "leaderboards" / id;
    if (id.empty()) return FailAt(error, where, "empty leaderboard identifier");
    LeaderboardRecord record;
    if (!ReadRecord(entry, where, &record, error)) return false;
    out->emplace(id, std::move(record));
  }
  return true;
}

// Names and identifiers come from parsed JSON and are valid UTF-8; replacing rather than throwing
// keeps a write from failing should one ever not be.
std::string Quoted(const std::string& text) { return json(text).dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

bool LeaderboardRecord::Insert(std::int64_t score) {
  // After any equal scores, so an older equal result keeps its place.
  const auto at = std::upper_bound(Scores.begin(), Scores.end(), score, std::greater<>());
  if (static_cast<std::size_t>(at - Scores.begin()) >= kKeptLeaderboardScores) return false;
  Scores.insert(at, score);
  if (Scores.size() > kKeptLeaderboardScores) Scores.pop_back();
  return true;
}

std::optional<LeaderboardRecords> ParseLeaderboardFile(std::string_view text, std::string* error) {
  json root;
  if (!ParseJsonText(text, &root, error)) return std::nullopt;
  LeaderboardRecords records;
  if (!ReadRoot(root, &records, error)) return std::nullopt;
  return records;
}

std::string FormatLeaderboardFile(const LeaderboardRecords& records) {
  std::string text = "{\n  \"version\": " + std::to_string(kLeaderboardFileVersion) + ",\n  \"leaderboards\": {";
  const char* separator = "\n";
  for (const auto& [id, record] : records) {
    text += separator;
    text += "    " + Quoted(id) + ": {\"name\": " + Quoted(record.Name) + ", \"scores\": [";
    for (std::size_t i = 0; i < record.Scores.size(); ++i) {
      if (i > 0) text += ", ";
      text += std::to_string(record.Scores[i]);
    }
    text += "]}";
    separator = ",\n";
  }
  text += records.empty() ? "}\n}\n" : "\n  }\n}\n";
  return text;
}

}  // namespace platform
