/*
 * Feeds made-up command lines to ParseProgramOptions and ParseScreenshotRequest and checks the
 * options that come out, or the exit code and message when none do. Program() supplies the fixed
 * description whose name, summary and version appear in the messages, and Parse() puts the name in
 * front so that a test lists only the arguments after it. A result without options ends the run,
 * with exit code 0 for help and 2 for a refusal. Tests about asset folders and clashing paths
 * first build real files in a TestFolder, because the parser consults the file system.
 */
#include "platform/app/program_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"

namespace platform {
namespace {

// The literal messages below depend on CommandName, Summary and Version: "toy: stack blocks" opens
// with the first two and "toy 3.1.4" joins the first and the last. Changing one here means
// changing those texts too.
ProgramDescription Program() {
  ProgramDescription d;
  d.CommandName = "toy";
  d.Summary = "stack blocks";
  d.WindowTitle = "Toy";
  d.DataFolderOrganisation = "Toys";
  d.DataFolderName = "toy";
  d.Version = "3.1.4";
  return d;
}

// What follows the @ picks the moment: a whole number is a frame, a number ending in s is game
// time, and no @ at all leaves both unset.
TEST(ProgramOptionsTest, ScreenshotRequestsNameAFrameOrAGameTime) {
  std::string error;
  const auto atEnd = ParseScreenshotRequest("out.png", &error);
  ASSERT_TRUE(atEnd);
  // This tests whether the fields are set, not their values, so a request for frame 0 would still
  // count as naming a frame.
  EXPECT_FALSE(atEnd->Frame || atEnd->GameSeconds);
  const auto frame = ParseScreenshotRequest("shots/a.png@120", &error);
  ASSERT_TRUE(frame && frame->Frame);
  EXPECT_EQ(*frame->Frame, 120);
  const auto seconds = ParseScreenshotRequest("b.png@2.5s", &error);
  ASSERT_TRUE(seconds && seconds->GameSeconds);
  EXPECT_DOUBLE_EQ(*seconds->GameSeconds, 2.5);
  // In order: no file name, nothing after the @, a negative frame, no number, and a fraction
  // without the s that would make it seconds.
  for (const char* bad : {"@5", "c.png@", "c.png@-1", "c.png@soon", "c.png@1.5"})
    EXPECT_FALSE(ParseScreenshotRequest(bad, &error)) << bad;
}

TEST(ProgramOptionsTest, ParsesTheTestingOptions) {
  // The first entry is the program's own name and is skipped, so "eatery" is accepted although the
  // description says "toy".
  const char* argv[] = {"eatery", "--headless", "--scene", "1", "--frames", "30", "--seed", "9",
                        "--size", "2560x1080", "--sign-in", "slow", "--screenshot", "x.png@3",
                        "--state-hash", "h.txt", "--state-hash-every", "5"};
  const auto parsed = ParseProgramOptions(Program(), static_cast<int>(std::size(argv)), argv);
  ASSERT_TRUE(parsed.Options) << parsed.Message;
  const ProgramOptions& o = *parsed.Options;
  EXPECT_TRUE(o.Headless);
  EXPECT_EQ(o.Scene, 1);
  EXPECT_EQ(*o.Frames, 30);
  EXPECT_EQ(o.Seed, 9u);
  // One --size fills two fields: 2560x1080 is split at the x into Width 2560 and Height 1080.
  EXPECT_EQ(*o.Width, 2560);
  EXPECT_EQ(*o.Height, 1080);
  EXPECT_EQ(o.SignIn, SignInMode::Slow);
  ASSERT_EQ(o.Screenshots.size(), 1u);
  EXPECT_EQ(o.StateHashFile, "h.txt");
  EXPECT_EQ(o.StateHashEvery, 5);
}

TEST(ProgramOptionsTest, HelpVersionAndErrorsSpeakWithTheProgramsOwnName) {
  const char* help[] = {"toy", "--help"};
  const auto helped = ParseProgramOptions(Program(), 2, help);
  EXPECT_FALSE(helped.Options);
  EXPECT_EQ(helped.ExitCode, 0);
  EXPECT_NE(helped.Message.find("toy: stack blocks"), std::string::npos) << helped.Message;
  EXPECT_NE(helped.Message.find("--screenshot"), std::string::npos);

  const char* version[] = {"toy", "--version"};
  // The whole message is compared, so the version output is this one line with its line break and
  // nothing around it.
  EXPECT_EQ(ParseProgramOptions(Program(), 2, version).Message, "toy 3.1.4\n");

  const char* bad[] = {"toy", "--size", "big"};
  const auto refused = ParseProgramOptions(Program(), 3, bad);
  EXPECT_EQ(refused.ExitCode, 2);
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" check and leaves the rest of the wording free.
  EXPECT_EQ(refused.Message.rfind("toy: --size big", 0), 0u) << refused.Message;
}

// The parse of `args` (after the program's name).
ParsedOptions Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "toy");
  std::vector<const char*> argv;
  // The pointers lead into the strings of args, so they are collected only after the name has been
  // inserted; an insertion afterwards could move the strings and leave the pointers dangling.
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseProgramOptions(Program(), static_cast<int>(argv.size()), argv.data());
}

