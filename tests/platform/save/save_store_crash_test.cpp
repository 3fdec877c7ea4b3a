// A writer killed at random moments must leave a file that reads back as the old or the new
// value, never a torn or empty one; so must two copies of the game writing the same file.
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

// The child: one more copy of the game on the same file, saving base + 1, base + 2, ... as fast as
// it can until it is killed. A byte on `ready` says it has read the file.
[[noreturn]] void RunRacingWriter(const std::filesystem::path& file, std::int32_t base, int ready) {
  SaveStore store(file);
  const char byte = 'r';
  if (::write(ready, &byte, 1) != 1) ::_exit(1);
  for (std::int32_t i = 1;; ++i) store.SetInt("Counter", base + i);
}

// Kills and reaps the writers it holds when it goes, so a failed assertion leaves none running.
class Writers {
 public:
  ~Writers() {
    for (std::size_t i = 0; i < count; ++i) Kill(i);
  }
  void Add(pid_t child) { children[count++] = child; }
  void Kill(std::size_t i) {
    if (children[i] <= 0) return;
    ::kill(children[i], SIGKILL);
    int status = 0;
    ::waitpid(children[i], &status, 0);
    children[i] = 0;
  }

 private:
  pid_t children[2] = {0, 0};
  std::size_t count = 0;
};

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
    const auto values = ParseSaveFile(ReadText(file), "save.json", &error);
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
  for (const auto& name : FolderNames()) EXPECT_TRUE(name == "save.json" || name.rfind("save.json.tmp", 0) == 0) << name;
  RecordProperty("KeptOld", keptOld);
  RecordProperty("TookNew", tookNew);
}

TEST_F(SaveStoreCrashTest, TwoWritersOnOneFileKilledAtRandomLeaveOneOfTheirValues) {
  {
    SaveStore store(file);
    for (int i = 0; i < kFillers; ++i) ASSERT_TRUE(store.SetInt(FillerId(i), i * 1000 + 7));
    ASSERT_TRUE(store.SetInt("Counter", 0));
  }
  // Each writer saves values of its own: 1'000'000 + n, 2'000'000 + n.
  const auto writtenBy = [](std::int32_t value) { return value / 1'000'000; };
  std::mt19937 rng(4321);
  std::int32_t previous = 0;
  for (int round = 0; round < 60; ++round) {
    Writers writers;
    for (int w = 0; w < 2; ++w) {
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(ready[0]);
        RunRacingWriter(file, (w + 1) * 1'000'000, ready[1]);
      }
      writers.Add(child);
      ::close(ready[1]);
      char byte = 0;
      ASSERT_EQ(::read(ready[0], &byte, 1), 1);
      ::close(ready[0]);
    }
    // Both race while the file is read as another copy starting up would read it; then one is
    // killed, and the other a moment later.
    const auto check = [&](const char* when) {
      std::string error;
      const auto values = ParseSaveFile(ReadText(file), "save.json", &error);
      if (!values) return ::testing::AssertionFailure() << when << ", round " << round << ": " << error;
      if (values->size() != static_cast<std::size_t>(kFillers + 1))
        return ::testing::AssertionFailure() << when << ", round " << round << ": " << values->size() << " values";
      for (int i = 0; i < kFillers; ++i)
        if (values->at(FillerId(i)) != SaveValue(i * 1000 + 7))
          return ::testing::AssertionFailure() << when << ", round " << round << ": " << FillerId(i) << " changed";
      const std::int32_t counter = std::get<std::int32_t>(values->at("Counter"));
      if (counter != previous && !((writtenBy(counter) == 1 || writtenBy(counter) == 2) && counter % 1'000'000 > 0))
        return ::testing::AssertionFailure() << when << ", round " << round << ": " << counter << " was never written";
      return ::testing::AssertionSuccess();
    };
    const int reads = 1 + static_cast<int>(rng() % 100);
    for (int i = 0; i < reads; ++i) ASSERT_TRUE(check("while racing"));
    const std::size_t first = rng() % 2;
    writers.Kill(first);
    Spin(rng() % (1u << (8 + rng() % 14)));
    writers.Kill(1 - first);

    ASSERT_TRUE(check("after the kills"));
    previous = std::get<std::int32_t>(ParseSaveFile(ReadText(file), "save.json")->at("Counter"));
  }
  for (const auto& name : FolderNames()) EXPECT_TRUE(name == "save.json" || name.rfind("save.json.tmp", 0) == 0) << name;
}

}  // namespace
}  // namespace platform
