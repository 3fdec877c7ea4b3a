// The leaderboards kept on the device: per leaderboard identifier, the best scores reported on
// this device (format in leaderboard_file.h), in one file in the user's data folder.
//
// Loading happens in the constructor. A missing file is an empty store. A file that cannot be read
// or parsed is reported on the log with the file name and what is wrong, renamed aside to
// "<file>.corrupt-<n>" (the first n not taken) and the store starts empty.
//
// Every Report that changes a list replaces the file at once, atomically (see
// platform/save/atomic_file.h). A failed write is reported on the log; the score still counts in
// memory and the next successful write includes it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/leaderboard_file.h"

namespace platform {

class LeaderboardStore {
 public:
  explicit LeaderboardStore(std::filesystem::path file);

  // Files a score under `id` (the name is written beside it for a human reader). Returns whether
  // the list changed.
  bool Report(const std::string& id, const std::string& name, std::int64_t score);

  // Highest first; empty for a leaderboard with no score.
  const std::vector<std::int64_t>& Scores(const std::string& id) const;
  // The best score reported under `id`, if any.
  std::optional<std::int64_t> Best(const std::string& id) const;

 private:
  void Load();
  void Write() const;

  std::filesystem::path file;
  LeaderboardRecords records;
};

}  // namespace platform
