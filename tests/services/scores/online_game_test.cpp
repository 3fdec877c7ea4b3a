// The game with its online game services against the real service and PostgreSQL: the engine in
// this process replays a bot's recorded game (sign-in at the home screen, a game to its end), and
// its services send the score with the run's recording. The device holds an account and a seed
// the service issued to it (as after an earlier run online), and the bot played its game on that
// seed, so the replay here is the game the device plays. HTTP is done inside the frame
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
#include "platform/services/name_screen.h"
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
  GameRun(const std::filesystem::path& dataDir, const std::string& url, const BotGame* replay, std::int64_t frames,
          const std::filesystem::path& input = {}) {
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
    if (!input.empty()) options.InputFile = input.string();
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
  // A device's account, the seed the service issued to it, and a bot's game on that seed (none:
  // a game begun with no seed ready, as offline).
  struct DeviceGame {
    TestAccount Account;
    Json Seed;
    BotGame Bot;
  };
  DeviceGame Prepare(const std::string& name, std::uint64_t botSeed, bool withSeed = true) {
    DeviceGame game;
    std::optional<std::uint64_t> seed;
    if (withSeed) {
      game.Account = NewAccount(Url()).value_or(TestAccount{});
      const auto issued = Call(Url(), "POST", "/v1/seeds", Json::object(), game.Account.Auth());
      EXPECT_EQ(issued.Status, 201) << issued.Body.dump();
      game.Seed = issued.Body;
      if (issued.Status == 201) seed = issued.Body["seed"].get<std::uint64_t>();
    }
    game.Bot = PlayBotGame(folder / ("bot-" + name), botSeed, 0, seed);
    return game;
  }
  // A data folder as the bot's run started (tutorial done, sound off), holding the account and
  // its ready seed.
  std::filesystem::path DataFolder(const std::string& name, const DeviceGame& game) {
    const auto dir = folder / name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "save.json") << game.Bot.Game.StartingSave;
    std::ofstream(dir / "score_account.json")
        << Json{{"id", game.Account.Id}, {"secret", game.Account.Secret}, {"name", game.Account.Name}}.dump();
    if (!game.Seed.is_null())
      std::ofstream(dir / "score_seed.json")
          << Json{{"account", game.Account.Id}, {"seed", game.Seed["seed"]}, {"expires_at", game.Seed["expires_at"]}}.dump();
    return dir;
  }
  static std::int64_t Count(const std::string& sql) { return World().Postgres->QueryNumber(sql); }
  std::filesystem::path folder;
};

TEST_F(OnlineGameTest, ABotsGamePlayedThroughTheGameIsVerifiedAndRanked) {
  const DeviceGame game = Prepare("a", 21);
  const BotGame& bot = game.Bot;
  ASSERT_GT(bot.Score, 0);
  const auto data = DataFolder("device", game);
  GameRun run(data, Url(), &bot, bot.Game.Frames + kPastTheResult + 60);
  run.Run();
  EXPECT_TRUE(run.Logged("game services: signed in")) << run.Log();
  // The bot chose its name on the name screen before it played: the replay saw the same presses.
  EXPECT_TRUE(run.Logged("Your name is now \"Bot\"")) << run.Log();
  EXPECT_TRUE(run.Logged("accepted (best " + std::to_string(bot.Score) + ", rank 1)")) << run.Log();
  EXPECT_EQ(run.Services().ScoresWaiting(), 0u);
  EXPECT_EQ(Count("SELECT count(*) FROM submissions"), 1);
  EXPECT_EQ(Count("SELECT score FROM best_scores WHERE board = 0"), bot.Score);
  const Json account = Json::parse(ReadAll(data / "score_account.json"));
  EXPECT_EQ(Count("SELECT count(*) FROM best_scores WHERE account_id = '" + account["id"].get<std::string>() + "'"), 1);
  // The seed was spent, and the next game's is ready.
  EXPECT_EQ(Count("SELECT count(*) FROM game_seeds WHERE used_by IS NOT NULL"), 1);
  ASSERT_TRUE(run.Services().ReadySeed());
  EXPECT_NE(*run.Services().ReadySeed(), game.Seed["seed"].get<std::uint64_t>());
}

