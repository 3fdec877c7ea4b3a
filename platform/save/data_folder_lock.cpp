#include "platform/save/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/save/atomic_file.h"

namespace platform {
namespace {

// Removes the temporary files in `folder` (all of them, or only old ones); returns how many.
int RemoveTemporaryFiles(const std::filesystem::path& folder, bool all) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  int removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (!IsTemporaryFileName(path.filename().string())) continue;
    std::error_code fileError;
    if (fs::symlink_status(path, fileError).type() != fs::file_type::regular) continue;
    const auto written = fs::last_write_time(path, fileError);
    if (fileError) continue;
    if (!all && now - written < DataFolderLock::kStaleTemporaryAge) continue;
    if (fs::remove(path, fileError)) ++removed;
  }
  return removed;
}

}  // namespace

DataFolderLock::DataFolderLock(std::filesystem::path dataFolder) : folder(std::move(dataFolder)) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Taken whole for a moment: it is granted only when no other copy holds the folder.
  alone = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  removed = RemoveTemporaryFiles(folder, alone);
  // Then shared for the run, so a copy starting meanwhile sees this one (and clears old files only).
  if (fd >= 0) ::flock(fd, LOCK_SH | LOCK_NB);
  if (removed > 0)
    Log::Info("removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
              " of saves cut short in " + folder.string());
}

DataFolderLock::~DataFolderLock() {
  if (fd >= 0) ::close(fd);  // closing releases the lock
}

}  // namespace platform
