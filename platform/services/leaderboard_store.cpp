/*
 * Holds the device's leaderboards in memory and mirrors them to one file. The constructor loads
 * the file once, and after that reads are answered from memory. Report updates the record first
 * and then rewrites the whole file, so a failed write leaves the score in memory.
 */
#include "platform/services/leaderboard_store.h"

#include <system_error>
#include <utility>

#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/save/atomic_file.h"
#include "platform/save/data_file.h"

namespace platform {

LeaderboardStore::LeaderboardStore(std::filesystem::path path) : file(std::move(path)) { Load(); }

void LeaderboardStore::Load() {
  static const DataFileKind kind{"leaderboard file", "score", "empty leaderboards"};
  if (auto parsed = LoadDataFile<LeaderboardRecords>(file, kind, ParseLeaderboardFile)) records = std::move(*parsed);
}

bool LeaderboardStore::Report(const std::string& id, const std::string& name, std::int64_t score) {
  // Creates an empty record for an identifier not seen before.
  LeaderboardRecord& record = records[id];
  const bool renamed = record.Name != name;
  record.Name = name;
  const bool kept = record.Insert(score);
  // A changed name alone is worth a write, though the result is still false because the score was
  // not kept.
  if (kept || renamed) Write();
  return kept;
}

void LeaderboardStore::Write() const {
  std::string error;
  if (!WriteFileAtomically(file, FormatLeaderboardFile(records), &error)) {
    Log::Error("could not save the leaderboards (the new score holds until the game closes): " + error);
  }
}

const std::vector<std::int64_t>& LeaderboardStore::Scores(const std::string& id) const {
  // Static, so the reference returned for an unknown identifier stays valid after the call.
  static const std::vector<std::int64_t> none;
  const auto it = records.find(id);
  return it == records.end() ? none : it->second.Scores;
}

std::optional<std::int64_t> LeaderboardStore::Best(const std::string& id) const {
  const auto& scores = Scores(id);
  if (scores.empty()) return std::nullopt;
  return scores.front();
}

}  // namespace platform
