#include "platform/save/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/save/durable_storage.h"

namespace platform {
namespace {

bool Fail(std::string* error, const std::filesystem::path& file, const std::string& step, int code) {
  if (error) *error = file.string() + ": " + step + ": " + std::strerror(code);
  return false;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool IsTemporaryFileName(std::string_view fileName) {
  const auto mark = fileName.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view numbers = fileName.substr(mark + kTemporaryMark.size());
  const auto dash = numbers.find('-');
  return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) && AllDigits(numbers.substr(dash + 1));
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string* error, ::mode_t mode) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (error) *error = file.string() + ": cannot create folder " + folder.string() + ": " + ec.message();
    return false;
  }

  // A name of this process's own: two copies of the game on one data folder must never write
  // into each other's temporary file (one would publish the other's half-written text). A
  // name left by a dead process with a recycled id is stepped over.
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = file;
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail(error, temporary, "cannot create", errno);

  const auto abandon = [&](const std::string& step) {
    const int code = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return Fail(error, temporary, step, code);
  };
  if (!WriteAll(fd, text)) return abandon("cannot write");
  // Without this the rename can reach the disk before the data, leaving an empty file after a
  // power loss.
  if (::fsync(fd) != 0) return abandon("cannot flush to disk");
  if (::close(fd) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return Fail(error, temporary, "cannot close", code);
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return Fail(error, file, "cannot replace with " + temporary.filename().string(), code);
  }
  PersistReplacedFile(file);

  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return Fail(error, folder, "cannot open folder to flush the rename", errno);
  // Some file systems cannot flush a folder at all (EINVAL); there the rename is as safe as it gets.
  const bool flushed = ::fsync(folderFd) == 0 || errno == EINVAL;
  const int code = errno;
  ::close(folderFd);
  if (!flushed) return Fail(error, folder, "cannot flush the rename to disk", code);
  return true;
}

}  // namespace platform
