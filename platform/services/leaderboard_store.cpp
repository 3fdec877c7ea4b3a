#include "platform/services/leaderboard_store.h"

#include <system_error>
#include <utility>

#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/save/atomic_file.h"

namespace platform {

LeaderboardStore::LeaderboardStore(std::filesystem::path path) : file(std::move(path)) { Load(); }

void LeaderboardStore::Load() {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (ec) {
    SetAside("cannot inspect the file: " + ec.message());
    return;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    SetAside("not a regular file");
    return;
  }
  std::string readError;
  const auto text = FileSystem::ReadFile(file, &readError);
  if (!text) {
    SetAside(readError);
    return;
  }
  std::string parseError;
  auto parsed = ParseLeaderboardFile(*text, &parseError);
  if (!parsed) {
    SetAside(parseError);
    return;
  }
  records = std::move(*parsed);
}

void LeaderboardStore::SetAside(const std::string& problem) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      Log::Error(file.string() + ": unusable leaderboard file (" + problem + "); could not move it aside (" +
                 ec.message() + "), so the next score replaces it; starting with empty leaderboards");
    } else {
      Log::Error(file.string() + ": unusable leaderboard file (" + problem + "); moved aside to " +
                 aside.filename().string() + ", starting with empty leaderboards");
    }
    return;
  }
}

bool LeaderboardStore::Report(const std::string& id, const std::string& name, std::int64_t score) {
  LeaderboardRecord& record = records[id];
  const bool renamed = record.Name != name;
  record.Name = name;
  const bool kept = record.Insert(score);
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
