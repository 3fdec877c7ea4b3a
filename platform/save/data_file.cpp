/*
 * Checks a saved file before reading it; the first check to fail passes its message to the
 * set-aside step, which logs it together with how the move went, while an absent file gives
 * nothing silently.
 */
#include "platform/save/data_file.h"

#include <system_error>

#include "platform/core/file_system.h"
#include "platform/core/log.h"

namespace platform {

std::optional<std::string> ReadDataFile(const std::filesystem::path& file, const DataFileKind& kind) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // Tested before ec, which may be set for a missing file too: a first run must not be reported as
  // a failure.
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec) {
    SetAsideDataFile(file, kind, file.string() + ": cannot inspect the file: " + ec.message());
    return std::nullopt;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    SetAsideDataFile(file, kind, file.string() + ": not a regular file");
    return std::nullopt;
  }
  std::string readError;
  auto text = FileSystem::ReadFile(file, &readError, kMaxDataFileBytes);
  if (!text) SetAsideDataFile(file, kind, readError);
  return text;
}

void SetAsideDataFile(const std::filesystem::path& file, const DataFileKind& kind, const std::string& problem) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    // Looks at a link itself, so a dangling one still counts as taken and is not renamed over;
    // with .corrupt-1 and .corrupt-2 present, n stops at 3.
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
    std::filesystem::rename(file, aside, ec);
    const std::string head = problem + " (an unusable " + std::string(kind.Name) + "); ";
    if (ec) {
      Log::Error(head + "could not move it aside (" + ec.message() + "), so the next " + kind.NextWrite +
                 " replaces it; starting with " + kind.StartsWith);
    } else {
      Log::Error(head + "moved aside to " + aside.filename().string() + ", starting with " + kind.StartsWith);
    }
    return;
  }
}

}  // namespace platform