TEST_F(OnlineGameTest, TheServiceKilledMidSubmissionGetsTheScoreFromTheQueueAfterItsRestart) {
  const DeviceGame game = Prepare("a", 21);
  const BotGame& bot = game.Bot;
  const auto data = DataFolder("device", game);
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

// The first game is begun offline on the seed the device holds: it counts when the service comes
// back. The second finds no seed ready: its score is sent, refused as unprovable, and the
// leaderboard screen says it is not ranked.
TEST_F(OnlineGameTest, GamesPlayedOfflineArriveOnceEachAndOneWithoutASeedIsShownAsNotRanked) {
  const DeviceGame game = Prepare("a", 21);
  const DeviceGame unseeded = Prepare("b", 22, false);
  const BotGame& first = game.Bot;
  const BotGame& second = unseeded.Bot;
  ASSERT_GT(second.Score, 0);
  World().Service->Stop();
  const auto data = DataFolder("device", game);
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
  later.Run(60 * 3);  // signed in quietly at the start
  EXPECT_EQ(later.Services().ScoresWaiting(), 0u) << later.Log();
  EXPECT_EQ(Count("SELECT count(*) FROM submissions"), 1);
  EXPECT_TRUE(later.Logged("score " + std::to_string(second.Score) + " for \"Normal Mode Leaderboard\" refused: the game "
                           "was played offline"))
      << later.Log();
  later.Run(60 * 20);
  EXPECT_EQ(Count("SELECT count(*) FROM submissions"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM accounts"), 1);
  EXPECT_EQ(Count("SELECT score FROM best_scores"), first.Score);
  later.Services().ShowLeaderboard("Normal Mode Leaderboard");
  later.Run(2);
  auto* root = later.World().FindByPath("LeaderboardScreen");
  ASSERT_TRUE(root);
  EXPECT_NE(root->GetComponent<platform::LeaderboardScreen>()->Page().Status.find(
                "Not ranked: " + std::to_string(second.Score) + " (the game was played offline"),
            std::string::npos)
      << root->GetComponent<platform::LeaderboardScreen>()->Page().Status;
}

TEST_F(OnlineGameTest, TheLeaderboardScreenShowsNamesRanksTheOwnRowAndWhyItMayBeOld) {
  const DeviceGame game = Prepare("a", 21);
  const BotGame& bot = game.Bot;
  const auto data = DataFolder("device", game);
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

// Taps, as a player's finger gives them, one every `gap` seconds from `at`, on objects by path.
std::string Taps(double at, double gap, const std::vector<std::string>& paths) {
  std::string script;
  for (const auto& path : paths) {
    script += std::to_string(at) + " press @" + path + "\n" + std::to_string(at + 0.05) + " release @" + path + "\n";
    at += gap;
  }
  return script;
}

std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text)
    keys.push_back(c == ' ' ? std::string("NameScreen/Panel/SpaceKey")
                            : "NameScreen/Panel/Key" + std::string(1, static_cast<char>(std::toupper(c))));
  return keys;
}

TEST_F(OnlineGameTest, ANameChosenOnTheNameScreenIsShownAndOneTheServiceRefusesIsSaidSo) {
  const auto player = NewAccount(Url(), "Rosa");
  ASSERT_TRUE(player && NewAccount(Url(), "Chef Ana"));
  DeviceGame device;
  device.Account = *player;
  const auto data = DataFolder("device", device);

  // The leaderboard, its name button; "al" (too short: the screen says so and stays), then
  // "chef ana" (taken); the name button again and "chef rosa".
  const std::string open = "LeaderboardScreen/Panel/NameButton";
  const std::string save = "NameScreen/Panel/SaveButton";
  std::vector<std::string> first = {"Canvas/NormalModeLdButton", open};
  for (const auto& key : Keys("al")) first.push_back(key);
  first.push_back(save);
  first.push_back("NameScreen/Panel/EraseKey");
  first.push_back("NameScreen/Panel/EraseKey");
  for (const auto& key : Keys("chef ana")) first.push_back(key);
  first.push_back(save);
  std::vector<std::string> second = {open};
  for (const auto& key : Keys("chef rosa")) second.push_back(key);
  second.push_back(save);
  const auto input = folder / "name.txt";
  std::ofstream(input) << Taps(1.0, 0.2, first) + Taps(7.0, 0.2, second);

  GameRun run(data, Url(), nullptr, 60 * 12, input);
  const auto status = [&] {
    auto* root = run.World().FindByPath("LeaderboardScreen");
    return root ? root->GetComponent<platform::LeaderboardScreen>()->Page().Status : std::string("<no screen>");
  };
  run.Run(114);  // just after the first Save (1.85 s)
  auto* names = run.World().FindByPath("NameScreen");
  ASSERT_TRUE(names) << "a name the rule refuses keeps the screen open";
  EXPECT_EQ(names->GetComponent<platform::NameScreen>()->ShownMessage(), "The name is shorter than 3 characters");
  run.Run(60 * 4);
  EXPECT_FALSE(run.World().FindByPath("NameScreen"));
  EXPECT_EQ(status(), "The name \"Chef Ana\" is taken") << run.Log();
  run.Run();
  EXPECT_EQ(status(), "Your name is now \"Chef Rosa\"") << run.Log();
  EXPECT_EQ(World().Postgres->QueryNumber("SELECT count(*) FROM accounts WHERE name = 'Chef Rosa'"), 1);
  EXPECT_EQ(Json::parse(ReadAll(data / "score_account.json"))["name"], "Chef Rosa");
}

}  // namespace
}  // namespace eatery::scores::testing
