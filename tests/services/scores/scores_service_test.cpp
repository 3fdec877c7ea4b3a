// The score service against a real PostgreSQL, through its HTTP interface, as a device uses it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "tests/services/scores/bot_game.h"
#include "tests/services/scores/service_fixture.h"

namespace eatery::scores::testing {
namespace {

using Json = nlohmann::json;

// Starts one PostgreSQL and one service for the whole test program and shares them through
// ScoresWorld; the fixtures reset that world between tests instead of starting new processes. The
// database comes up first because the service is given its connection string, and goes down last.
class ScoresEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    auto& world = ScoresWorld::Get();
    // The process id keeps runs side by side out of each other's folders; the removal clears what
    // an earlier process with the same id may have left.
    world.Folder = std::filesystem::path(EATERY_BINARY_DIR) / ("scores-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(world.Folder);
    world.Postgres = std::make_unique<TestPostgres>(world.Folder / "postgres");
    ASSERT_TRUE(world.Postgres->Start()) << "PostgreSQL did not start (see " << world.Folder << "/postgres)";
    // Two tests depend on these arguments: the rate test on 40 accounts per address, the
    // cross-origin test on the one allowed origin.
    world.Service = std::make_unique<ServiceProcess>(world.Postgres->ConnectionString(), world.Folder / "service",
                                                     std::vector<std::string>{"--accounts-per-address", "40", "--allow-origin",
                                                                              "https://game.example"});
    ASSERT_TRUE(world.Service->Start()) << "the service did not start (see " << world.Folder << "/service/service.log)";
  }
  void TearDown() override {
    auto& world = ScoresWorld::Get();
    // The service goes before its database, so it is not left running against a stopped cluster.
    world.Service.reset();
    // A failed run keeps everything for a look (the cluster's log, the service's log).
    if (world.Postgres) HasFailure() ? world.Postgres->Stop() : world.Postgres->Remove();
    world.Postgres.reset();
    if (!HasFailure()) std::filesystem::remove_all(world.Folder);
  }
  // Counts failed tests over the whole run, so a single failure anywhere keeps the folder.
  static bool HasFailure() { return ::testing::UnitTest::GetInstance()->failed_test_count() > 0; }
};

// Registered while statics are initialised, before main runs the tests. GoogleTest takes ownership
// of the object, so it must not be deleted here.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ScoresEnvironment);

class ScoresServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(World().Service) << "the environment did not start";
    // Tests compare exact row counts, such as one submission in the table, so each has to begin
    // from a reset world.
    World().Reset();
  }
  static ScoresWorld& World() { return ScoresWorld::Get(); }
  static std::string Url() { return World().Service->Url(); }

  // Board and score are parameters rather than taken from the bot, so a test can claim something
  // false about a true recording. Everything else describes the run as it was played, and a replay
  // needs all of it.
  static Json Submission(const BotGame& bot, const std::string& board, std::int64_t score) {
    return {{"board", board},
            {"score", score},
            {"version", "1.0.20"},
            {"seed", bot.Game.Seed},
            {"width", bot.Game.WidthPixels},
            {"height", bot.Game.HeightPixels},
            {"frames", bot.Game.Frames},
            {"save", bot.Game.StartingSave},
            {"input", bot.Game.Input},
            {"game_seeds", GameSeedsJson(bot)}};
  }
  // A game without a seed becomes null instead of being left out, so the list keeps one entry per
  // game in order: 42 and then none gives [42, null].
  static Json GameSeedsJson(const BotGame& bot) {
    Json seeds = Json::array();
    for (const auto& seed : bot.Game.GameSeeds) seeds.push_back(seed ? Json(*seed) : Json(nullptr));
    return seeds;
  }

  // A seed the service issues to the account for one game.
  static std::uint64_t IssueSeed(const TestAccount& account) {
    // ASSERT cannot be used in a function that returns a value, so a failure is recorded with
    // EXPECT and 0 is returned; a caller that must stop checks for 0.
    const auto answer = Call(Url(), "POST", "/v1/seeds", Json::object(), account.Auth());
    EXPECT_EQ(answer.Status, 201) << answer.Body.dump();
    return answer.Status == 201 ? answer.Body["seed"].get<std::uint64_t>() : 0;
  }

  // A bot's game (a second of play) on a seed issued to `account`.
  static BotGame PlayedBy(const TestAccount& account, const std::string& name, std::uint64_t botSeed = 11) {
    // Asks for the seed first and then plays on it, in Normal mode. `name` is the work folder, so
    // two games in one test need different names or they would share a save and a recording.
    return PlayBotGame(World().Folder / name, botSeed, 0, IssueSeed(account));
  }
};