TEST(ProgramOptionsTest, ABadValueIsRefusedInPlainWordsNamingTheOptionAndTheValue) {
  struct Case {
    std::vector<std::string> args;
    // Only the start of the expected message; a case may stop before the closing words.
    const char* message;
  };
  // The cases cover values out of range, malformed values, paths of the wrong kind and pairs of
  // options that exclude each other. The twenty-digit seed is larger than 64 bits can hold and
  // must be refused, not wrapped round to some other seed. In "12,,13" the empty middle entry is
  // refused and quoted as "", so a missing seed is not silently dropped.
  const Case cases[] = {
      {{"--frames", "0"}, "toy: --frames 0: must be 1 or more"},
      {{"--frames", "-3"}, "toy: --frames -3: must be 1 or more"},
      {{"--frames", "ten"}, "toy: --frames ten: must be 1 or more"},
      {{"--frames", "2.5"}, "toy: --frames 2.5: must be 1 or more"},
      {{"--state-hash-every", "0"}, "toy: --state-hash-every 0: must be 1 or more"},
      {{"--seed", "-1"}, "toy: --seed -1: must be a whole number, 0 or more"},
      {{"--seed", "99999999999999999999"}, "toy: --seed 99999999999999999999: must be a whole number"},
      {{"--sign-in", "maybe"}, "toy: --sign-in maybe: must be ok, fail or slow"},
      {{"--scores", "http://127.0.0.1:8080", "--sign-in", "fail"},
       "toy: --sign-in fail with --scores: the online sign-in always succeeds"},
      {{"--input", "/no/such/script.txt"}, "toy: --input /no/such/script.txt: no such file"},
      {{"--input", "/"}, "toy: --input /: is a folder, not a file"},
      {{"--input", "/dev/null"}, "toy: --input /dev/null: not a regular file (a device)"},
      {{"--assets", "/no/such/folder"}, "toy: --assets /no/such/folder: no such folder"},
      {{"--game-seeds", "12,x"}, "toy: --game-seeds 12,x: \"x\" must be a whole number, 0 or more, or -"},
      {{"--game-seeds", "12,,13"}, "toy: --game-seeds 12,,13: \"\" must be a whole number"},
      {{"--game-seeds", "12", "--scores", "http://127.0.0.1:8080"}, "toy: --game-seeds with --scores"},
      {{"--game-seeds", "12", "--sign-in", "slow"}, "toy: --sign-in slow with --game-seeds"},
  };
  for (const Case& c : cases) {
    const auto parsed = Parse(c.args);
    EXPECT_FALSE(parsed.Options) << c.message;
    EXPECT_EQ(parsed.ExitCode, 2) << c.message;
    EXPECT_EQ(parsed.Message.rfind(c.message, 0), 0u) << parsed.Message;
  }
  // The accepted side of the limits: 1 is the smallest frame count, and the seed is the largest
  // unsigned 64-bit number, which must arrive without passing through a narrower or signed type.
  const auto largest = Parse({"--frames", "1", "--seed", "18446744073709551615"});
  ASSERT_TRUE(largest.Options) << largest.Message;
  EXPECT_EQ(*largest.Options->Frames, 1);
  EXPECT_EQ(largest.Options->Seed, 18446744073709551615u);
}

