/*
 * Runs the online game services against a scripted HTTP client, so each test decides when a
 * request is answered and with what. A call on the services queues a request, Answer attaches a
 * response to it, and the next Advance delivers that response, which may lead to a further
 * request. Account, seed and waiting scores are kept in files in the fixture's folder, so a second
 * services object on the same folder plays the part of a later run. The client and presenter
 * belong to the services, and the fixture's plain pointers to them follow the latest Make.
 */
#include "platform/services/online_game_services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/headless_device_shell.h"
#include "tests/platform/services/services_test_support.h"

namespace platform {
namespace {

using test::kNormal;
using ::testing::Contains;
using ::testing::HasSubstr;

// An HTTP client that answers as the test scripts it: each request waits until the test gives
// its answer (Answer), which Pump then hands over. Requests are kept to be read.
class ScriptedHttpClient : public HttpClient {
 public:
  // Response stays empty until Answer fills it. Pump stops at the first entry without one, so
  // answers are delivered in the order the requests were sent.
  struct Pending {
    HttpRequest Request;
    Done WhenDone;
    std::optional<HttpResponse> Response;
  };
  void Send(HttpRequest request, Done done) override { pending.push_back({std::move(request), std::move(done), {}}); }
  void Pump() override {
    while (!pending.empty() && pending.front().Response) {
      // The entry leaves the queue before its callback runs, so a callback that sends a new
      // request or asks for Waiting no longer finds the finished one there. A new request has no
      // response yet and ends the loop when it reaches the front.
      Pending next = std::move(pending.front());
      pending.pop_front();
      sent.push_back(next.Request);
      next.WhenDone(*next.Response);
    }
  }
  std::size_t Waiting() const override { return pending.size(); }

