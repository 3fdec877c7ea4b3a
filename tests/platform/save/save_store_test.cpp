/*
 * Exercises a SaveStore against real files in a folder made for each test. Building a store loads
 * the file, and a file that cannot be used is moved to a numbered corrupt name while the store
 * starts empty. A successful Set has already reached the disk when it returns, so the tests read
 * values back through a second store on the same path. Reports land in `errors`, the captured log
 * lines, whose count matters as much as their text.
 */
#include "platform/save/save_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <cstdint>

#include "tests/platform/save/save_test_support.h"

namespace platform {
namespace {

using test::SaveTest;
using ::testing::HasSubstr;

using SaveStoreTest = SaveTest;

TEST_F(SaveStoreTest, ValuesSurviveANewStoreOnTheSameFileInAFolderMadeOnDemand) {
  // Neither a nor b exists yet, so the store has to create both levels before it can write.
  const auto nested = folder / "a" / "b" / "save.json";
  {
    SaveStore store(nested);
    EXPECT_FALSE(store.HasKey("AudioMute"));
    EXPECT_TRUE(store.SetBool("AudioMute", true));
    EXPECT_TRUE(store.SetBool("TutorialSeen", false));
    EXPECT_TRUE(store.SetInt("HighScoreNormal", 120));
    // Both ends of the 32-bit range must survive the trip through text; one step further out is
    // refused in the corrupt cases below.
    EXPECT_TRUE(store.SetInt("Lowest", INT32_MIN));
    EXPECT_TRUE(store.SetInt("Highest", INT32_MAX));
    EXPECT_TRUE(store.SetInt("HighScoreNormal", 135));  // the later value wins
  }
  SaveStore reloaded(nested);
  EXPECT_TRUE(reloaded.HasKey("AudioMute"));
  EXPECT_TRUE(reloaded.HasKey("TutorialSeen"));  // a stored false is still a key
  EXPECT_FALSE(reloaded.HasKey("Missing"));
  EXPECT_TRUE(reloaded.GetBool("AudioMute"));
  // The fallback is the opposite of the stored value, so a lost key would show up as true.
  EXPECT_FALSE(reloaded.GetBool("TutorialSeen", true));
  EXPECT_EQ(reloaded.GetInt("HighScoreNormal"), 135);
  EXPECT_EQ(reloaded.GetInt("Lowest"), INT32_MIN);
  EXPECT_EQ(reloaded.GetInt("Highest"), INT32_MAX);
  EXPECT_EQ(reloaded.GetInt("Missing", -4), -4);
  EXPECT_TRUE(reloaded.GetBool("Missing", true));
  EXPECT_TRUE(errors.empty());
  // No temporary file stays behind.
  for (const auto& entry : std::filesystem::directory_iterator(nested.parent_path()))
    EXPECT_EQ(entry.path(), nested);
}

TEST_F(SaveStoreTest, ReadingTheOtherTypeGivesTheFallbackAndIsReported) {
  SaveStore store(file);
  store.SetBool("AudioMute", true);
  store.SetInt("HighScoreNormal", 0);

  EXPECT_EQ(store.GetInt("AudioMute", 7), 7);  // not 1
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("AudioMute holds a bool"));
  EXPECT_TRUE(store.GetBool("HighScoreNormal", true));  // not false from the 0
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[1], HasSubstr("HighScoreNormal holds an int"));

  // A Set of the other type takes the identifier over, type and all, across a reload.
  store.SetInt("AudioMute", 3);
  SaveStore reloaded(file);
  EXPECT_EQ(reloaded.GetInt("AudioMute"), 3);
  // An int read as a bool gives the fallback, false; true would mean the old bool had survived
  // beside the new 3.
  EXPECT_FALSE(reloaded.GetBool("AudioMute", false));
}

// One unusable file and what must be said about it. The name ends up in the test's name, so it
// must be unique and made of letters, digits or underscores; text is a std::string because some
// cases are built by Values.
struct CorruptCase {
  const char* name;
  std::string text;
  const char* problem;  // part of the reported message
};

