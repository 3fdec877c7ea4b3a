// A writer killed at random moments must leave a file that reads back as the old or the new
// value, never a torn or empty one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/save/save_file.h"
#include "platform/save/save_store.h"
#include "tests/platform/save/save_test_support.h"

namespace platform {
namespace {

using SaveStoreCrashTest = test::SaveTest;

constexpr int kFillers = 60;  // enough to make the file a few kilobytes

std::string FillerId(int i) { return "Filler" + std::to_string(i); }

// The child: each byte on `go` asks for one more SetInt of the counter; each finished write is
// answered with a byte on `done`. It never returns.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int go, int done) {
  SaveStore store(file);
  std::int32_t counter = store.GetInt("Counter", -1);
  char byte = 0;
  while (::read(go, &byte, 1) == 1) {
    store.SetInt("Counter", ++counter);
    if (::write(done, &byte, 1) != 1) break;
  }
  ::_exit(0);
}

void Spin(std::uint32_t turns) {
  volatile std::uint32_t sink = 0;
  for (std::uint32_t i = 0; i < turns; ++i) sink = i;
  (void)sink;
}

TEST_F(SaveStoreCrashTest, KilledWriterLeavesTheOldOrTheNewValue) {
  {
    SaveStore store(file);
    for (int i = 0; i < kFillers; ++i) ASSERT_TRUE(store.SetInt(FillerId(i), i * 1000 + 7));
    ASSERT_TRUE(store.SetInt("Counter", 0));
  }
  std::mt19937 rng(1234);
  std::int32_t expected = 0;
  int keptOld = 0;
  int tookNew = 0;
  for (int round = 0; round < 50; ++round) {
    int go[2];
    int done[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(go[1]);
      ::close(done[0]);
      RunWriter(file, go[0], done[1]);
    }
    ::close(go[0]);
    ::close(done[1]);

    // A few whole writes first, then kill during (or just before or after) one more. The spin
    // length is drawn on a log scale so the kill lands anywhere from before the write starts to
    // after it ends, whatever the disk's speed.
    const int whole = static_cast<int>(rng() % 4);
    char byte = 'w';
    for (int i = 0; i < whole; ++i) {
      ASSERT_EQ(::write(go[1], &byte, 1), 1);
      ASSERT_EQ(::read(done[0], &byte, 1), 1);
    }
    expected += whole;
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    Spin(rng() % (1u << (8 + rng() % 16)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(go[1]);
    ::close(done[0]);

    std::string error;
    const auto values = ParseSaveFile(ReadText(file), &error);
    ASSERT_TRUE(values) << "round " << round << ": " << error;
    ASSERT_EQ(values->size(), static_cast<std::size_t>(kFillers + 1)) << "round " << round;
    for (int i = 0; i < kFillers; ++i) ASSERT_EQ(values->at(FillerId(i)), SaveValue(i * 1000 + 7));
    const std::int32_t counter = std::get<std::int32_t>(values->at("Counter"));
    ASSERT_TRUE(counter == expected || counter == expected + 1)
        << "round " << round << ": expected " << expected << " or " << expected + 1 << ", found " << counter;
    (counter == expected ? keptOld : tookNew) += 1;
    expected = counter;
  }
  EXPECT_TRUE(errors.empty());
  // A stray temporary may survive a kill; set-aside copies must not appear.
  for (const auto& name : FolderNames()) EXPECT_TRUE(name == "save.json" || name == "save.json.tmp") << name;
  RecordProperty("KeptOld", keptOld);
  RecordProperty("TookNew", tookNew);
}

}  // namespace
}  // namespace platform
