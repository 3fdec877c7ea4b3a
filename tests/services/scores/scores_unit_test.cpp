// The score service's parts that need no database: hashing, names, reading submissions, and a
// bot's game replayed in this process.
#include <gtest/gtest.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "services/scores/crypto.h"
#include "services/scores/display_name.h"
#include "services/scores/game_replay.h"
#include "services/scores/submission.h"
#include "tests/services/scores/bot_game.h"
#include "tests/support/test_folder.h"

namespace eatery::scores {
namespace {

TEST(ScoreCrypto, Sha256MatchesTheStandardVectors) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // At 56 bytes the message leaves no room in its 64-byte block for the padding byte and the
  // 8-byte length (56 + 1 + 8 = 65), so this vector also covers padding that spills into a second
  // block.
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(ScoreCrypto, RandomSecretsDifferAndCompare) {
  const auto a = RandomHex(32);
  const auto b = RandomHex(32);
  // Stops the test here if either result is empty, since the lines below dereference both.
  ASSERT_TRUE(a && b);
  // 32 counts random bytes, and each byte becomes two hex digits.
  EXPECT_EQ(a->size(), 64u);
  EXPECT_NE(*a, *b);
  EXPECT_TRUE(ConstantTimeEquals(*a, *a));
  EXPECT_FALSE(ConstantTimeEquals(*a, *b));
  // A string one character shorter has to compare unequal as well, not only one of the same
  // length.
  EXPECT_FALSE(ConstantTimeEquals(*a, a->substr(1)));
}

TEST(DisplayName, AcceptsPlainNamesAndRefusesTheRest) {
  struct Case {
    std::string name;
    bool ok;
  };
  // The length cases are "Ana" (3, accepted), "Al" (2, refused) and a name of 21 characters
  // (refused). Non-ASCII names are spelled as UTF-8 bytes: ü passes, while × is refused though its
  // first byte is the same. A \x escape takes in every hex digit that follows, so a new row with a
  // letter from a to f right after one must split the literal.
  const Case cases[] = {
      {"Ana", true},
      {"Chef Rosa-2", true},
      {"J\xc3\xbcrgen", true},  // Jürgen
      {"o'Neil_99.", true},
      {"Al", false},
      {"twenty-one characters", false},
      {"<b>bold</b>", false},
      {"a&amp;b", false},
      {"tab\there", false},
      {"bell\x07", false},
      {"new\nline", false},
      {"\xc2\x85nel", false},  // a C1 control
      {" lead", false},
      {"trail ", false},
      {"two  spaces", false},
      {"bad\xff", false},
      {"\xc0\xaf", false},  // overlong '/'
      {"quote\"", false},
      {"x\xc3\x97y", false},  // the multiplication sign
  };
  // DisplayNameProblem returns a value only when it objects, so an empty result means the name is
  // accepted.
  for (const auto& c : cases) EXPECT_EQ(!DisplayNameProblem(c.name).has_value(), c.ok) << c.name;
  // The default name takes only the first eight characters of the id.
  EXPECT_EQ(DefaultDisplayName("1b4e28ba-2fa1-41d2-883f-0016d3cca427"), "Player-1b4e28ba");
}

// A submission that passes every check, so a test can spoil one field and know which one caused
// the refusal. Its last event, at 0.6, lies well within its 600 frames.
nlohmann::json GoodBody() {
  return {{"board", "Normal Mode Leaderboard"}, {"score", 30},  {"version", "1.0.20"}, {"seed", 7},
          {"width", 1920},                      {"height", 1080}, {"frames", 600},      {"save", ""},
          {"input", "0.5 press 10 10\n0.6 release 10 10\n"}};
}

TEST(Submission, ReadsAGoodOneAndNamesWhatIsWrongInBadOnes) {
  const SubmissionLimits limits;
  const auto good = ReadSubmission(GoodBody().dump(), limits);
  ASSERT_TRUE(good.Accepted) << good.Problem;
  EXPECT_EQ(good.Accepted->RecordingHash.size(), 64u);

  struct Case {
    const char* key;
    nlohmann::json value;
    const char* problem;
  };
  // Each row replaces one field of the good body and gives a piece of the message expected back.
  // The row with time 11 depends on the 600 frames of GoodBody: raising that number there could
  // make the event valid.
  const Case cases[] = {
      {"board", "Weekly Board", "no board named"},
      {"score", -1, "score is out of range"},
      {"score", "lots", "wrong type"},
      {"width", 0, "screen size"},
      {"height", 100000, "screen size"},
      {"frames", 0, "frames"},
      {"frames", 60 * 60 * 60 + 1, "frames"},
      {"input", "0.5 jump 1 2\n", "cannot be read"},
      {"input", "11 press 1 1\n", "after the frame"},
      {"version", "", "version"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each row keeps one row's bad value out of the next.
    auto body = GoodBody();
    body[c.key] = c.value;
    const auto check = ReadSubmission(body.dump(), limits);
    EXPECT_FALSE(check.Accepted) << c.key;
    EXPECT_NE(check.Problem.find(c.problem), std::string::npos) << c.key << ": " << check.Problem;
  }
  // Assigning to a key always creates it, so the table above cannot express an absent field; it
  // has to be erased.
  auto missing = GoodBody();
  missing.erase("seed");
  EXPECT_NE(ReadSubmission(missing.dump(), limits).Problem.find("\"seed\" is missing"), std::string::npos);
  // Well-formed JSON that is not an object is refused too, as is text that does not parse.
  EXPECT_FALSE(ReadSubmission("[1, 2]", limits).Accepted);
  EXPECT_FALSE(ReadSubmission("{not json", limits).Accepted);
}

// The recording hash has to follow from what the events mean, not from how the text is laid out;
// otherwise the same game could be sent again with an extra space and count as new.
TEST(Submission, TheSameEventsWrittenOtherwiseAreTheSameRecording) {
  const SubmissionLimits limits;
  auto body = GoodBody();
  const auto first = ReadSubmission(body.dump(), limits);
  // The same two events with a comment, a blank line, extra spaces and trailing zeros.
  body["input"] = "# a comment\n0.50   press  10 10\n\n0.600 release 10 10 \n";
  const auto second = ReadSubmission(body.dump(), limits);
  // One coordinate moves by one, from 10 to 11, which already makes it another recording.
  body["input"] = "0.5 press 10 11\n0.6 release 10 10\n";
  const auto third = ReadSubmission(body.dump(), limits);
  // Puts the first input back, so that the seed is the only difference in the fourth body.
  body["input"] = "0.5 press 10 10\n0.6 release 10 10\n";
  body["seed"] = 8;
  const auto fourth = ReadSubmission(body.dump(), limits);
  ASSERT_TRUE(first.Accepted && second.Accepted && third.Accepted && fourth.Accepted);
  EXPECT_EQ(first.Accepted->RecordingHash, second.Accepted->RecordingHash);
  EXPECT_NE(first.Accepted->RecordingHash, third.Accepted->RecordingHash);
  EXPECT_NE(first.Accepted->RecordingHash, fourth.Accepted->RecordingHash);
}

TEST(GameReplay, ABotsGameReplaysToItsScoreAtItsLastFrameOnly) {
  const platform::test::TestFolder folder("scores-replay-test");
  const auto& work = folder.Path();
  const auto bot = testing::PlayBotGame(work / "bot", 11, 0);
  // A score of zero would let a replay that did nothing pass the score comparisons below.
  ASSERT_GT(bot.Score, 0);
  const ReplaySettings settings{EATERY_SOURCE_DIR "/assets", work / "replay"};

  const auto replay = ReplayGame(bot.Game, settings);
  ASSERT_TRUE(replay.Ran) << replay.Error;
  EXPECT_TRUE(replay.GameOver);
  EXPECT_EQ(replay.Score, bot.Score);
  EXPECT_EQ(replay.Mode, 0);

  // With one frame fewer the game must not be over yet, which shows that it ends exactly on its
  // last recorded frame and not somewhere before it.
  auto early = bot.Game;
  early.Frames -= 1;
  EXPECT_FALSE(ReplayGame(early, settings).GameOver);

  // The same game twice in one process gives the same score (nothing carried over).
  EXPECT_EQ(ReplayGame(bot.Game, settings).Score, bot.Score);

  // An Extreme game says so.
  const auto extreme = testing::PlayBotGame(work / "bot-extreme", 12, 1);
  ASSERT_EQ(extreme.Mode, 1);
  const auto extremeReplay = ReplayGame(extreme.Game, settings);
  EXPECT_TRUE(extremeReplay.GameOver);
  EXPECT_EQ(extremeReplay.Mode, 1);
  EXPECT_EQ(extremeReplay.Score, extreme.Score);

  // Both at once on two threads, each in a folder of its own, end as they do one after the other.
  ReplayResult normalTogether;
  ReplayResult extremeTogether;
  std::thread normalThread(
      [&] { normalTogether = ReplayGame(bot.Game, ReplaySettings{EATERY_SOURCE_DIR "/assets", work / "replay-a"}); });
  std::thread extremeThread(
      [&] { extremeTogether = ReplayGame(extreme.Game, ReplaySettings{EATERY_SOURCE_DIR "/assets", work / "replay-b"}); });
  normalThread.join();
  extremeThread.join();
  // Checked after both joins because a failing ASSERT returns from the test, and destroying a
  // thread that is still joinable ends the whole program.
  ASSERT_TRUE(normalTogether.Ran && extremeTogether.Ran) << normalTogether.Error << extremeTogether.Error;
  // Compared with the replay run alone above, so state shared between the threads would show up as
  // a different frame count or score.
  EXPECT_EQ(normalTogether.FramesRun, replay.FramesRun);
  EXPECT_EQ(normalTogether.Score, bot.Score);
  EXPECT_TRUE(normalTogether.GameOver);
  EXPECT_EQ(extremeTogether.FramesRun, extremeReplay.FramesRun);
  EXPECT_EQ(extremeTogether.Score, extreme.Score);
  EXPECT_EQ(extremeTogether.Mode, 1);
}

}  // namespace
}  // namespace eatery::scores
