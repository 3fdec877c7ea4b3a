/*
 * Keeps one process-wide asset root and reads whole files into strings. Asset reads join their
 * path to the root and then take the same route as plain file reads. The default root is only
 * searched for, outward from the program's folder, and returned: until SetAssetRoot is called, the
 * root stays "assets".
 */
#include "platform/core/file_system.h"

#include <fstream>
#include <sstream>
#include <system_error>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace platform {
namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root = "assets";
  return root;
}
}  // namespace

void FileSystem::SetAssetRoot(const std::filesystem::path& root) { Root() = root; }
const std::filesystem::path& FileSystem::AssetRoot() { return Root(); }
std::filesystem::path FileSystem::AssetPath(const std::string& relativePath) { return Root() / relativePath; }

std::optional<std::string> FileSystem::ReadAsset(const std::string& relativePath, std::string* error) {
  return ReadFile(AssetPath(relativePath), error);
}

std::optional<std::string> FileSystem::ReadFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path.string() + ": cannot open file";
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file sets failbit on `text`, not on `in`, so it comes back as an empty string rather
  // than an error.
  text << in.rdbuf();
  if (in.bad()) {
    if (error) *error = path.string() + ": read failed";
    return std::nullopt;
  }
  return text.str();
}

std::filesystem::path FileSystem::ProgramFolder() {
#if defined(__linux__)
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
#endif
  return std::filesystem::current_path();
}

std::filesystem::path FileSystem::FindDefaultAssetRoot(const std::string& installedName) {
  const auto program = ProgramFolder();
  const std::filesystem::path candidates[] = {
      program / "assets",
      program / ".." / "assets",
      program / ".." / ".." / "assets",
      program / ".." / ".." / ".." / "assets",  // build/<preset>/app/<program> in the source tree
      program / ".." / "share" / installedName / "assets",
  };
  std::error_code ec;
  for (const auto& candidate : candidates) {
    // Asking for scenes/ skips an unrelated folder named assets. The `ec` overload turns a missing
    // or unreadable candidate into false instead of an exception, so the search goes on.
    if (std::filesystem::is_directory(candidate / "scenes", ec)) return std::filesystem::weakly_canonical(candidate, ec);
  }
  return program / "assets";
}

}  // namespace platform
