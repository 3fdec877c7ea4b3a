// The text of the on-device leaderboard file, apart from any file system so tests (and a fuzzer)
// can drive it directly.
//
// The versioned envelope of saved data (versioned_file.h); leaderboards by identifier, each with
// its name (for the reader's benefit) and its best scores, highest first:
//   {
//     "version": 1,
//     "leaderboards": {
//       "eat-normal-7Kq2Vx9": {"name": "Normal Mode Leaderboard", "scores": [120, 95, 40]}
//     }
//   }
// Reading is strict about types (bad JSON, another version, an unknown member, a score that is
// not a whole number within 64 bits rejects the whole file) but forgiving about order: scores are
// sorted and cut to the kept count, so a hand-edited file still reads.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/field_list.h"

namespace platform {

inline constexpr int kLeaderboardFileVersion = 1;
// Scores kept per leaderboard.
inline constexpr std::size_t kKeptLeaderboardScores = 10;

struct LeaderboardRecord {
  std::string Name;
  std::vector<std::int64_t> Scores;  // highest first, at most kKeptLeaderboardScores

  // Files a score in its place; returns false when it is too low to be kept.
  bool Insert(std::int64_t score);

  static void Describe(FieldList<LeaderboardRecord>& f) {
    f.Field("name", &LeaderboardRecord::Name).Required().Field("scores", &LeaderboardRecord::Scores).Required();
  }
};

// By leaderboard identifier.
using LeaderboardRecords = std::map<std::string, LeaderboardRecord, std::less<>>;

// The records in `text`, or nothing with `error` (if given) naming `fileName` and saying where and
// what is wrong. Never throws.
std::optional<LeaderboardRecords> ParseLeaderboardFile(std::string_view text, const std::string& fileName,
                                                       std::string* error = nullptr);

// The file text, ending in a newline, one leaderboard a line; ParseLeaderboardFile reads it back.
std::string FormatLeaderboardFile(const LeaderboardRecords& records);

}  // namespace platform
