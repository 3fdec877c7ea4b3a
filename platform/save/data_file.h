// Reading a file of saved data (the save store, the device leaderboards). An absent file is
// simply empty. A file that cannot be read or parsed, or is larger than kMaxDataFileBytes, is
// reported on the log and moved aside to <file>.corrupt-<n> (never over an earlier one), so
// nothing the player had is destroyed and the next write starts a fresh file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Far above what the game saves (a few dozen values, ten scores a leaderboard).
inline constexpr std::uintmax_t kMaxDataFileBytes = 1u << 20;

struct DataFileKind {
  const char* Name;         // "save file"
  const char* NextWrite;    // "save": what replaces the file when it cannot be moved
  const char* StartsWith;   // "an empty save"
};

// The file's text, or nothing (absent, or unusable and set aside).
std::optional<std::string> ReadDataFile(const std::filesystem::path& file, const DataFileKind& kind);

// Reports `problem` ("<file>: what is wrong") and moves the file aside.
void SetAsideDataFile(const std::filesystem::path& file, const DataFileKind& kind, const std::string& problem);

// Reads and parses: `parse` (given the text and the file's name for its errors) returns nothing
// with a problem to set the file aside.
template <class T>
std::optional<T> LoadDataFile(const std::filesystem::path& file, const DataFileKind& kind,
                              const std::function<std::optional<T>(std::string_view, const std::string&, std::string*)>& parse) {
  const auto text = ReadDataFile(file, kind);
  if (!text) return std::nullopt;
  std::string problem;
  auto parsed = parse(*text, file.string(), &problem);
  if (!parsed) SetAsideDataFile(file, kind, problem);
  return parsed;
}

}  // namespace platform
