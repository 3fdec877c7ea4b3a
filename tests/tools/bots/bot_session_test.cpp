// A bot's run replays: the input its hands gave, played back by the engine's script reader with
// the same seed, gives the same trace byte for byte; and a run that breaks a rule leaves the
// seed, the input and a note, and replaying that input breaks the rule again on the same frame.
#include "tools/bots/bot_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "game_state/game_manager.h"
#include "tests/support/test_folder.h"
#include "tools/bots/competent_player.h"
#include "tools/bots/random_tapper.h"

namespace eatery::bots {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

SessionOptions Options(const std::filesystem::path& dir, std::uint64_t seed) {
  SessionOptions options;
  options.Seed = seed;
  options.WorkDir = dir;
  return options;
}

std::unique_ptr<Bot> MakeBot(const std::string& name, std::uint64_t seed) {
  if (name == "random") return std::make_unique<RandomTapper>(seed);
  return std::make_unique<CompetentPlayer>(GameManager::GameMode::Normal, seed);
}

TEST(BotSessionTest, ABotsInputReplaysToTheSameTrace) {
  struct Case {
    const char* bot;
    std::int64_t frames;
  };
  // The competent player's 100 s hold several waves with skipped countdowns; the tapper's 90 s
  // pauses, restarts and goes home.
  for (const Case& c : {Case{"random", 60 * 90}, Case{"competent", 60 * 100}}) {
    SCOPED_TRACE(c.bot);
    platform::test::TestFolder folder("bot_replay");
    SessionOptions played = Options(folder.Path() / "played", 11);
    played.TraceFile = (folder.Path() / "played.jsonl").string();
    std::int64_t events = 0;
    {
      BotSession session(played, MakeBot(c.bot, 11));
      std::string error;
      ASSERT_TRUE(session.Start(&error)) << error;
      ASSERT_TRUE(session.Run(c.frames)) << session.Failed()->What;
      events = session.EventsFed();
      EXPECT_EQ(session.Finish(/*keepInput=*/true), "");
    }
    EXPECT_GT(events, 20);
    SessionOptions replayed = Options(folder.Path() / "replayed", 11);
    replayed.TraceFile = (folder.Path() / "replayed.jsonl").string();
    replayed.ReplayInput = (folder.Path() / "played" / "input.txt").string();
    {
      BotSession session(replayed, nullptr);
      std::string error;
      ASSERT_TRUE(session.Start(&error)) << error;
      ASSERT_TRUE(session.Run(c.frames));
    }
    const std::string trace = ReadAll(played.TraceFile);
    EXPECT_GT(trace.size(), 1000u);
    EXPECT_TRUE(trace == ReadAll(replayed.TraceFile)) << "the replay's trace differs";
  }
}

TEST(BotSessionTest, ABrokenRuleLeavesAnInputThatBreaksItAgainOnTheSameFrame) {
  platform::test::TestFolder folder("bot_failure");
  // A rule of the test's own: the score never reaches 20 (the competent player's second dish).
  const InvariantChecker::Check scoreBelow20 = [](platform::World& world) -> std::optional<std::string> {
    if (GameManager::Of(world) && GameManager::Of(world)->CurrentScore >= 20) return std::string("score reached 20");
    return std::nullopt;
  };
  Failure first;
  std::string note;
  {
    BotSession session(Options(folder.Path(), 5), MakeBot("competent", 5));
    session.Checker().AddCheck(scoreBelow20);
    std::string error;
    ASSERT_TRUE(session.Start(&error)) << error;
    EXPECT_FALSE(session.Run(60 * 120));
    ASSERT_TRUE(session.Failed().has_value());
    first = *session.Failed();
    note = session.Finish();
  }
  EXPECT_EQ(first.What, "score reached 20");
  ASSERT_EQ(note, (folder.Path() / "failure-5.txt").string());
  const std::string noteText = ReadAll(note);
  EXPECT_NE(noteText.find("seed 5"), std::string::npos) << noteText;
  EXPECT_NE(noteText.find("frame " + std::to_string(first.Frame)), std::string::npos) << noteText;
  EXPECT_NE(noteText.find("--input '" + (folder.Path() / "failure-5.input.txt").string() + "'"), std::string::npos)
      << noteText;
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "input.txt"));
  // The data folder to replay with is the one the run started from, not the one it left.
  EXPECT_NE(ReadAll(folder.Path() / "replay-data" / "save.json").find("\"TutDone3\": {\"bool\": true}"), std::string::npos);

  SessionOptions replay = Options(folder.Path() / "replay", 5);
  replay.ReplayInput = (folder.Path() / "failure-5.input.txt").string();
  BotSession session(replay, nullptr);
  session.Checker().AddCheck(scoreBelow20);
  std::string error;
  ASSERT_TRUE(session.Start(&error)) << error;
  EXPECT_FALSE(session.Run(first.Frame + 600));
  ASSERT_TRUE(session.Failed().has_value());
  EXPECT_EQ(session.Failed()->Frame, first.Frame);
  EXPECT_EQ(session.Failed()->What, first.What);
}

}  // namespace
}  // namespace eatery::bots