class CorruptSaveTest : public SaveTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSaveTest, IsReportedSetAsideAndPlayGoesOnEmpty) {
  WriteText(file, GetParam().text);
  SaveStore store(file);

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr(file.string()));
  EXPECT_THAT(errors[0], HasSubstr(GetParam().problem));
  EXPECT_THAT(errors[0], HasSubstr("save.json.corrupt-1"));
  EXPECT_FALSE(store.HasKey("AudioMute"));
  EXPECT_FALSE(store.HasKey("HighScore"));
  // The exact list shows that the file was renamed rather than copied, and that no new save.json
  // appears until something is set.
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"save.json.corrupt-1"}));
  EXPECT_EQ(ReadText(folder / "save.json.corrupt-1"), GetParam().text);

  EXPECT_TRUE(store.SetInt("HighScore", 5));
  SaveStore reloaded(file);
  EXPECT_EQ(reloaded.GetInt("HighScore"), 5);
  EXPECT_EQ(errors.size(), 1u);
}

// Wraps entries in a valid version 1 file, so that a case can go wrong in its entry alone. The
// text before `inner` is 26 characters long, which fixes the columns: in the 1e400 case the number
// is the 22nd character of the entry, so it starts at column 48.
std::string Values(const std::string& inner) { return R"({"version": 1, "values": {)" + inner + "}}"; }

INSTANTIATE_TEST_SUITE_P(
    Kinds, CorruptSaveTest,
    ::testing::Values(
        CorruptCase{"Empty", "", "line 1, column 1: syntax error"},
        CorruptCase{"Truncated", R"({"version": 1, "values": {"AudioMute": {"bool": fal)", "line 1, column"},
        CorruptCase{"BrokenOnLaterLine", "{\n  \"version\": 1,\n  \"values\": {,}\n}", "line 3, column 14"},
        CorruptCase{"NotJson", "AudioMute=1", "syntax error"},
        CorruptCase{"TrailingGarbage", Values("") + "x", "syntax error"},
        CorruptCase{"RootIsArray", "[1, 2]", "save.json: expected {\"version\": 1, \"values\": {...}}"},
        CorruptCase{"MissingVersion", R"({"values": {}})", "/version: missing"},
        CorruptCase{"NewerVersion", R"({"version": 2, "values": {}})",
                    "/version: version 2 was written by a newer game"},
        CorruptCase{"VersionIsText", R"({"version": "1", "values": {}})", "/version: expected 1"},
        CorruptCase{"MissingValues", R"({"version": 1})", "/values: missing"},
        CorruptCase{"ValuesIsArray", R"({"version": 1, "values": []})", "/values: expected an object"},
        CorruptCase{"UnknownMember", R"({"version": 1, "values": {}, "extra": 0})", "/extra: unknown field \"extra\""},
        CorruptCase{"UntaggedValue", Values(R"("AudioMute": true)"), "/values/AudioMute: expected {"},
        CorruptCase{"TwoTags", Values(R"("AudioMute": {"bool": true, "int": 1})"), "exactly one"},
        CorruptCase{"UnknownTag", Values(R"("AudioMute": {"string": "yes"})"), "unknown value type \"string\""},
        CorruptCase{"BoolIsNumber", Values(R"("AudioMute": {"bool": 1})"),
                    "/values/AudioMute/bool: expected true or false"},
        CorruptCase{"IntIsText", Values(R"("HighScore": {"int": "12"})"),
                    "/values/HighScore/int: expected an integer"},
        CorruptCase{"IntFractional", Values(R"("HighScore": {"int": 1.5})"),
                    "/values/HighScore/int: expected an integer, found 1.5"},
        CorruptCase{"IntAboveRange", Values(R"("HighScore": {"int": 2147483648})"), "2147483648 is out of range (-2147483648 to 2147483647)"},
        CorruptCase{"IntBelowRange", Values(R"("HighScore": {"int": -2147483649})"),
                    "-2147483649 is out of range"},
        CorruptCase{"IntFarAboveRange", Values(R"("HighScore": {"int": 18446744073709551616})"),
                    "is out of range"},
        CorruptCase{"NumberOverflow", Values(R"("HighScore": {"int": 1e400})"), "line 1, column 48: /values/HighScore/int: number too large: 1e400"},
        CorruptCase{"EmptyIdentifier", Values(R"("": {"int": 1})"), "/values/: empty name"},
        CorruptCase{"SlashInIdentifierIsEscaped", Values(R"("a/b": {"int": 1.5})"), "/values/a~1b/int: "},
        CorruptCase{"InvalidUtf8", Values("\"Audio\xff\": {\"int\": 1}"), "ill-formed UTF-8"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SaveStoreTest, SettingAsideNeverOverwritesAnEarlierCopy) {
  WriteText(folder / "save.json.corrupt-1", "first");
  // corrupt-1 is taken, so this file must go to corrupt-2. That also frees the path for the folder
  // made below, which then becomes corrupt-3.
  WriteText(file, "second");
  { SaveStore store(file); }
  std::filesystem::create_directory(file);  // unreadable: a folder where the file should be
  { SaveStore store(file); }

  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("corrupt-2"));
  EXPECT_THAT(errors[1], HasSubstr("not a regular file"));
  EXPECT_THAT(errors[1], HasSubstr("corrupt-3"));
  EXPECT_EQ(ReadText(folder / "save.json.corrupt-1"), "first");
  EXPECT_EQ(ReadText(folder / "save.json.corrupt-2"), "second");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "save.json.corrupt-3"));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SaveStoreTest, UnreachableFolderIsReportedAndTheValueStillHoldsInMemory) {
  // Root ignores permission bits, so the folder is made unreachable by a file in its place.
  WriteText(folder / "blocker", "");
  SaveStore store(folder / "blocker" / "save.json");

  EXPECT_FALSE(store.SetInt("HighScore", 9));
  EXPECT_EQ(store.GetInt("HighScore"), 9);
  // One message in all for building the store, the failed Set and the read from memory.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr((folder / "blocker" / "save.json").string()));
  EXPECT_THAT(errors[0], HasSubstr("cannot create folder"));
}