TEST(ProgramOptionsTest, AnOnlineRunsGameSeedsAreGivenInOrderWithOfflineGamesAsDashes) {
  const auto parsed = Parse({"--game-seeds", "88,-,9007199254740991"});
  ASSERT_TRUE(parsed.Options) << parsed.Message;
  // A dash keeps its place as an empty entry, so the third game still gets the third seed.
  const std::vector<std::optional<std::uint64_t>> expected{88, std::nullopt, 9007199254740991u};
  EXPECT_EQ(parsed.Options->OnlineGameSeeds, expected);
  // Without the option the list itself is unset, which is different from a list with no entries.
  EXPECT_FALSE(Parse({}).Options->OnlineGameSeeds) << "a run of its own is not an online one";
}

TEST(ProgramOptionsTest, TheScenesOnOfferAreTheOnesTheAssetFolderLists) {
  test::TestFolder folder("scene-list");
  // Writes only the list, not the scene files it names, so the parser has to take the names on
  // offer from scenes.json alone: "scenes/game.json" in second place is offered as "1 game".
  auto assets = [&](const std::string& name, const std::string& list) {
    const auto root = folder.Path() / name;
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of this statement, so the list is complete on disk
    // before a parse reads it.
    std::ofstream(root / "scenes/scenes.json") << list;
    return root.string();
  };
  const std::string two = assets("two", R"(["scenes/home.json", "scenes/game.json"])");
  const std::string three = assets("three", R"(["scenes/home.json", "scenes/game.json", "scenes/adventure.json"])");

  // With two scenes listed the valid numbers are 0 and 1, so 2 is the first one past the end.
  const auto refused = Parse({"--assets", two, "--scene", "2"});
  EXPECT_EQ(refused.ExitCode, 2);
  EXPECT_EQ(refused.Message, "toy: --scene 2: must be one of 0 home, 1 game\n");
  EXPECT_EQ(Parse({"--scene", "-1", "--assets", two}).Message, "toy: --scene -1: must be one of 0 home, 1 game\n");
  const auto taken = Parse({"--scene", "2", "--assets", three});  // --assets read first, wherever it stands
  ASSERT_TRUE(taken.Options) << taken.Message;
  EXPECT_EQ(taken.Options->Scene, 2);

  EXPECT_NE(Parse({"--assets", three, "--help"}).Message.find("0 home, 1 game, 2 adventure"), std::string::npos);
  EXPECT_EQ(Parse({"--assets", two, "--help"}).Message.find("adventure"), std::string::npos);

  // An unreadable list leaves the check to the loader, which names the file.
  const std::string broken = assets("broken", "[\"scenes/home.json\",");
  // With no list to compare against, any whole number from 0 up passes; the "x" below is still
  // refused, because its form can be judged without the list.
  const auto unchecked = Parse({"--assets", broken, "--scene", "7"});
  ASSERT_TRUE(unchecked.Options) << unchecked.Message;
  EXPECT_EQ(unchecked.Options->Scene, 7);
  EXPECT_EQ(Parse({"--assets", broken, "--scene", "x"}).Message, "toy: --scene x: must be a scene number, 0 or more\n");
}