  // Answers the oldest unanswered request.
  const HttpRequest& Answer(int status, std::string body = "{}") {
    // Entries answered but not yet pumped are skipped, so several calls in a row answer successive
    // requests. Status 0 stands for no answer from the network and carries an error text. The
    // returned reference points into the queue and is good until Pump removes that entry.
    for (auto& p : pending)
      if (!p.Response) {
        p.Response = HttpResponse{status, std::move(body), status == 0 ? "Connection" : ""};
        return p.Request;
      }
    ADD_FAILURE() << "no request to answer";
    // Gives the caller something to refer to after the failure is recorded, since ADD_FAILURE does
    // not stop the test.
    static HttpRequest none;
    return none;
  }
  std::deque<Pending> pending;
  std::vector<HttpRequest> sent;
};

class FixedRecording : public GameRecordingSource {
 public:
  std::optional<GameRecording> Capture() const override {
    GameRecording r;
    r.Seed = 7;
    r.WidthPixels = 1920;
    r.HeightPixels = 1080;
    // The frame count grows with each capture (101, 102, ...), so two recordings from one test
    // differ even though the rest is fixed. Capture is const, hence the mutable counter.
    r.Frames = ++frames;
    r.Input = "0.5 press 1 1\n";
    return r;
  }
  mutable std::int64_t frames = 100;
};

// Opened and refreshed pages go into the same list, so the last element is what the player would
// see now.
class NullPresenter : public LeaderboardPresenter {
 public:
  void Present(const LeaderboardPage& page) override { shown.push_back(page); }
  void Refresh(const LeaderboardPage& page) override { shown.push_back(page); }
  std::vector<LeaderboardPage> shown;
};

constexpr const char* kAccount = R"({"id": "1b4e28ba-2fa1-41d2-883f-0016d3cca427", "secret": "s3cr3t", "name": "Rosa"})";
// A seed good for a long time (expires in 2286).
constexpr const char* kSeed = R"({"seed": 8812734, "expires_at": 9999999999})";
// Must equal the seed written in kSeed, because tests compare the parsed value with this one.
constexpr std::uint64_t kSeedValue = 8812734;

class OnlineGameServicesTest : public test::ServicesTest {
 protected:
  std::unique_ptr<OnlineGameServices> Make() {
    auto scripted = std::make_unique<ScriptedHttpClient>();
    // The plain pointers are taken before the owners are moved into the definition. They dangle
    // once that services object is destroyed, and a later Make points them at the new one.
    http = scripted.get();
    auto presenter = std::make_unique<NullPresenter>();
    shown = presenter.get();
    OnlineGameServicesDef def;
    def.DataFolder = folder;
    def.Client = std::move(scripted);
    def.Recording = &recording;
    def.GameVersion = "1.0.20";
    def.Config = test::TwoLeaderboards();
    def.Shell = std::make_unique<HeadlessDeviceShell>();
    def.Presenter = std::move(presenter);
    return std::make_unique<OnlineGameServices>(std::move(def));
  }
  // Signed in and, if `withAccount`, with the account the service made.
  std::unique_ptr<OnlineGameServices> SignedIn(bool withAccount = true) {
    auto services = Make();
    services->Initialize();
    services->Advance(0.5);
    EXPECT_TRUE(services->IsInitialized());
    if (withAccount) {
      EXPECT_EQ(http->Answer(201, kAccount).Path, "/v1/accounts");
      // Advancing by zero delivers the answer without moving the clock. It is needed between the
      // two answers because the seed request is sent once the account has arrived.
      services->Advance(0.0);
      EXPECT_EQ(http->Answer(201, kSeed).Path, "/v1/seeds");
      services->Advance(0.0);
    }
    return services;
  }
  FixedRecording recording;
  ScriptedHttpClient* http = nullptr;
  NullPresenter* shown = nullptr;
};

TEST_F(OnlineGameServicesTest, SignInSucceedsOnItsFrameWhateverTheNetworkDoes) {
  auto services = Make();
  services->Initialize();
  EXPECT_FALSE(services->IsInitialized()) << "never inside the call";
  // 0.49 and 0.01 add up to the half second that sign-in takes, so the check falls on both sides
  // of that limit.
  services->Advance(0.49);
  EXPECT_FALSE(services->IsInitialized());
  services->Advance(0.01);
  EXPECT_TRUE(services->IsInitialized());
  // The account is asked for; no answer at all changes nothing for the game.
  ASSERT_EQ(http->pending.size(), 1u);
  http->Answer(0);
  services->Advance(0.0);
  EXPECT_TRUE(services->IsInitialized());
  EXPECT_TRUE(services->IsOffline());
  EXPECT_FALSE(services->Account());
}

TEST_F(OnlineGameServicesTest, ScoresWaitWhileTheServiceIsAwayAndGoInOrderWithRetriesSpacedOut) {
  auto services = SignedIn();
  services->ReportScore(40, kNormal);
  services->ReportScore(55, kNormal);
  // Both scores count as waiting although one is already on its way: a score stays in the queue
  // until it is answered, and one score request is out at a time.
  EXPECT_EQ(services->ScoresWaiting(), 2u);
  // The first goes; no answer.
  ASSERT_EQ(http->pending.size(), 1u);
  EXPECT_EQ(http->pending.front().Request.Path, "/v1/scores");
  EXPECT_THAT(http->pending.front().Request.Body, HasSubstr("\"score\":40"));
  http->Answer(0);
  services->Advance(0.0);
  EXPECT_TRUE(services->IsOffline());
  // Tried again after 5 s, then after 10 s more.
  services->Advance(4.9);
  EXPECT_TRUE(http->pending.empty());
  services->Advance(0.1);
  ASSERT_EQ(http->pending.size(), 1u);
  // A 503 is treated like no answer at all: the score is kept and the wait doubles from 5 to 10
  // seconds.
  http->Answer(503, R"({"error": "the database cannot be reached"})");
  services->Advance(0.0);
  services->Advance(9.9);
  EXPECT_TRUE(http->pending.empty());
  services->Advance(0.1);
  ASSERT_EQ(http->pending.size(), 1u);
  // Accepted: off the queue, and the next goes at once.
  http->Answer(201, R"({"status": "accepted", "best": 40, "rank": 3})");
  services->Advance(0.0);
  EXPECT_FALSE(services->IsOffline());
  EXPECT_EQ(services->ScoresWaiting(), 1u);
  ASSERT_EQ(http->pending.size(), 1u);
  EXPECT_THAT(http->pending.front().Request.Body, HasSubstr("\"score\":55"));
  // "Already counted" (an answer lost before) also takes it off.
  http->Answer(200, R"({"status": "already counted"})");
  services->Advance(0.0);
  EXPECT_EQ(services->ScoresWaiting(), 0u);
  EXPECT_THAT(lines, Contains(HasSubstr("score 40 for \"Normal Mode Leaderboard\" accepted (best 40, rank 3)")));
  // The secret goes in the header, never in a log line.
  EXPECT_EQ(http->sent.back().Headers.at(0).second, "Bearer 1b4e28ba-2fa1-41d2-883f-0016d3cca427:s3cr3t");
  for (const auto& line : lines) EXPECT_THAT(line, ::testing::Not(HasSubstr("s3cr3t")));
}

TEST_F(OnlineGameServicesTest, ARefusedScoreIsLoggedWithTheReasonAndDropped) {
  auto services = SignedIn();
  services->ReportScore(41, kNormal);
  // A 422 is a final answer, so the score leaves the queue instead of being tried again as after 0
  // or 503.
  http->Answer(422, R"({"status": "refused", "refused": "the replayed game ended with 40 points, not 41"})");
  services->Advance(0.0);
  EXPECT_EQ(services->ScoresWaiting(), 0u);
  EXPECT_THAT(lines, Contains(HasSubstr("refused: the replayed game ended with 40 points, not 41")));
}

TEST_F(OnlineGameServicesTest, AnAccountTheServiceNoLongerKnowsIsReplacedAndTheScoreStillSent) {
  auto services = SignedIn();
  services->ReportScore(60, kNormal);
  // A 401 concerns the account and not the score, so the score stays queued while a new account is
  // requested at once. The order that follows is account, seed, score.
  http->Answer(401, R"({"error": "the account or its secret is not known"})");
  services->Advance(0.0);
  EXPECT_EQ(services->ScoresWaiting(), 1u);
  ASSERT_EQ(http->pending.size(), 1u);
  EXPECT_EQ(http->pending.front().Request.Path, "/v1/accounts");
  http->Answer(201, R"({"id": "2b4e28ba-2fa1-41d2-883f-0016d3cca427", "secret": "other", "name": "Player-2b4e28ba"})");
  services->Advance(0.0);
  // The old account's seed went with it: the new account gets its own first.
  EXPECT_FALSE(services->ReadySeed());
  EXPECT_EQ(http->Answer(201, R"({"seed": 5, "expires_at": 9999999999})").Path, "/v1/seeds");
  services->Advance(0.0);
  ASSERT_EQ(http->pending.size(), 1u);
  EXPECT_EQ(http->pending.front().Request.Path, "/v1/scores");
}

TEST_F(OnlineGameServicesTest, TheQueueAndTheAccountOutliveTheRunAndABrokenQueueFileIsSetAside) {
  {
    auto services = SignedIn();
    services->ReportScore(70, kNormal);  // sent, never answered: the game is closed
  }
  EXPECT_EQ((std::filesystem::status(folder / "score_account.json").permissions() & std::filesystem::perms::group_read),
            std::filesystem::perms::none);
  {
    auto services = Make();
    // Nothing has been advanced yet, so the queue and the account were read while the object was
    // built. The score was sent but never answered, and so it is still in the saved queue.
    EXPECT_EQ(services->ScoresWaiting(), 1u);
    ASSERT_TRUE(services->Account());
    EXPECT_EQ(services->Account()->Name, "Rosa");
  }
  // The board is a number where a name belongs. The log gives the place of the bad entry, the file
  // is kept under a new name, and the queue starts empty.
  WriteText(folder / "score_outbox.json", "{\"waiting\": [{\"board\": 3}]}");
  auto services = Make();
  EXPECT_EQ(services->ScoresWaiting(), 0u);
  EXPECT_THAT(lines, Contains(HasSubstr("/waiting/0")));
  EXPECT_TRUE(std::filesystem::exists(folder / "score_outbox.json.corrupt-1"));
}

TEST_F(OnlineGameServicesTest, ThePlayersScoreLoadsFromTheServiceOrComesBackEmpty) {
  auto services = SignedIn();
  std::vector<std::optional<std::int64_t>> got;
  const auto record = [&](const std::string&, std::optional<LeaderboardScore> s) {
    // An empty result is recorded as nullopt, so "no score yet" (404) and "no answer" (0) look the
    // same to the caller.
    got.push_back(s ? std::optional<std::int64_t>(s->Value) : std::nullopt);
  };
  services->LoadPlayerScore(kNormal, record);
  services->LoadPlayerScore(kNormal, record);
  services->LoadPlayerScore(kNormal, record);
  EXPECT_EQ(http->Answer(200, R"({"score": 85, "rank": 2})").Path, "/v1/scores/me?board=Normal%20Mode%20Leaderboard");
  http->Answer(404, R"({"error": "no score on this board yet"})");
  http->Answer(0);
  EXPECT_TRUE(got.empty()) << "answers come through the frame's pump";
  services->Advance(0.0);
  EXPECT_EQ(got, (std::vector<std::optional<std::int64_t>>{85, std::nullopt, std::nullopt}));
}

TEST_F(OnlineGameServicesTest, TheLeaderboardOpensAtOnceAndSaysWhyItsRowsMayBeOld) {
  auto services = SignedIn();
  services->ShowLeaderboard(kNormal);
  ASSERT_EQ(shown->shown.size(), 1u);
  EXPECT_EQ(shown->shown[0].Status, "Loading the scores...");
  EXPECT_FALSE(shown->shown[0].RowsKnown);
  // Two requests are waiting at this point, and both get the same rows.
  http->Answer(200, R"({"rows": [{"rank": 1, "name": "Ana", "score": 90, "you": false},
                                 {"rank": 2, "name": "Rosa", "score": 80, "you": true}]})");
  http->Answer(200, R"({"rows": [{"rank": 1, "name": "Ana", "score": 90, "you": false},
                                 {"rank": 2, "name": "Rosa", "score": 80, "you": true}]})");
  services->Advance(0.0);
  // Refers into the presenter's list, so it must not be used once another page is shown, as adding
  // to the vector may move its elements.
  const LeaderboardPage& page = shown->shown.back();
  ASSERT_EQ(page.Rows.size(), 2u);
  EXPECT_TRUE(page.Rows[1].IsPlayer);
  EXPECT_EQ(page.Status, "");
  // A score waiting, and then the service away.
  services->TakeGameSeed();
  services->ReportScore(95, kNormal);
  http->Answer(0);
  services->Advance(0.0);
  services->ShowLeaderboard(kNormal);
  EXPECT_EQ(shown->shown.back().Status, "Offline: these scores may be old - 1 score waits to be sent");
  // The two rows from the earlier answer are still shown while the service is away.
  EXPECT_EQ(shown->shown.back().Rows.size(), 2u);
}

