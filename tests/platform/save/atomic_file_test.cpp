/*
 * Checks the permission bits of files written by WriteFileAtomically, both new ones and ones that
 * replace a more widely readable file.
 */
#include "platform/save/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>


namespace platform {
namespace {

namespace fs = std::filesystem;

::mode_t ModeOf(const fs::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
  // st_mode also holds the file type; the mask leaves only the nine permission bits.
  return info.st_mode & 0777;
}

TEST(AtomicFileTest, TheNewFileHasTheModeAskedForWhateverTheOldOneHad) {
  const fs::path folder = fs::path(::testing::TempDir()) / "atomic-file-mode";
  fs::remove_all(folder);
  const fs::path secret = folder / "secret.json";
  // The folder was just removed, so this write has to create it too.
  ASSERT_TRUE(WriteFileAtomically(secret, "{}", nullptr, 0600));
  EXPECT_EQ(ModeOf(secret), 0600u);
  // Replacing a file readable by others: the replacement never is.
  std::ofstream(folder / "shared.json") << "old";
  fs::permissions(folder / "shared.json", fs::perms(0644));
  ASSERT_TRUE(WriteFileAtomically(folder / "shared.json", "new", nullptr, 0600));
  EXPECT_EQ(ModeOf(folder / "shared.json"), 0600u);
  // The default stays what every saved file had.
  ASSERT_TRUE(WriteFileAtomically(folder / "save.json", "{}"));
  // Masked with 0600, this asks only that the owner can read and write.
  EXPECT_EQ(ModeOf(folder / "save.json") & 0600u, 0600u);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
