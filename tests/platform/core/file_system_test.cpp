/*
 * Checks two gates on the way to a file's bytes: the rule on the text of an asset path, and the
 * checks on what kind of file is opened and how large it is. A refusal comes back as a false or
 * empty result with a message, so the tests compare the wording as well as the outcome.
 */
#include "platform/core/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/test_folder.h"

namespace platform {
namespace {

TEST(FileSystemTest, AnAssetPathMustStayInsideTheAssetFolder) {
  struct Case {
    const char* path;
    const char* refusal;  // empty: inside
  };
  const Case cases[] = {
      {"scenes/home.json", ""},
      {"./art/a.svg", ""},
      {"art/..x/a..svg", ""},
      {"", ": empty asset path"},
      {"/etc/passwd", "/etc/passwd: an absolute path; asset paths are relative to the asset folder"},
      {"//server/share", "//server/share: an absolute path"},
      {"../outside.json", "../outside.json: leaves the asset folder (\"..\" is not allowed in an asset path)"},
      {"art/../../x.svg", "art/../../x.svg: leaves the asset folder"},
      // Inside, but never needed: one plain rule.
      {"art/../a.svg", "art/../a.svg: \"..\" is not allowed in an asset path"},
      {"art/..", "art/..: \"..\" is not allowed in an asset path"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(FileSystem::CheckAssetPath(c.path, &error), std::string(c.refusal).empty()) << c.path;
    // rfind with start 0 can match at the very beginning alone, so a refusal is a required prefix:
    // "//server/share: an absolute path" accepts a longer message. An empty refusal matches
    // whatever error holds, so for inside paths the return value is the real check.
    EXPECT_EQ(error.rfind(c.refusal, 0), 0u) << c.path << " gave: " << error;
  }
}

TEST(FileSystemTest, OnlyARegularFileWithinTheCapIsRead) {
  test::TestFolder folder("file-system");
  const auto dir = folder.Path();
  test::WriteText(dir / "small.txt", "twelve bytes");
  ::mkfifo((dir / "pipe").c_str(), 0644);
  std::string error;
  // The cap is inclusive: the 12 bytes pass with a cap of 12 and are refused with 11.
  EXPECT_EQ(FileSystem::ReadFile(dir / "small.txt", &error, 12), "twelve bytes");
  EXPECT_FALSE(FileSystem::ReadFile(dir / "small.txt", &error, 11));
  EXPECT_EQ(error, (dir / "small.txt").string() + ": 12 bytes, over the 11 bytes size limit of a file");
  EXPECT_FALSE(FileSystem::ReadFile(dir / "pipe", &error));  // returns at once: no writer is waited for
  EXPECT_EQ(error, (dir / "pipe").string() + ": not a regular file (a named pipe)");
  EXPECT_FALSE(FileSystem::ReadFile(dir, &error));
  EXPECT_EQ(error, dir.string() + ": is a folder, not a file");
  // This device has no end, so it must be refused by its type; reading until end of file would
  // never finish.
  EXPECT_FALSE(FileSystem::ReadFile("/dev/zero", &error));
  EXPECT_EQ(error, "/dev/zero: not a regular file (a device)");
  EXPECT_FALSE(FileSystem::ReadFile(dir / "missing.txt", &error));
  EXPECT_EQ(error, (dir / "missing.txt").string() + ": cannot open file");

  // A file the kernel says is empty is still read whole.
  const auto status = FileSystem::ReadFile("/proc/self/status", &error);
  // Stops the test on failure, because the next line dereferences the result.
  ASSERT_TRUE(status) << error;
  EXPECT_NE(status->find("Name:"), std::string::npos);
}

}  // namespace
}  // namespace platform