// The recording with one pointer move added after its first event: nothing the game sees
// changes, so it replays to the same score.
std::string WithAMoveAdded(const std::string& input) {
  std::istringstream in(input);
  std::string line;
  std::string out;
  bool added = false;
  while (std::getline(in, line)) {
    out += line + "\n";
    // Comments and blank lines carry no time, so the first line that is neither is taken as the
    // first event.
    if (!added && !line.empty() && line[0] != '#') {
      std::istringstream fields(line);
      std::string time;
      fields >> time;
      // Reuses the time of the event before it, so the times stay in order: "1.0 press 5 5" is
      // followed by "1.0 move 3 3".
      out += time + " move 3 3\n";
      added = true;
    }
  }
  return out;
}

// The recording with its first press moved to a corner where nothing is: the game never starts.
std::string WithFirstPressMoved(const std::string& input) {
  std::istringstream in(input);
  std::string line;
  std::string out;
  bool moved = false;
  while (std::getline(in, line)) {
    // Only the first press changes: "1.0 press 800 450" becomes "1.0 press 1 1". Its time is kept,
    // so the order of events stays as it was.
    if (!moved && line.find(" press ") != std::string::npos) {
      std::istringstream fields(line);
      std::string time;
      fields >> time;
      line = time + " press 1 1";
      moved = true;
    } else if (moved && line.find(" release ") != std::string::npos && line.find(" release 1 1") == std::string::npos &&
               out.find("release 1 1") == std::string::npos) {
      // The release that belongs to the moved press goes to the same corner. Once "release 1 1" is
      // in the output, later releases are copied unchanged.
      std::istringstream fields(line);
      std::string time;
      fields >> time;
      line = time + " release 1 1";
    }
    out += line + "\n";
  }
  return out;
}

