// The data folder as held by a running copy of the game, and the clean-up at start of what a
// copy killed mid-save left there.
//
// Every copy holds a shared lock on the folder itself (flock on the folder, so no lock file is
// added to it) for as long as it lives; two copies may share a folder (atomic_file.h). At start,
// before anything is written, the temporary files of killed writes ("save.json.tmp-<pid>-<n>",
// IsTemporaryFileName) are removed: every one when no other copy holds the folder, else only
// those older than kStaleTemporaryAge, since a copy still running holds its temporary file for
// the milliseconds of one write and must not lose it. Only regular files of that name pattern,
// directly in the folder, are touched. The folder is created if missing, so a copy starting later
// sees the lock. Where the folder cannot be made or locked, nothing is removed but old files.
#pragma once

#include <chrono>
#include <filesystem>

namespace platform {

class DataFolderLock {
 public:
  static constexpr std::chrono::minutes kStaleTemporaryAge{10};

  explicit DataFolderLock(std::filesystem::path folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // No other copy held the folder when this one took it.
  bool WasAlone() const { return alone; }
  // The temporary files removed at start.
  int RemovedFiles() const { return removed; }

 private:
  std::filesystem::path folder;
  int fd = -1;
  bool alone = false;
  int removed = 0;
};

}  // namespace platform
