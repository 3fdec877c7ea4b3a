// The game with its online game services against the real service and PostgreSQL: the engine in
// this process replays a bot's recorded game (sign-in at the home screen, a game to its end), and
// its services send the score with the run's recording. HTTP is done inside the frame
// (Delivery::InPump), so the tests step frames and never wait on a thread.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "app/game_components.h"
#include "app/game_program.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/leaderboard_screen.h"
#include "platform/services/online_game_services.h"
#include "tests/services/scores/bot_game.h"
#include "tests/services/scores/service_fixture.h"

namespace eatery::scores::testing {
namespace {

using Json = nlohmann::json;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One run of the game with --scores.
class GameRun {
 public:
  GameRun(const std::filesystem::path& dataDir, const std::string& url, const BotGame* replay, std::int64_t frames) {
    platform::RegisterPlatformComponents();
    RegisterGameComponents();
    platform::ProgramOptions options;
    options.Headless = true;
    options.Frames = frames;
    options.Seed = replay ? replay->Game.Seed : 1;
    options.Width = 1920;
    options.Height = 1080;
    options.DataDir = dataDir.string();
    options.AssetsDir = EATERY_SOURCE_DIR "/assets";
    if (replay) options.InputFile = replay->InputFile.string();
    options.ScoresUrl = url;
    engine = std::make_unique<platform::Engine>(Description(), options);
    // The test drives this engine, between frames too; its log lines reach `log`.
    driving.emplace(engine->Context());
    platform::Log::AddSink([this](std::string_view line) { log.emplace_back(line); });
    platform::Log::SetEchoToStderr(false);
    engine->SetHttpClientFactory([](const platform::HttpClientSettings& given) {
      platform::HttpClientSettings settings = given;
      settings.Answers = platform::HttpClientSettings::Delivery::InPump;
      settings.ConnectTimeoutSeconds = 2.0;
      settings.ReadTimeoutSeconds = 3.0;
      return platform::MakeHttpClient(settings);
    });
    std::string error;
    started = engine->Start(&error);
    EXPECT_TRUE(started) << error;
  }
  ~GameRun() {
    driving.reset();
    engine.reset();
  }
  // Runs until the frame limit (or `frames` more); false when the run is over.
  bool Run(std::int64_t frames = -1) {
    for (std::int64_t i = 0; started && (frames < 0 || i < frames); ++i)
      if (!engine->RunFrame()) return started = false;
    return started;
  }
  platform::OnlineGameServices& Services() {
    return dynamic_cast<platform::OnlineGameServices&>(*World().Service<platform::GameServices>());
  }
  platform::World& World() { return engine->GetWorld(); }
  bool Logged(const std::string& part) const {
    for (const auto& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::string Log() const {
    std::string all;
    for (const auto& line : log) all += line + "\n";
    return all;
  }

 private:
  std::unique_ptr<platform::Engine> engine;
  std::optional<platform::EngineContext::Scope> driving;
  std::vector<std::string> log;
  bool started = false;
};

// The bot's game stops at game over; the result window, which reports the score, opens a moment
// later (frames past game over, with room to spare).
constexpr std::int64_t kPastTheResult = 120;

class OnlineGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(World().Service) << "the environment did not start";
    World().Reset();
    folder = World().Folder / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
  }
  static ScoresWorld& World() { return ScoresWorld::Get(); }
  static std::string Url() { return World().Service->Url(); }
  static const BotGame& Game(int which) {
    static const BotGame first = PlayBotGame(World().Folder / "bot-a", 21, 0);
    static const BotGame second = PlayBotGame(World().Folder / "bot-b", 22, 0);
    return which == 0 ? first : second;
  }
  // A data folder as the bot's run started: tutorial done, sound off.
  std::filesystem::path DataFolder(const std::string& name, const BotGame& game) {
    const auto dir = folder / name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "save.json") << game.Game.StartingSave;
    return dir;
  }
  static std::int64_t Count(const std::string& sql) { return World().Postgres->QueryNumber(sql); }
  std::filesystem::path folder;
};

TEST_F(OnlineGameTest, ABotsGamePlayedThroughTheGameIsVerifiedAndRanked) {
  const BotGame& bot = Game(0);
  ASSERT_GT(bot.Score, 0);
  const auto data = DataFolder("device", bot);
  GameRun run(data, Url(), &bot, bot.Game.Frames + kPastTheResult + 60);
  run.Run();
  EXPECT_TRUE(run.Logged("game services: signed in")) << run.Log();
  EXPECT_TRUE(run.Logged("accepted (best " + std::to_string(bot.Score) + ", rank 1)")) << run.Log();
  EXPECT_EQ(run.Services().ScoresWaiting(), 0u);
  EXPECT_EQ(Count("SELECT count(*) FROM submissions"), 1);
  EXPECT_EQ(Count("SELECT score FROM best_scores WHERE board = 0"), bot.Score);
  const Json account = Json::parse(ReadAll(data / "score_account.json"));
  EXPECT_EQ(Count("SELECT count(*) FROM best_scores WHERE account_id = '" + account["id"].get<std::string>() + "'"), 1);
  EXPECT_EQ(std::filesystem::status(data / "score_account.json").permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
}

TEST_F(OnlineGameTest, TheServiceKilledMidSubmissionGetsTheScoreFromTheQueueAfterItsRestart) {
  const BotGame& bot = Game(0);
  const auto data = DataFolder("device", bot);
  GameRun run(data, Url(), &bot, bot.Game.Frames + 60 * 60);
  ASSERT_TRUE(run.Run(bot.Game.Frames - 5));  // signed in, account made, the game about to end
  ASSERT_TRUE(run.Services().Account().has_value());
  World().Service->Pause();  // takes the request, never answers
  for (int i = 0; i < 300 && run.Services().ScoresWaiting() == 0; ++i) run.Run(1);
  ASSERT_TRUE(run.Run(2));  // the score goes out and gets no answer
  EXPECT_EQ(run.Services().ScoresWaiting(), 1u);
  EXPECT_TRUE(run.Services().IsOffline());
  World().Service->Kill();
  // On disk too: a game killed now would still have it.
  EXPECT_EQ(Json::parse(ReadAll(data / "score_outbox.json"))["waiting"].size(), 1u);
  ASSERT_TRUE(World().Service->Start());
  run.Run(60 * 6);  // past the retry
  EXPECT_EQ(run.Services().ScoresWaiting(), 0u) << run.Log();
  EXPECT_FALSE(run.Services().IsOffline());
  EXPECT_EQ(Count("SELECT count(*) FROM submissions"), 1);
  EXPECT_EQ(Count("SELECT score FROM best_scores"), bot.Score);
}

TEST_F(OnlineGameTest, GamesPlayedOfflineArriveOnceEachWhenTheServiceComesBack) {
  const BotGame& first = Game(0);
  const BotGame& second = Game(1);
  ASSERT_GT(second.Score, 0);
  World().Service->Stop();
  const auto data = DataFolder("device", first);
  {
    GameRun run(data, Url(), &first, first.Game.Frames + kPastTheResult + 30);
    run.Run();
    EXPECT_EQ(run.Services().ScoresWaiting(), 1u) << run.Log();
    EXPECT_TRUE(run.Services().IsOffline());
  }
  // The second launch finds the first score waiting on disk. (The save now holds the first
  // game's best, so the second run starts from that save.)
  {
    std::ofstream(data / "save.json") << second.Game.StartingSave;
    GameRun run(data, Url(), &second, second.Game.Frames + kPastTheResult + 30);
    run.Run();
    EXPECT_EQ(run.Services().ScoresWaiting(), 2u) << run.Log();
  }
  ASSERT_TRUE(World().Service->Start());
  GameRun later(data, Url(), nullptr, 60 * 30);
  later.Services().Initialize();
  later.Run(60 * 3);
  EXPECT_EQ(later.Services().ScoresWaiting(), 0u) << later.Log();
  EXPECT_EQ(Count("SELECT count(*) FROM submissions"), 2);
  later.Run(60 * 20);
  EXPECT_EQ(Count("SELECT count(*) FROM submissions"), 2);
  EXPECT_EQ(Count("SELECT count(*) FROM accounts"), 1);
  EXPECT_EQ(Count("SELECT score FROM best_scores"), std::max(first.Score, second.Score));
}

TEST_F(OnlineGameTest, TheLeaderboardScreenShowsNamesRanksTheOwnRowAndWhyItMayBeOld) {
  const BotGame& bot = Game(0);
  const auto data = DataFolder("device", bot);
  {
    GameRun run(data, Url(), &bot, bot.Game.Frames + kPastTheResult + 60);
    run.Run();
    ASSERT_EQ(run.Services().ScoresWaiting(), 0u) << run.Log();
  }
  // Twenty players above this one.
  World().Postgres->Execute(
      "INSERT INTO accounts (id, secret_hash, name) SELECT gen_random_uuid(), repeat('0', 64), 'Chef ' || g "
      "FROM generate_series(1, 20) g");
  World().Postgres->Execute("INSERT INTO best_scores (board, account_id, score, achieved_at) SELECT 0, id, 100000 - "
                            "substr(name, 6)::int, now() FROM accounts WHERE name LIKE 'Chef %'");

  // Signed in, the home screen opens the board (as after its leaderboard button).
  GameRun run(data, Url(), nullptr, 60 * 30);
  run.Services().Initialize();
  const auto page = [&] {
    auto* root = run.World().FindByPath("LeaderboardScreen");
    return root ? root->GetComponent<platform::LeaderboardScreen>()->Page() : platform::LeaderboardPage{};
  };
  for (int i = 0; i < 60 && !run.World().FindByPath("LeaderboardScreen"); ++i) run.Run(1);
  EXPECT_EQ(page().Title, "Normal Mode Leaderboard");
  EXPECT_EQ(page().Status, "Loading the scores...");
  run.Run(1);
  const auto shown = page();
  ASSERT_EQ(shown.Rows.size(), 9u);  // 7 of the top, the one above, the player (last)
  EXPECT_EQ(shown.Rows[0].PlayerName, "Chef 1");
  EXPECT_EQ(shown.Rows[0].Rank, 1);
  EXPECT_EQ(shown.Rows[7].Rank, 20);
  EXPECT_EQ(shown.Rows[8].Rank, 21);
  EXPECT_TRUE(shown.Rows[8].IsPlayer);
  EXPECT_EQ(shown.Rows[8].Score, bot.Score);
  EXPECT_EQ(shown.Status, "");

  World().Service->Stop();
  run.Services().ShowLeaderboard("Normal Mode Leaderboard");
  run.Run(2);
  EXPECT_EQ(page().Status, "Offline: these scores may be old");
  EXPECT_EQ(page().Rows.size(), 9u) << "the last answer stays shown";
  ASSERT_TRUE(World().Service->Start());
}

}  // namespace
}  // namespace eatery::scores::testing