TEST_F(ScoresServiceTest, ABotsGameIsRankedAndEveryForgeryIsRefusedWithItsReason) {
  const auto player = NewAccount(Url(), "Rosa");
  const auto other = NewAccount(Url(), "Tomas");
  ASSERT_TRUE(player && other);
  // Played on a seed issued to this player, so the seed itself gives no ground for refusal and the
  // forgeries below have to be caught by what the replay shows.
  const BotGame bot = PlayedBy(*player, "bot-normal");
  ASSERT_GT(bot.Score, 0);
  ASSERT_EQ(bot.Mode, 0);
  const std::string normal = "Normal Mode Leaderboard";

  // Forgeries first: none of them may count.
  struct Forgery {
    const char* what;
    Json body;
    int status;
    // Searched for inside the refusal text, so a forgery refused with the right status but for
    // another cause still fails the test.
    std::string reason;
  };
  Json moved = Submission(bot, normal, bot.Score);
  // With its first press landing on nothing, the replay runs through all its frames without
  // reaching game over.
  moved["input"] = WithFirstPressMoved(bot.Game.Input);
  const Forgery forgeries[] = {
      {"score raised by one", Submission(bot, normal, bot.Score + 1), 422,
       "ended with " + std::to_string(bot.Score) + " points, not " + std::to_string(bot.Score + 1)},
      {"one input line changed", moved, 422, "had not ended"},
      {"the other mode's board", Submission(bot, "Extreme Mode Leaderboard", bot.Score), 422, "played in Normal mode"},
  };
  for (const auto& forgery : forgeries) {
    const auto answer = Call(Url(), "POST", "/v1/scores", forgery.body, player->Auth());
    EXPECT_EQ(answer.Status, forgery.status) << forgery.what << ": " << answer.Body.dump();
    EXPECT_NE(answer.Body.value("refused", "").find(forgery.reason), std::string::npos)
        << forgery.what << ": " << answer.Body.dump();
  }
  // None of the refusals may leave a row or use up the seed: the honest submission below is sent
  // on the same one.
  EXPECT_EQ(World().Postgres->QueryNumber("SELECT count(*) FROM submissions"), 0);

  // The game itself counts, and ranks first.
  const auto accepted = Call(Url(), "POST", "/v1/scores", Submission(bot, normal, bot.Score), player->Auth());
  ASSERT_EQ(accepted.Status, 201) << accepted.Body.dump();
  EXPECT_EQ(accepted.Body["best"], bot.Score);
  EXPECT_EQ(accepted.Body["rank"], 1);
  const auto mine = Call(Url(), "GET", "/v1/scores/me?board=Normal%20Mode%20Leaderboard", nullptr, player->Auth());
  EXPECT_EQ(mine.Status, 200);
  EXPECT_EQ(mine.Body["score"], bot.Score);
  const auto top = Call(Url(), "GET", "/v1/scores/top?board=Normal%20Mode%20Leaderboard", nullptr, player->Auth());
  ASSERT_EQ(top.Body["rows"].size(), 1u);
  EXPECT_EQ(top.Body["rows"][0]["name"], "Rosa");
  EXPECT_EQ(top.Body["rows"][0]["you"], true);

  // Sent twice: counted once. Sent from another account: refused.
  const auto twice = Call(Url(), "POST", "/v1/scores", Submission(bot, normal, bot.Score), player->Auth());
  // A resend by the same player is answered 200 instead of 201 and adds no row, so a device that
  // missed the first answer can send again.
  EXPECT_EQ(twice.Status, 200);
  EXPECT_EQ(twice.Body["status"], "already counted");
  const auto copied = Call(Url(), "POST", "/v1/scores", Submission(bot, normal, bot.Score), other->Auth());
  EXPECT_EQ(copied.Status, 409);
  EXPECT_NE(copied.Body.value("refused", "").find("another player"), std::string::npos) << copied.Body.dump();
  // A copy with comments and spacing of its own is the same recording.
  Json respaced = Submission(bot, normal, bot.Score);
  // The added comment line changes the text but no event. The 409 shows that recordings are not
  // compared byte by byte.
  respaced["input"] = "# mine, honestly\n" + bot.Game.Input;
  EXPECT_EQ(Call(Url(), "POST", "/v1/scores", respaced, other->Auth()).Status, 409);
  EXPECT_EQ(World().Postgres->QueryNumber("SELECT count(*) FROM submissions"), 1);
  // Boards are separate: a score on the Normal board leaves the Extreme one without an entry for
  // this player, which is a 404.
  EXPECT_EQ(Call(Url(), "GET", "/v1/scores/me?board=Extreme%20Mode%20Leaderboard", nullptr, player->Auth()).Status, 404);
}