TEST_F(OnlineGameServicesTest, TheRunSignsInQuietlyAtItsStartAndAnnouncesOnlyASignInAskedFor) {
  int announced = 0;
  {
    auto services = Make();
    const auto connection = services->OnLoginSucceeded.Connect([&] { ++announced; });
    // Initialize is not called here: advancing the clock to 0.5 seconds is enough to sign in, and
    // no login is announced.
    services->Advance(0.5);
    EXPECT_TRUE(services->IsInitialized()) << "nobody pressed a leaderboard button";
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(http->pending.front().Request.Path, "/v1/accounts");
  }
  // A button pressed before the quiet sign-in lands is answered by it, on the same frame.
  auto services = Make();
  const auto connection = services->OnLoginSucceeded.Connect([&] { ++announced; });
  services->Advance(0.2);
  services->Initialize();
  // 0.2 and 0.3 make the half second counted from the start, so the button press at 0.2 does not
  // restart the delay.
  services->Advance(0.3);
  EXPECT_TRUE(services->IsInitialized());
  EXPECT_EQ(announced, 1);
}

TEST_F(OnlineGameServicesTest, EachGameTakesTheReadySeedAndAGameWithoutOneIsShownAsNotRanked) {
  {
    auto services = SignedIn();
    EXPECT_EQ(services->ReadySeed(), kSeedValue);
  }
  // Kept on the device: a game begun offline in a later run is still played on it.
  auto services = Make();
  services->Advance(0.5);
  EXPECT_TRUE(http->pending.empty()) << "an account and a seed at hand: nothing to ask for";
  EXPECT_EQ(services->TakeGameSeed(), kSeedValue);
  EXPECT_FALSE(std::filesystem::exists(folder / "score_seed.json")) << "a seed serves one game";
  EXPECT_EQ(http->Answer(0).Path, "/v1/seeds");  // the next one; the service is away
  services->Advance(0.0);
  // Reported before the next game begins, so its list of seeds holds just the first game's seed.
  // The 130 reported below also carries a null for the game that had none.
  services->ReportScore(120, kNormal);
  // The next game finds none ready: played on the run's own seed, and said so from the start.
  EXPECT_EQ(services->TakeGameSeed(), std::nullopt);
  services->ReportScore(130, kNormal);
  services->ShowLeaderboard(kNormal);
  EXPECT_THAT(shown->shown.back().Status, HasSubstr("Not ranked: 130 (played offline"));
  EXPECT_THAT(lines, Contains(HasSubstr("its score will not be ranked")));
  // These answers fail the requests still open, so the next request comes from the retry after the
  // wait.
  http->Answer(0);
  http->Answer(0);
  services->Advance(0.0);

  // Back online: the next seed, then the scores, each with the seeds of the run's games so far.
  services->Advance(20.0);
  // The seed is asked for before the scores, which then follow one by one. Seed 77 is ready but no
  // game has taken it, so it appears in neither score's list.
  ASSERT_EQ(http->pending.size(), 1u);
  EXPECT_EQ(http->Answer(201, R"({"seed": 77, "expires_at": 9999999999})").Path, "/v1/seeds");
  services->Advance(0.0);
  EXPECT_EQ(services->ReadySeed(), 77u);
  EXPECT_THAT(http->Answer(201, R"({"status": "accepted", "best": 120, "rank": 1})").Body,
              HasSubstr("\"game_seeds\":[8812734]"));
  services->Advance(0.0);
  EXPECT_THAT(http->Answer(422, R"({"status": "refused", "refused": "the game was played offline"})").Body,
              HasSubstr("\"game_seeds\":[8812734,null]"));
  services->Advance(0.0);
  services->ShowLeaderboard(kNormal);
  // The reason given by the service now stands in the brackets, in place of the note made on the
  // device.
  EXPECT_THAT(shown->shown.back().Status, HasSubstr("Not ranked: 130 (the game was played offline)"));

  // A seed about to expire is not played on.
  WriteText(folder / "score_seed.json",
            R"({"account": "1b4e28ba-2fa1-41d2-883f-0016d3cca427", "seed": 9, "expires_at": 1000})");
  // The account matches the saved one, but an expiry of 1000 is long past, so the seed is not
  // offered. The temporary object is gone after this statement and http and shown were pointed at
  // its parts, so neither may be used below.
  EXPECT_EQ(Make()->ReadySeed(), std::nullopt);
}

TEST_F(OnlineGameServicesTest, AScoreWaitingFromAnEarlierRunsOfflineGameIsShownAsNotRankedAtOnce) {
  // The last entry of game_seeds belongs to the game that made the score. [7, null] ends with a
  // game without a seed and is marked not ranked, while [null, 9] ends with a seeded game and gets
  // no mark, despite the earlier null.
  WriteText(folder / "score_outbox.json", R"({"version": 1, "waiting": [
      {"board": "Normal Mode Leaderboard", "score": 120, "submission": {"game_seeds": [7, null]}},
      {"board": "Extreme Mode Leaderboard", "score": 300, "submission": {"game_seeds": [null, 9]}}]})");
  auto services = SignedIn();
  services->ShowLeaderboard(kNormal);
  EXPECT_THAT(shown->shown.back().Status, HasSubstr("\nNot ranked: 120 (played offline)"));
  services->ShowLeaderboard(test::kExtreme);
  EXPECT_THAT(shown->shown.back().Status, ::testing::Not(HasSubstr("Not ranked")));
}

}  // namespace
}  // namespace platform