// Lowers the largest file this process may write, the way a full disk would stop a write midway.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
  // the soft one back without special rights.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    // Otherwise the kernel ends the process instead of failing the write.
    savedHandler = signal(SIGXFSZ, SIG_IGN);
  }
  // The limit and the handler belong to the whole process, so they must be put back before other
  // code writes files.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved{};
  void (*savedHandler)(int) = SIG_DFL;
};

TEST_F(SaveStoreTest, FailedWriteLeavesThePreviousFileIntact) {
  SaveStore store(file);
  ASSERT_TRUE(store.SetInt("HighScore", 100));
  ASSERT_TRUE(store.SetBool("AudioMute", false));
  const std::string before = ReadText(file);

  {
    // Sixteen bytes cannot hold even the two names in the file, which have 18 letters together, so
    // the write has to fail. The limit must be gone again before the later Set that is expected to
    // succeed.
    FileSizeLimit full(16);
    EXPECT_FALSE(store.SetInt("HighScore", 250));
  }
  EXPECT_EQ(ReadText(file), before);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"save.json"}));  // no stray temporary
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr(": cannot write"));
  // The data goes to a temporary file named after this process first, which is why a failed write
  // leaves the old save.json untouched.
  EXPECT_THAT(errors[0], HasSubstr("save.json.tmp-" + std::to_string(::getpid()) + "-"));
  EXPECT_EQ(store.GetInt("HighScore"), 250);

  // The change that failed to save goes out with the next one.
  EXPECT_TRUE(store.SetBool("AudioMute", true));
  // Only AudioMute was set since the failure, so finding 250 here shows that a save writes the
  // other values held in memory too.
  SaveStore reloaded(file);
  EXPECT_EQ(reloaded.GetInt("HighScore"), 250);
  EXPECT_TRUE(reloaded.GetBool("AudioMute"));
}

}  // namespace
}  // namespace platform
