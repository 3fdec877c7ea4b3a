/*
 * Keeps each leaderboard's score list ordered and bounded, and converts the whole set of records
 * to and from the versioned file's text. Reading and writing share one format constant, so what is
 * written carries the version and member name the reader is given. Parsing sorts and trims every
 * list, which restores the order Insert's binary search depends on.
 */
#include "platform/services/leaderboard_file.h"

#include <algorithm>
#include <functional>

#include "platform/save/versioned_file.h"

namespace platform {
namespace {

constexpr VersionedFormat kFormat{kLeaderboardFileVersion, "leaderboards"};

}  // namespace

bool LeaderboardRecord::Insert(std::int64_t score) {
  // After any equal scores, so an older equal result keeps its place.
  const auto at = std::upper_bound(Scores.begin(), Scores.end(), score, std::greater<>());
  // With ten scores kept and 40 the lowest, another 40 lands at index 10 and is refused, while 41
  // goes in before the 40, which is then popped.
  if (static_cast<std::size_t>(at - Scores.begin()) >= kKeptLeaderboardScores) return false;
  Scores.insert(at, score);
  if (Scores.size() > kKeptLeaderboardScores) Scores.pop_back();
  return true;
}

std::optional<LeaderboardRecords> ParseLeaderboardFile(std::string_view text, const std::string& fileName,
                                                       std::string* error) {
  auto records = ReadVersionedFile<LeaderboardRecords>(text, fileName, kFormat, error);
  if (!records) return records;
  // A hand-edited list still reads: best first, cut to the kept count.
  for (auto& [id, record] : *records) {
    std::sort(record.Scores.begin(), record.Scores.end(), std::greater<>());
    if (record.Scores.size() > kKeptLeaderboardScores) record.Scores.resize(kKeptLeaderboardScores);
  }
  return records;
}

std::string FormatLeaderboardFile(const LeaderboardRecords& records) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [id, record] : records) {
    std::string scores;
    for (std::size_t i = 0; i < record.Scores.size(); ++i) scores += (i > 0 ? ", " : "") + std::to_string(record.Scores[i]);
    entries.emplace_back(id, "{\"name\": " + QuotedJson(record.Name) + ", \"scores\": [" + scores + "]}");
  }
  return FormatVersionedFile(kFormat, entries);
}

}  // namespace platform
