/*
 * Checks how a helper program is looked up on a colon-separated path, and what happens when an
 * address has no program to open it. The lookup tests build real folders and files, then pass the
 * path as an argument. The opening test changes the process's own PATH instead, so it must put it
 * back.
 */
#include "platform/services/sdl_device_shell.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void WriteProgram(const fs::path& file, bool executable) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "#!/bin/sh\n";
  fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SdlDeviceShellTest, AProgramIsFoundOnlyAsAnExecutableFileInAFolderOfThePath) {
  test::TestFolder folder("shell");
  const fs::path a = folder.Path() / "a";
  const fs::path b = folder.Path() / "b";
  WriteProgram(a / "opener", false);  // there but not runnable
  WriteProgram(b / "opener", true);
  fs::create_directories(folder.Path() / "c" / "opener");  // a folder of that name
  const std::string c = (folder.Path() / "c").string();

  // The file in a is skipped for lacking the execute bit, and the empty entry between the two
  // colons does not end the search.
  EXPECT_EQ(FindProgramOnPath("opener", a.string() + "::" + b.string()), b / "opener");
  EXPECT_EQ(FindProgramOnPath("opener", c + ":" + b.string() + ":"), b / "opener");
  EXPECT_EQ(FindProgramOnPath("opener", a.string() + ":" + c), std::nullopt);
  EXPECT_EQ(FindProgramOnPath("opener", ""), std::nullopt);
}

TEST(SdlDeviceShellTest, AnAddressWithNothingToOpenItIsRefusedAndLogged) {
  test::TestFolder folder("shell");
  test::LogCapture log;
  const char* saved = std::getenv("PATH");
  // Copied because setenv may invalidate the string getenv returned.
  const std::string previous = saved ? saved : "";
  ::setenv("PATH", folder.Path().c_str(), 1);  // an empty folder: no xdg-open
  SdlDeviceShell shell;
  const bool opened = shell.OpenUrl("https://example.com/store");
  ::setenv("PATH", previous.c_str(), 1);
  // Checked after PATH is restored, so a failure here cannot affect later tests.
  EXPECT_FALSE(opened);
  ASSERT_FALSE(log.Lines.empty());
  EXPECT_NE(log.Lines.back().find("could not open https://example.com/store"), std::string::npos) << log.Lines.back();
  EXPECT_NE(log.Lines.back().find("xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace platform