// Writing an output would empty the --input file, or two outputs would overwrite each other,
// however the paths are spelt; a device takes any number of writers.
TEST(ProgramOptionsTest, AnOutputThatIsTheInputOrAnotherOutputIsRefused) {
  test::TestFolder folder("same-file");
  const std::filesystem::path dir = folder.Path();
  test::WriteText(dir / "in.txt", "0.1 press 1 2\n");
  std::filesystem::create_directories(dir / "sub");
  // A hard link is a second name for the same file, and neither path text nor path clean-up
  // reveals it; the parser has to ask the file system whether the two are one.
  std::filesystem::create_hard_link(dir / "in.txt", dir / "hard.txt");
  std::filesystem::create_symlink(dir / "later.txt", dir / "to-later.txt");  // not written yet
  const std::string in = (dir / "in.txt").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;  // empty: taken
  };
  // The "@3" has to come off before the paths are compared, otherwise hard.txt@3 would look like a
  // different file. Two screenshots of a.png at frames 5 and 9 are accepted, unlike a clash
  // between different kinds of output.
  const Case cases[] = {
      {{"--input", in, "--trace", (dir / "sub/../in.txt").string()}, "is the --input file; the trace would empty it"},
      {{"--input", in, "--screenshot", (dir / "hard.txt").string() + "@3"}, "is the --input file; the screenshot would"},
      {{"--input", in, "--record", (dir / "hard.txt").string()}, "is the --input file; recording would empty it"},
      {{"--trace", (dir / "out.txt").string(), "--record", (dir / "sub/../out.txt").string()},
       "--record " + (dir / "sub/../out.txt").string() + " and --trace " + (dir / "out.txt").string() +
           " are one file; one would overwrite the other"},
      {{"--record", (dir / "to-later.txt").string(), "--screenshot", (dir / "later.txt").string()}, "are one file"},
      {{"--trace", "/dev/null", "--record", "/dev/null", "--screenshot", "/dev/null"}, ""},
      {{"--screenshot", (dir / "a.png@5").string(), "--screenshot", (dir / "a.png@9").string()}, ""},
      {{"--input", in, "--trace", (dir / "t.jsonl").string(), "--record", (dir / "r.txt").string()}, ""},
  };
  for (const Case& c : cases) {
    const auto parsed = Parse(c.args);
    if (c.message.empty()) {
      EXPECT_TRUE(parsed.Options) << parsed.Message;
      continue;
    }
    EXPECT_EQ(parsed.ExitCode, 2) << c.message;
    EXPECT_NE(parsed.Message.find(c.message), std::string::npos) << parsed.Message;
  }
  // Neither the refused nor the accepted command lines may touch the input: parsing must not open
  // an output for writing, which through hard.txt would empty this file.
  EXPECT_EQ(test::ReadText(dir / "in.txt"), "0.1 press 1 2\n");
}

TEST(ProgramOptionsTest, TheScreenshotsMemoryBoundIsStatedAndKept) {
  const char* help[] = {"toy", "--help"};
  EXPECT_NE(ParseProgramOptions(Program(), 2, help).Message.find("with --screenshot at most 33177600 pixels (7680x4320)"),
            std::string::npos);
  // 7680 x 4320 is exactly 33177600 pixels, so the bound itself is allowed. 16384x16384 is
  // 268435456 pixels and passes only while no screenshot is asked for.
  EXPECT_TRUE(Parse({"--size", "7680x4320", "--screenshot", "a.png"}).Options);
  EXPECT_TRUE(Parse({"--size", "16384x16384"}).Options);  // nothing is drawn headless without a screenshot
  EXPECT_EQ(Parse({"--size", "16384x16384", "--screenshot", "a.png"}).Message,
            "toy: --size 16384x16384 with --screenshot: at most 33177600 pixels (7680x4320) can be drawn for a "
            "screenshot\n");
}

TEST(ProgramOptionsTest, WhatTheCommandLineGaveIsEscapedInARefusal) {
  // Each control character is written out as a backslash, an x and two hex digits, while the
  // printable "]0;owned" stays as it is. Printed raw, the escape character would be acted on by a
  // terminal instead of shown.
  EXPECT_EQ(Parse({"--input", "/no/\x1b]0;owned\x07"}).Message, "toy: --input /no/\\x1b]0;owned\\x07: no such file\n");
  EXPECT_EQ(Parse({"--frames", "\x1b[2J"}).Message.find('\x1b'), std::string::npos);
  // The name of an unknown option is escaped as well, not only the value of a known one.
  EXPECT_EQ(Parse({"--no-such\x1b[2J"}).Message.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace platform
