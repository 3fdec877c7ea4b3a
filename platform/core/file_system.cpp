/*
 * Turns paths into file contents, with a readable reason when a read is refused or fails. An asset
 * read is checked by CheckAssetPath, joined to the root held by the thread's current
 * EngineContext, and handed to ReadRegularFile; ReadFile goes straight to that reader with its
 * path taken as given. Nothing is stored here, so making another context current changes which
 * folder the same asset path leads to. The remaining functions probe a path, clear up a failed
 * output file, and look for an asset folder near the running program.
 */
#include "platform/core/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/engine_context.h"

namespace platform {
namespace {
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "not a regular file (a named pipe)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
  if (S_ISSOCK(mode)) return "not a regular file (a socket)";
  return "not a regular file";
}

// Picks the largest unit that divides the limit evenly, so the figure is never rounded: 67108864
// gives "64 MiB", 1572864 gives "1536 KiB" and 1500 gives "1500 bytes".
std::string SizeLimit(std::uintmax_t maxBytes) {
  if (maxBytes % (1u << 20) == 0) return std::to_string(maxBytes >> 20) + " MiB";
  if (maxBytes % (1u << 10) == 0) return std::to_string(maxBytes >> 10) + " KiB";
  return std::to_string(maxBytes) + " bytes";
}

// The whole regular file at `path`, its errors naming it `name`.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, const std::string& name, std::string* error,
                                           std::uintmax_t maxBytes) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = name + ": " + why;
    return std::nullopt;
  };
  // Not blocking: opening a named pipe would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno == ENOENT ? "cannot open file" : std::string("cannot open file (") + std::strerror(errno) + ")");
  // Closes the descriptor on each return below, early or not.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asked of the open descriptor, not the path, so the file inspected is the one read even if the
  // name is pointed elsewhere meanwhile.
  if (::fstat(fd, &info) != 0) return fail(std::string("cannot inspect the file (") + std::strerror(errno) + ")");
  if (!S_ISREG(info.st_mode)) return fail(KindOf(info.st_mode));
  const auto tooLarge = [&](std::uintmax_t bytes) {
    return fail(std::to_string(bytes) + " bytes, over the " + SizeLimit(maxBytes) + " size limit of a file");
  };
  // Refused before any buffer of that size is made.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge(static_cast<std::uintmax_t>(info.st_size));

  std::string text;
  text.resize(static_cast<std::size_t>(info.st_size));
  std::size_t used = 0;
  // Only a read of 0 bytes ends the loop; a short read just goes round again. A 10-byte file fills
  // its 10 bytes, the buffer grows to 4096, and the next read returns 0.
  while (true) {
    // Room past the size it had, up to one byte past the cap: a file that grows while it is read
    // (or says it is empty, as /proc's do) is still read whole, and still capped.
    if (used == text.size())
      text.resize(std::min<std::uintmax_t>(maxBytes + 1, std::max<std::size_t>(text.size() * 2, 4096)));
    const ssize_t got = ::read(fd, text.data() + used, text.size() - used);
    if (got < 0) {
      // A signal arrived before any data did; nothing was lost, so the read is simply repeated.
      if (errno == EINTR) continue;
      return fail(std::string("read failed (") + std::strerror(errno) + ")");
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
    // Catches a file that outgrew its reported size. The buffer stops at one byte past the cap, so
    // the message gives that count, not the file's full length.
    if (used > maxBytes) return tooLarge(used);
  }
  // Drops the spare room, which would otherwise trail the text as zero bytes.
  text.resize(used);
  return text;
}

}  // namespace

void FileSystem::SetAssetRoot(const std::filesystem::path& root) { EngineContext::Current().SetAssetRoot(root); }
const std::filesystem::path& FileSystem::AssetRoot() { return EngineContext::Current().AssetRoot(); }
// Joins without checking. An absolute argument would replace the root altogether, which is why
// ReadAsset runs CheckAssetPath first.
std::filesystem::path FileSystem::AssetPath(const std::string& relativePath) { return AssetRoot() / relativePath; }

// Judges the text of the path alone and never looks at the disk, so a path that passes may still
// name no file.
bool FileSystem::CheckAssetPath(std::string_view relativePath, std::string* error) {
  const auto refuse = [&](const std::string& why) {
    if (error) *error = std::string(relativePath) + ": " + why;
    return false;
  };
  if (relativePath.empty()) return refuse("empty asset path");
  // The system calls take a C string and would stop at the zero, opening a shorter name than the
  // one checked.
  if (relativePath.find('\0') != std::string_view::npos) return refuse("an asset path cannot hold a zero byte");
  const std::filesystem::path path(relativePath);
  if (path.is_absolute() || path.has_root_path())
    return refuse("an absolute path; asset paths are relative to the asset folder");
  // Compares whole components, so "a..b.svg" passes while "a/../b.svg" is refused.
  for (const auto& part : path) {
    if (part != "..") continue;
    const auto normal = path.lexically_normal();
    // Both cases are refused; normalising only picks the wording. "a/../b" becomes "b" and stays
    // inside, "a/../../b" becomes "../b" and leaves.
    return refuse(normal.empty() || *normal.begin() != ".." ? "\"..\" is not allowed in an asset path"
                                                            : "leaves the asset folder (\"..\" is not allowed in an asset path)");
  }
  return true;
}

std::optional<std::string> FileSystem::ReadAsset(const std::string& relativePath, std::string* error) {
  if (!CheckAssetPath(relativePath, error)) return std::nullopt;
  // Named by its asset path, as the files that refer to it name it.
  return ReadRegularFile(AssetPath(relativePath), relativePath, error, kMaxFileBytes);
}

std::optional<std::string> FileSystem::ReadFile(const std::filesystem::path& path, std::string* error,
                                                std::uintmax_t maxBytes) {
  return ReadRegularFile(path, path.string(), error, maxBytes);
}

// Follows links and opens nothing, so an empty answer does not promise that the file can be read.
std::string FileSystem::RegularFileProblem(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "no such file" : std::string(std::strerror(errno));
  return S_ISREG(info.st_mode) ? std::string() : KindOf(info.st_mode);
}

void FileSystem::RemovePartialFile(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, not its target. Errors are dropped: a missing file is
  // simply nothing to remove.
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular)
    std::filesystem::remove(path, ec);
}

std::filesystem::path FileSystem::ProgramFolder() {
#if defined(__linux__)
  std::error_code ec;
  // On Linux this link names the running executable, whatever the current folder is; if it can't
  // be read, the current folder stands in.
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
#endif
  return std::filesystem::current_path();
}

std::filesystem::path FileSystem::FindDefaultAssetRoot(const std::string& installedName) {
  const auto program = ProgramFolder();
  // Order matters, as the first match wins: a folder beside the program is preferred to one
  // further up or an installed one.
  const std::filesystem::path candidates[] = {
      program / "assets",
      program / ".." / "assets",
      program / ".." / ".." / "assets",
      program / ".." / ".." / ".." / "assets",  // build/<preset>/app/<program> in the source tree
      program / ".." / "share" / installedName / "assets",
  };
  std::error_code ec;
  for (const auto& candidate : candidates) {
    // Looking for scenes/ inside keeps an unrelated folder called assets from matching. A failed
    // lookup counts as no match.
    if (std::filesystem::is_directory(candidate / "scenes", ec)) return std::filesystem::weakly_canonical(candidate, ec);
  }
  // Nothing matched, so this folder may not exist.
  return program / "assets";
}

}  // namespace platform