TEST_F(ScoresServiceTest, TopAndNeighboursAfterAThousandSubmissions) {
  const auto player = NewAccount(Url(), "Middle Player");
  ASSERT_TRUE(player);
  // 1,000 players with scores 10, 20, ... 10,000 in one statement each; the player scores 5,005,
  // between 5,000 (rank 501) and 5,010 (rank 500).
  World().Postgres->Execute(
      "INSERT INTO accounts (id, secret_hash, name) SELECT gen_random_uuid(), repeat('0', 64), 'Bulk ' || g "
      "FROM generate_series(1, 1000) g");
  // substr(name, 6) drops the five characters of "Bulk ", so "Bulk 37" gives 37 and a score of
  // 370. The name therefore tells the score, and the checks below rely on that.
  World().Postgres->Execute(
      "INSERT INTO best_scores (board, account_id, score, achieved_at) "
      "SELECT 0, id, substr(name, 6)::int * 10, now() FROM accounts WHERE name LIKE 'Bulk %'");
  World().Postgres->Execute("INSERT INTO best_scores (board, account_id, score, achieved_at) SELECT 0, id, 5005, now() "
                            "FROM accounts WHERE name = 'Middle Player'");

  // Sent without an account: the top of a board can be read by anyone.
  const auto top = Call(Url(), "GET", "/v1/scores/top?board=Normal%20Mode%20Leaderboard&count=5");
  ASSERT_EQ(top.Status, 200);
  ASSERT_EQ(top.Body["rows"].size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(top.Body["rows"][i]["rank"], i + 1);
    // Rank 1 is "Bulk 1000" with 10,000 points, rank 5 is "Bulk 996" with 9,960.
    EXPECT_EQ(top.Body["rows"][i]["name"], "Bulk " + std::to_string(1000 - i));
    EXPECT_EQ(top.Body["rows"][i]["score"], (1000 - i) * 10);
  }
  const auto mine = Call(Url(), "GET", "/v1/scores/me?board=Normal%20Mode%20Leaderboard", nullptr, player->Auth());
  // The scores 5,010 to 10,000 in steps of 10 belong to 500 players, all above 5,005, so this
  // player is number 501.
  EXPECT_EQ(mine.Body["rank"], 501);
  const auto around = Call(Url(), "GET", "/v1/scores/around?board=Normal%20Mode%20Leaderboard&count=2", nullptr, player->Auth());
  ASSERT_EQ(around.Status, 200);
  // A count of 2 means two rows on each side of the player, five in all. Rank 500 has 5,010
  // points, which is "Bulk 501"; rank 502 has 5,000, which is "Bulk 500".
  const std::vector<std::pair<int, std::string>> expected = {
      {499, "Bulk 502"}, {500, "Bulk 501"}, {501, "Middle Player"}, {502, "Bulk 500"}, {503, "Bulk 499"}};
  ASSERT_EQ(around.Body["rows"].size(), expected.size()) << around.Body.dump();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(around.Body["rows"][i]["rank"], expected[i].first);
    EXPECT_EQ(around.Body["rows"][i]["name"], expected[i].second);
    EXPECT_EQ(around.Body["rows"][i]["you"], expected[i].second == "Middle Player");
  }
  // The bottom of the board has no one below.
  World().Postgres->Execute("UPDATE best_scores SET score = 1 FROM accounts WHERE accounts.id = best_scores.account_id "
                            "AND accounts.name = 'Middle Player'");
  // With 1 point the player is below the lowest bulk score of 10 and last of 1,001. Only the two
  // rows above and the player's own remain, ranks 999 to 1001.
  const auto last = Call(Url(), "GET", "/v1/scores/around?board=Normal%20Mode%20Leaderboard&count=2", nullptr, player->Auth());
  ASSERT_EQ(last.Body["rows"].size(), 3u);
  EXPECT_EQ(last.Body["rows"][2]["rank"], 1001);
}

TEST_F(ScoresServiceTest, NamesWithMarkupOrControlCharactersAreRefusedAndGoodOnesShownAsGiven) {
  const auto player = NewAccount(Url());
  ASSERT_TRUE(player);
  // An account made without a name is given one by the service. rfind from position 0 can match
  // only at the start, so this is a prefix test.
  EXPECT_EQ(player->Name.rfind("Player-", 0), 0u);
  // The last name is built with an explicit length of 5, because a plain C string would end at the
  // NUL and the character under test would be lost.
  for (const std::string& bad : std::vector<std::string>{"<script>x</script>", "Bob\x1b[31m", "tab\tname", "a\"b", std::string("nul\0x", 5)}) {
    const auto answer = Call(Url(), "PUT", "/v1/name", {{"name", bad}}, player->Auth());
    EXPECT_EQ(answer.Status, 400) << bad;
    EXPECT_NE(answer.Body.value("error", "").find("may not contain"), std::string::npos) << answer.Body.dump();
  }
  // Making an account checks the name just as changing it does, so the rule cannot be passed by at
  // the start.
  EXPECT_EQ(Call(Url(), "POST", "/v1/accounts", {{"name", "<img src=x>"}}).Status, 400);
  EXPECT_EQ(Call(Url(), "PUT", "/v1/name", {{"name", "Chef O'Hara"}}, player->Auth()).Status, 200);
  const auto other = NewAccount(Url());
  ASSERT_TRUE(other);
  // Names are unique without regard to case, so the lower-case spelling of a name in use is a
  // conflict, not a bad name.
  EXPECT_EQ(Call(Url(), "PUT", "/v1/name", {{"name", "chef o'hara"}}, other->Auth()).Status, 409);
  EXPECT_EQ(World().Postgres->QueryNumber("SELECT count(*) FROM accounts WHERE name = 'Chef O''Hara'"), 1);
}

