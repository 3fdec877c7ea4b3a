/*
 * Checks that DataFolderLock clears out temporary files left by interrupted saves when it is
 * constructed, and that it knows whether another lock already holds the folder. That answer
 * decides how much is removed: everything temporary when alone, only old files otherwise. Locks
 * must therefore stay alive while a later one is tested.
 */
#include "platform/save/data_folder_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/save/atomic_file.h"
#include "tests/platform/save/save_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public test::SaveTest {
 protected:
  // A temporary file as a killed write leaves it, last written `age` ago.
  void Leave(const std::string& name, std::chrono::minutes age) {
    WriteText(folder / name, "{\"version\": 1, \"val");
    // Set after the write, which would otherwise reset the time to now.
    fs::last_write_time(folder / name, fs::file_time_type::clock::now() - age);
  }
};

// A name needs something before .tmp-, then two numbers joined by a dash, and nothing after them.
TEST_F(DataFolderLockTest, OurTemporaryFileNamesAndNoOthers) {
  for (const char* name : {"save.json.tmp-4242-0", "leaderboards.json.tmp-1-17", "window.json.tmp-99999-123456"})
    EXPECT_TRUE(IsTemporaryFileName(name)) << name;
  for (const char* name : {"save.json", ".tmp-1-2", "save.json.tmp-", "save.json.tmp-12", "save.json.tmp-12-",
                           "save.json.tmp-x-1", "save.json.tmp-1-2.bak", "save.json.tmp-1-2-3", "save.json.corrupt-1"})
    EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

TEST_F(DataFolderLockTest, AloneItRemovesEveryTemporaryFileOfAKilledSave) {
  WriteText(file, "{\"version\": 1, \"values\": {}}\n");
  Leave("save.json.tmp-4242-0", std::chrono::minutes(0));
  Leave("save.json.tmp-4242-1", std::chrono::minutes(600));
  WriteText(folder / "save.json.tmp-1-2.bak", "mine");
  fs::create_directory(folder / "save.json.tmp-5-5");  // not a file: not ours to remove

  const DataFolderLock lock(folder);
  EXPECT_TRUE(lock.WasAlone());
  // Age doesn't matter when alone: the new file goes as well as the one 600 minutes old.
  EXPECT_EQ(lock.RemovedFiles(), 2);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"save.json", "save.json.tmp-1-2.bak", "save.json.tmp-5-5"}));
  EXPECT_EQ(errors, std::vector<std::string>{"removed 2 temporary files of saves cut short in " + folder.string()});
}

// Another copy running on the folder may be in the middle of a write: only files far older than
// any write are its leftovers.
TEST_F(DataFolderLockTest, BesideARunningCopyOnlyOldTemporaryFilesAreRemoved) {
  const DataFolderLock running(folder);
  Leave("save.json.tmp-7-0", std::chrono::minutes(0));
  // One minute past the limit, so it is removed, while the file of age zero may still be in use
  // and stays.
  Leave("save.json.tmp-7-1", DataFolderLock::kStaleTemporaryAge + std::chrono::minutes(1));

  const DataFolderLock second(folder);
  EXPECT_FALSE(second.WasAlone());
  EXPECT_EQ(second.RemovedFiles(), 1);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"save.json.tmp-7-0"});
}

TEST_F(DataFolderLockTest, AMissingFolderIsMadeAndHeld) {
  const fs::path data = folder / "new" / "data";
  const DataFolderLock first(data);
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_TRUE(first.WasAlone());
  // The temporary lock is made while first still holds the folder, so it isn't alone.
  EXPECT_FALSE(DataFolderLock(data).WasAlone());
}

}  // namespace
}  // namespace platform