TEST_F(ScoresServiceTest, ASignInIsCheckedAndTheSecretIsStoredOnlyAsItsHash) {
  const auto player = NewAccount(Url());
  ASSERT_TRUE(player);
  const std::string me = "/v1/scores/me?board=Normal%20Mode%20Leaderboard";
  EXPECT_EQ(Call(Url(), "GET", me).Status, 401);
  // A real account with a wrong secret. It gets the same 401 as a request with no sign-in at all.
  EXPECT_EQ(Call(Url(), "GET", me, nullptr, player->Id + ":" + std::string(64, '0')).Status, 401);
  // An id that is not even in the form of one must be refused like any other bad sign-in, not turn
  // into a server error.
  EXPECT_EQ(Call(Url(), "GET", me, nullptr, "'; DROP TABLE accounts; --:x").Status, 401);
  // The 404 is the proof of a good sign-in: the request got past the check and found that the
  // player has no score yet.
  EXPECT_EQ(Call(Url(), "GET", me, nullptr, player->Auth()).Status, 404);
  EXPECT_EQ(World().Postgres->QueryNumber("SELECT count(*) FROM accounts WHERE secret_hash = '" + player->Secret + "'"), 0);
  // Read only after the requests above, so the log covers the time in which the secret was sent.
  const std::string log = [&] {
    std::ifstream in(World().Folder / "service" / "service.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }();
  EXPECT_EQ(log.find(player->Secret), std::string::npos);
}

TEST_F(ScoresServiceTest, LimitsOnSizeAndRateAnswerPlainly) {
  const auto player = NewAccount(Url());
  ASSERT_TRUE(player);
  // 6 << 20 is 6,291,456 characters of input alone, refused for its size with 413 before its
  // contents could matter.
  Json huge = {{"board", "Normal Mode Leaderboard"}, {"input", std::string(6 << 20, '#')}};
  EXPECT_EQ(Call(Url(), "POST", "/v1/scores", huge, player->Auth()).Status, 413);
  // Holds the loop index at which the service answered 429. If no request is refused it stays 0,
  // and the check below fails.
  int refused = 0;
  // 45 tries are enough to pass the 40 accounts per address that the environment sets.
  for (int i = 0; i < 45 && refused == 0; ++i)
    if (Call(Url(), "POST", "/v1/accounts", Json::object()).Status == 429) refused = i;
  EXPECT_GE(refused, 38);  // 40 a minute from one address, two made above
}

TEST_F(ScoresServiceTest, CrossOriginRequestsAreAnsweredForTheGamesPageOnly) {
  httplib::Client client(Url());
  for (const auto& [origin, allowed] : std::vector<std::pair<std::string, bool>>{
           {"https://game.example", true}, {"https://elsewhere.example", false}}) {
    const auto preflight = client.Options("/v1/scores", {{"Origin", origin}, {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(preflight);
    // httplib gives an empty string for a header that is absent, so the origin that is not allowed
    // is expected to get no such header. The allowed one gets its own origin back.
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), allowed ? origin : "") << origin;
    // The actual read is checked as well as the preflight, since a browser looks for the header on
    // both answers.
    const auto read = client.Get("/v1/scores/top?board=Normal%20Mode%20Leaderboard", {{"Origin", origin}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->get_header_value("Access-Control-Allow-Origin"), allowed ? origin : "") << origin;
  }
}

TEST_F(ScoresServiceTest, PostgresRestartedUnderTheServiceIsRiddenOver) {
  const auto player = NewAccount(Url(), "Steady");
  ASSERT_TRUE(player);
  const std::string top = "/v1/scores/top?board=Normal%20Mode%20Leaderboard";
  // Makes the service use its database once before the restart, so it has worked with connections
  // that the restart then breaks.
  ASSERT_EQ(Call(Url(), "GET", top).Status, 200);
  ASSERT_TRUE(World().Postgres->Restart());
  // The pooled connections are all broken now; each request still gets its answer.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Call(Url(), "GET", top, nullptr, player->Auth()).Status, 200) << i;
  // While it is down, a plain 503.
  ASSERT_TRUE(World().Postgres->Stop());
  // The service has to stay up and answer by itself while its database is gone.
  EXPECT_EQ(Call(Url(), "GET", top).Status, 503);
  // The cluster is shared with the other tests, so it must be running again when this one ends.
  // The request after it shows the service reconnects without a restart of its own.
  ASSERT_TRUE(World().Postgres->Start());
  EXPECT_EQ(Call(Url(), "GET", top).Status, 200);
}

TEST_F(ScoresServiceTest, AGameCountsOnceOnASeedIssuedToItsPlayerForIt) {
  const auto player = NewAccount(Url(), "Rosa");
  const auto other = NewAccount(Url(), "Tomas");
  ASSERT_TRUE(player && other);
  const std::string normal = "Normal Mode Leaderboard";
  const BotGame bot = PlayedBy(*player, "bot-seeded");
  ASSERT_GT(bot.Score, 0);
  // This spends the seed, which the first two refusals below depend on.
  ASSERT_EQ(Call(Url(), "POST", "/v1/scores", Submission(bot, normal, bot.Score), player->Auth()).Status, 201);

  // A copy with one harmless event added is a new recording that replays to the same score; its
  // seed is what gives it away.
  Json copy = Submission(bot, normal, bot.Score);
  copy["input"] = WithAMoveAdded(bot.Game.Input);
  // Makes sure an event really was added; an unchanged input would be the same recording and take
  // the "already counted" path instead.
  ASSERT_NE(copy["input"], bot.Game.Input);
  Json unissued = Submission(bot, normal, bot.Score);
  unissued["game_seeds"] = {4242};
  // With no seed passed, the game's entry in "game_seeds" is null.
  const BotGame offline = PlayBotGame(World().Folder / "bot-offline", 12, 0);  // no seed from the service
  struct Refused {
    const char* what;
    Json body;
    // A reference, so the accounts must outlive the table; here both are locals of the test.
    const TestAccount& by;
    int status;
    std::string reason;
  };
  const Refused refusals[] = {
      {"the copy, by its player", copy, *player, 409, "seed was spent already"},
      {"the copy, by another player", copy, *other, 409, "seed was issued to another player"},
      {"a seed the service never issued", unissued, *player, 422, "not issued by this service"},
      {"a game played offline", Submission(offline, normal, offline.Score), *player, 422, "played offline"},
  };
  // The same copy is sent by two players and gets two reasons: for its owner the seed is spent,
  // for anyone else it belongs to another player.
  for (const auto& refused : refusals) {
    const auto answer = Call(Url(), "POST", "/v1/scores", refused.body, refused.by.Auth());
    EXPECT_EQ(answer.Status, refused.status) << refused.what << ": " << answer.Body.dump();
    EXPECT_NE(answer.Body.value("refused", "").find(refused.reason), std::string::npos)
        << refused.what << ": " << answer.Body.dump();
  }
  EXPECT_EQ(World().Postgres->QueryNumber("SELECT count(*) FROM submissions"), 1);

  // A seed past its time proves nothing; the same game on it in time counts.
  const BotGame late = PlayedBy(*player, "bot-late", 13);
  ASSERT_GT(late.Score, 0);
  // The run played one game, so the last entry is its only seed. It has a value because the
  // service issued it.
  const std::string seed = std::to_string(*late.Game.GameSeeds.back());
  // Moves the expiry in the database instead of waiting for it; the update further down moves it
  // back into the future.
  World().Postgres->Execute("UPDATE game_seeds SET expires_at = now() - interval '1 hour' WHERE seed = " + seed);
  const auto expired = Call(Url(), "POST", "/v1/scores", Submission(late, normal, late.Score), player->Auth());
  EXPECT_EQ(expired.Status, 422) << expired.Body.dump();
  EXPECT_NE(expired.Body.value("refused", "").find("seed had expired"), std::string::npos) << expired.Body.dump();
  World().Postgres->Execute("UPDATE game_seeds SET expires_at = now() + interval '1 hour' WHERE seed = " + seed);
  // The expired attempt did not spend the seed, so the identical submission is accepted once the
  // seed is in time again.
  EXPECT_EQ(Call(Url(), "POST", "/v1/scores", Submission(late, normal, late.Score), player->Auth()).Status, 201);
  // One seed was spent by the first game and one by the late one; the refused submissions spent
  // none.
  EXPECT_EQ(World().Postgres->QueryNumber("SELECT count(*) FROM game_seeds WHERE used_by IS NOT NULL"), 2);
  EXPECT_EQ(Call(Url(), "POST", "/v1/seeds", Json::object()).Status, 401) << "seeds go to an account";
}

TEST_F(ScoresServiceTest, AnAccountHoldsAtMostSixteenUnspentSeedsAndANewOneDropsTheOldest) {
  const auto player = NewAccount(Url(), "Ingrid");
  ASSERT_TRUE(player);
  const BotGame oldest = PlayedBy(*player, "bot-capped", 11);
  ASSERT_GT(oldest.Score, 0);
  // Together with the seed the game was played on this makes 17, one more than an account may
  // hold, so the oldest, the one under that game, is dropped.
  for (int i = 0; i < 16; ++i) ASSERT_NE(IssueSeed(*player), 0u);
  // Counts the seeds that could still carry a score: not spent, not dropped and not expired.
  const std::string unspentInTime = "SELECT count(*) FROM game_seeds WHERE account_id = '" + player->Id +
                                    "' AND used_by IS NULL AND NOT dropped AND expires_at > now()";
  EXPECT_EQ(World().Postgres->QueryNumber(unspentInTime), 16);
  const auto late = Call(Url(), "POST", "/v1/scores", Submission(oldest, "Normal Mode Leaderboard", oldest.Score),
                         player->Auth());
  EXPECT_EQ(late.Status, 422) << late.Body.dump();
  EXPECT_NE(late.Body.value("refused", "").find("seed was given up: the player asked for 16 newer ones"),
            std::string::npos)
      << late.Body.dump();

  // The newest seeds still serve.
  const BotGame recent = PlayedBy(*player, "bot-recent", 13);
  // Playing this game asked for yet another seed, so the cap was met again, and the newest seed
  // must be the one that survives.
  ASSERT_GT(recent.Score, 0);
  EXPECT_EQ(Call(Url(), "POST", "/v1/scores", Submission(recent, "Normal Mode Leaderboard", recent.Score),
                 player->Auth()).Status,
            201);
}

TEST_F(ScoresServiceTest, AServiceReplayingOnThreadsVerifiesAndRefusesAsTheWorkersDo) {
  // A second service with its own folder on the same database, while the shared one keeps running.
  ServiceProcess threaded(World().Postgres->ConnectionString(), World().Folder / "service-threads",
                          {"--replay-mode", "threads", "--workers", "2"});
  ASSERT_TRUE(threaded.Start()) << "see " << World().Folder << "/service-threads/service.log";
  const auto player = NewAccount(threaded.Url(), "Threaded");
  ASSERT_TRUE(player);
  // The seed comes from the shared service, since PlayedBy uses its address, and the score goes to
  // the threaded one. That works because both keep accounts and seeds in the same database.
  const BotGame bot = PlayedBy(*player, "bot-threads");
  ASSERT_GT(bot.Score, 0);
  const std::string normal = "Normal Mode Leaderboard";
  // A raised score goes first: its refusal must leave the seed unspent for the true score that
  // follows.
  const auto raised = Call(threaded.Url(), "POST", "/v1/scores", Submission(bot, normal, bot.Score + 1), player->Auth());
  EXPECT_EQ(raised.Status, 422) << raised.Body.dump();
  EXPECT_NE(raised.Body.value("refused", "").find("ended with " + std::to_string(bot.Score) + " points"),
            std::string::npos)
      << raised.Body.dump();
  const auto accepted = Call(threaded.Url(), "POST", "/v1/scores", Submission(bot, normal, bot.Score), player->Auth());
  EXPECT_EQ(accepted.Status, 201) << accepted.Body.dump();
  EXPECT_EQ(Call(threaded.Url(), "POST", "/v1/scores", Submission(bot, normal, bot.Score), player->Auth()).Body.value(
                "status", ""),
            "already counted");
}

}  // namespace
}  // namespace eatery::scores::testing
