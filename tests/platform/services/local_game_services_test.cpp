#include "platform/services/local_game_services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/file_system.h"
#include "platform/scene/world.h"
#include "tests/platform/services/services_test_support.h"

namespace platform {
namespace {

using test::kExtreme;
using test::kNormal;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Scores = std::vector<std::int64_t>;

// Notes each login notification with the world's frame number at the time.
struct LoginListener {
  // The handlers capture this, so a listener has to stay where it was built. The members are
  // declared with services first because the two connections are made from it.
  explicit LoginListener(GameServices& s)
      : services(s),
        succeeded(services.OnLoginSucceeded.Connect([this] { Succeeded(); })),
        failed(services.OnLoginFailed.Connect([this] { Failed(); })) {}
  void Succeeded() { heard.push_back("succeeded@" + Stamp()); }
  void Failed() {
    heard.push_back("failed@" + Stamp());
    // Each failure uses up one retry and calls Initialize from inside the handler, which is the
    // re-entrant case a later test needs.
    if (retries-- > 0) services.Initialize();
  }
  // Tests that call Advance directly have no world and therefore no frame number, so their entries
  // end in "-".
  std::string Stamp() const { return world ? std::to_string(world->Clock().FrameCount) : "-"; }

  GameServices& services;
  World* world = nullptr;
  int retries = 0;
  std::vector<std::string> heard;
  Connection succeeded;
  Connection failed;
};

// What LoadPlayerScore handed back.
struct LoadResult {
  std::string name;
  std::optional<LeaderboardScore> score;
};
struct LoadRecorder {
  GameServices::ScoreLoaded Handler() {
    // The handler writes through this, so the recorder must stay alive until the last load it was
    // handed to has been answered.
    return [this](const std::string& name, std::optional<LeaderboardScore> score) { results.push_back({name, score}); };
  }
  std::vector<LoadResult> results;
};

class RecordingShell : public DeviceShell {
 public:
  // The service owns the shell, so the calls are written to a vector that the test keeps and can
  // read at any time.
  explicit RecordingShell(std::vector<std::string>* journal) : calls(journal) {}
  void ShowAlert(const std::string& title, const std::string& message) override {
    calls->push_back("alert " + title + " / " + message);
  }
  bool OpenUrl(const std::string& address) override {
    calls->push_back("open " + address);
    return true;
  }

 private:
  std::vector<std::string>* calls;
};

class RecordingPresenter : public LeaderboardPresenter {
 public:
  // The pages are kept outside for the same reason: the presenter is moved into the service.
  explicit RecordingPresenter(std::vector<LeaderboardPage>* pages) : shown(pages) {}
  void Present(const LeaderboardPage& page) override { shown->push_back(page); }

 private:
  std::vector<LeaderboardPage>* shown;
};

using LocalGameServicesTest = test::ServicesTest;

// --- Sign-in -------------------------------------------------------------------------------------

struct SignInCase {
  const char* setting;  // the --sign-in value
  std::int64_t frame;   // at 60 frames a second
  const char* outcome;
};

class SignInTimingTest : public test::ServicesTest, public ::testing::WithParamInterface<SignInCase> {};

// For "ok" the loop makes 29 silent steps and the 30th, at 0.5 s, brings "succeeded@30". "slow"
// answers on frame 300, at 5 s.
TEST_P(SignInTimingTest, AnswersOnTheFrameClockAtTheSettingsDelayEvenWhilePaused) {
  const auto answer = ParseSignInAnswer(GetParam().setting);
  ASSERT_TRUE(answer.has_value());
  World world;
  // The world owns the service and advances it from Step; the reference lives as long as the
  // world.
  auto& services = world.AddSystem(std::make_unique<LocalGameServices>(Def(*answer)));
  LoginListener listener(services);
  listener.world = &world;
  world.Clock().TimeScale = 0.0f;  // the pause: sign-in runs on unscaled time

  services.Initialize();
  EXPECT_THAT(listener.heard, IsEmpty());  // never inside the call
  EXPECT_TRUE(services.IsSignInPending());
  for (std::int64_t frame = 1; frame < GetParam().frame; ++frame) world.Step(1.0 / 60);
  EXPECT_THAT(listener.heard, IsEmpty());
  EXPECT_FALSE(services.IsInitialized());

  world.Step(1.0 / 60);
  const std::string expected = std::string(GetParam().outcome) + "@" + std::to_string(GetParam().frame);
  EXPECT_THAT(listener.heard, ElementsAre(expected));
  EXPECT_EQ(services.IsInitialized(), std::string(GetParam().outcome) == "succeeded");
  EXPECT_FALSE(services.IsSignInPending());

  // Ten more seconds, twice the longest delay, would bring out a repeated answer.
  for (int frame = 0; frame < 600; ++frame) world.Step(1.0 / 60);
  EXPECT_EQ(listener.heard.size(), 1u);  // one answer per sign-in
}

// The last argument names each case after its setting, which works because these are plain
// letters, as test names require.
INSTANTIATE_TEST_SUITE_P(Settings, SignInTimingTest,
                         ::testing::Values(SignInCase{"ok", 30, "succeeded"}, SignInCase{"fail", 30, "failed"},
                                           SignInCase{"slow", 300, "succeeded"}),
                         [](const ::testing::TestParamInfo<SignInCase>& c) { return std::string(c.param.setting); });

// The match is exact: case counts, and "slowly" shows that beginning with a known word is not
// enough.
TEST(SignInAnswerTest, OnlyTheThreeSettingsParse) {
  EXPECT_FALSE(ParseSignInAnswer("").has_value());
  EXPECT_FALSE(ParseSignInAnswer("OK").has_value());
  EXPECT_FALSE(ParseSignInAnswer("slowly").has_value());
}

TEST_F(LocalGameServicesTest, InitializeWhilePendingOrSignedInStartsNothingNew) {
  LocalGameServices services(Def());
  LoginListener listener(services);

  services.Initialize();
  services.Advance(0.3);
  services.Initialize();  // would move the answer to 0.8 s, or answer twice, if it restarted
  // Brings the total to 0.5 s since the first Initialize, exactly when the original answer is due.
  services.Advance(0.2);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"succeeded@-"}));

  services.Initialize();  // already signed in
  EXPECT_FALSE(services.IsSignInPending());
  services.Advance(10.0);
  EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(LocalGameServicesTest, ReplayingAnOnlineRunItSignsInQuietlyAndGivesTheGamesTheirSeeds) {
  auto def = Def();
  // An empty entry stands for a game that had no seed; it still takes its place in the list, so
  // the third game gets 90 and not the second.
  def.OnlineGameSeeds = std::vector<std::optional<std::uint64_t>>{88, std::nullopt, 90};
  LocalGameServices services(std::move(def));
  LoginListener listener(services);
  services.Advance(0.5);
  EXPECT_TRUE(services.IsInitialized());
  EXPECT_TRUE(listener.heard.empty()) << "nothing asked for this sign-in";
  // Braces fix the order of evaluation from left to right, so the results line up with the order
  // of the games. The fourth call goes past the end of the list and gets no seed, but still counts
  // as a game begun.
  const std::vector<std::optional<std::uint64_t>> given = {services.TakeGameSeed(), services.TakeGameSeed(),
                                                           services.TakeGameSeed(), services.TakeGameSeed()};
  EXPECT_EQ(given, (std::vector<std::optional<std::uint64_t>>{88, std::nullopt, 90, std::nullopt}));
  EXPECT_EQ(services.GamesBegun(), 4u);

  // Not replaying: no seeds, and no sign-in unless asked for.
  LocalGameServices plain(Def());
  plain.Advance(1.0);
  EXPECT_FALSE(plain.IsInitialized());
  EXPECT_EQ(plain.TakeGameSeed(), std::nullopt);
}

TEST_F(LocalGameServicesTest, AFailedSignInCanBeRetriedFromItsOwnHandlerAndFailsAgainLater) {
  LocalGameServices services(Def(SignInAnswer::Fail));
  LoginListener listener(services);
  listener.retries = 1;

  services.Initialize();
  // The failure is reported within this call and its handler asks for a new sign-in at once. Were
  // the new delay measured from the old start, the second failure would already be due.
  services.Advance(0.5);
  EXPECT_EQ(listener.heard.size(), 1u);  // the retry waits its own delay, not this Advance
  EXPECT_TRUE(services.IsSignInPending());
  services.Advance(0.49);
  EXPECT_EQ(listener.heard.size(), 1u);
  // 0.49 and 0.01 make up the retry's own 0.5 s. No retries remain, so nothing is pending
  // afterwards.
  services.Advance(0.01);
  EXPECT_EQ(listener.heard.size(), 2u);
  EXPECT_FALSE(services.IsInitialized());
  EXPECT_FALSE(services.IsSignInPending());
}

// --- Scores --------------------------------------------------------------------------------------

TEST_F(LocalGameServicesTest, PlayerScoreLoadsLaterAsTheBestReportedOrNoneWhereThereIsNone) {
  auto services = SignedIn();
  services->ReportScore(95, kNormal);
  // Cut to 32 bits this would become 705032704, which is still the best of the three but no longer
  // the value expected below.
  services->ReportScore(5'000'000'000, kNormal);  // needs all 64 bits
  services->ReportScore(120, kNormal);

  LoadRecorder loads;
  services->LoadPlayerScore(kNormal, loads.Handler());
  // Nothing was reported under this name, and the load must still be answered, with an empty score
  // instead of silence.
  services->LoadPlayerScore(kExtreme, loads.Handler());
  EXPECT_THAT(loads.results, IsEmpty());
  services->Advance(0.2);
  EXPECT_THAT(loads.results, IsEmpty());
  // 0.2 and 0.05 add up to the load delay of 0.25 s.
  services->Advance(0.05);

  ASSERT_EQ(loads.results.size(), 2u);  // in the order asked
  EXPECT_EQ(loads.results[0].name, kNormal);
  ASSERT_TRUE(loads.results[0].score.has_value());
  EXPECT_EQ(loads.results[0].score->Value, 5'000'000'000);
  EXPECT_EQ(loads.results[1].name, kExtreme);
  EXPECT_FALSE(loads.results[1].score.has_value());  // the modes never share a leaderboard
}

TEST_F(LocalGameServicesTest, ALoadAskedForFromAHandlerWaitsItsOwnDelay) {
  auto services = SignedIn();
  int answers = 0;
  services->LoadPlayerScore(kNormal, [&](const std::string&, std::optional<LeaderboardScore>) {
    ++answers;
    if (answers == 1) {
      // The second load is asked for while the first is being answered. It must neither run in the
      // same Advance nor inherit time that has already passed.
      services->LoadPlayerScore(kNormal, [&](const std::string&, std::optional<LeaderboardScore>) { ++answers; });
    }
  });
  services->Advance(0.25);
  EXPECT_EQ(answers, 1);
  services->Advance(0.2);
  EXPECT_EQ(answers, 1);
  services->Advance(0.05);
  EXPECT_EQ(answers, 2);
}

TEST_F(LocalGameServicesTest, ALoadSeesAScoreReportedWhileItWasUnderWay) {
  auto services = SignedIn();
  LoadRecorder loads;
  services->LoadPlayerScore(kNormal, loads.Handler());
  services->ReportScore(40, kNormal);
  // The best score is looked up when the answer is due, not when it was asked for, so the 40
  // reported in between is found.
  services->Advance(0.25);
  ASSERT_EQ(loads.results.size(), 1u);
  ASSERT_TRUE(loads.results[0].score.has_value());
  EXPECT_EQ(loads.results[0].score->Value, 40);
}

TEST_F(LocalGameServicesTest, WithoutSignInReportsAreDroppedAndLoadsFindNothing) {
  {
    // This signed-in instance saves a 300 and is gone before the next one reads the same file.
    auto early = SignedIn();
    early->ReportScore(300, kNormal);
  }
  LocalGameServices services(Def());  // same file, not signed in yet
  services.ReportScore(500, kNormal);
  EXPECT_THAT(lines.back(), HasSubstr("not signed in"));
  LoadRecorder loads;
  services.LoadPlayerScore(kNormal, loads.Handler());
  services.Advance(0.25);
  ASSERT_EQ(loads.results.size(), 1u);
  // The load finds nothing although the file holds a score: without sign-in the answer is empty.
  EXPECT_FALSE(loads.results[0].score.has_value());
  // KeptScores reads what is stored whether or not anyone is signed in. It shows the old 300 and
  // proves that the 500 was not added.
  EXPECT_EQ(services.KeptScores(kNormal), Scores{300});
}

TEST_F(LocalGameServicesTest, AScoreForAnUnconfiguredLeaderboardIsLoggedAndDropped) {
  auto services = SignedIn();
  // The name is misspelt on purpose. Names must match in full, and a near miss must not land on
  // the similar leaderboard.
  services->ReportScore(77, "Normal Mode Leaderbord");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("\"Normal Mode Leaderbord\""));
  EXPECT_THAT(lines[0], HasSubstr("77 dropped"));
  EXPECT_THAT(services->KeptScores(kNormal), IsEmpty());
  // A dropped score changes nothing, so no file is written for it.
  EXPECT_FALSE(std::filesystem::exists(LeaderboardFile()));

  LoadRecorder loads;
  services->LoadPlayerScore("Normal Mode Leaderbord", loads.Handler());
  services->Advance(0.25);
  ASSERT_EQ(loads.results.size(), 1u);
  EXPECT_FALSE(loads.results[0].score.has_value());
}

TEST_F(LocalGameServicesTest, KeepsTheTenBestHighestFirstWithEqualScoresSideBySide) {
  auto services = SignedIn();
  // Twelve scores in mixed order, two of them equal. The ten best stay and 0 and -5 fall off the
  // end.
  for (const std::int64_t score : {30, 10, 80, 50, 50, 20, 90, 0, -5, 70, 60, 40}) services->ReportScore(score, kNormal);
  EXPECT_EQ(services->KeptScores(kNormal), (Scores{90, 80, 70, 60, 50, 50, 40, 30, 20, 10}));
  services->ReportScore(10, kNormal);  // ties the lowest kept: the older one stays, no room
  // 85 goes in second place, which pushes out the 10 that had been last.
  services->ReportScore(85, kNormal);
  EXPECT_EQ(services->KeptScores(kNormal), (Scores{90, 85, 80, 70, 60, 50, 50, 40, 30, 20}));
}

TEST_F(LocalGameServicesTest, ScoresSurviveANewInstanceInAReadableFile) {
  {
    auto services = SignedIn();
    services->ReportScore(120, kNormal);
    services->ReportScore(45, kExtreme);
    services->ReportScore(95, kNormal);
  }
  const std::string text = ReadText(LeaderboardFile());
  // The scores are filed under the leaderboard's id, with the readable name beside it, and are
  // written best first whatever the order of the reports.
  EXPECT_THAT(text, HasSubstr("\"eat-normal-7Kq2Vx9\": {\"name\": \"Normal Mode Leaderboard\", \"scores\": [120, 95]}"));
  // Saving must leave no temporary file behind in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(LeaderboardFile().parent_path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

  auto again = SignedIn();
  EXPECT_EQ(again->KeptScores(kNormal), (Scores{120, 95}));
  EXPECT_EQ(again->KeptScores(kExtreme), Scores{45});
  LoadRecorder loads;
  again->LoadPlayerScore(kNormal, loads.Handler());
  again->Advance(0.25);
  ASSERT_EQ(loads.results.size(), 1u);
  ASSERT_TRUE(loads.results[0].score.has_value());
  EXPECT_EQ(loads.results[0].score->Value, 120);
  EXPECT_THAT(lines, IsEmpty());
}

TEST_F(LocalGameServicesTest, ACorruptLeaderboardFileIsReportedSetAsideAndReplacedByTheNextScore) {
  // The second score is a string where a number belongs. One bad entry rejects the whole file, so
  // the valid 1 before it is not kept either.
  WriteText(LeaderboardFile(), "{\"version\": 1, \"leaderboards\": {\"eat-normal-7Kq2Vx9\": {\"name\": \"x\", \"scores\": [1, \"2\"]}}}");
  LocalGameServices services(Def());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr(LeaderboardFile().string()));
  EXPECT_THAT(lines[0], HasSubstr("/leaderboards/eat-normal-7Kq2Vx9/scores/1: expected an integer"));
  EXPECT_THAT(lines[0], HasSubstr("leaderboards.json.corrupt-1"));
  // The service starts empty and the bad file has been moved away, which leaves its usual name
  // free for the next save.
  EXPECT_THAT(services.KeptScores(kNormal), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(LeaderboardFile()));

  // A second bad file goes beside the first rather than over it.
  WriteText(LeaderboardFile(), "{\"version\": 1,");
  auto next = SignedIn();
  EXPECT_TRUE(std::filesystem::exists(LeaderboardFile().string() + ".corrupt-2"));
  next->ReportScore(60, kNormal);
  // Ends this instance first, so the score below can only have come from the file.
  next.reset();
  EXPECT_EQ(SignedIn()->KeptScores(kNormal), Scores{60});
  EXPECT_TRUE(std::filesystem::exists(LeaderboardFile().string() + ".corrupt-1"));
}

TEST_F(LocalGameServicesTest, AnUnwritableDataFolderIsReportedAndTheScoreStillCountsThisRun) {
  // A plain file where a folder is needed makes the save fail without relying on access rights.
  WriteText(folder / "blocked", "a file where a folder should be");
  auto def = Def();
  def.DataFolder = folder / "blocked" / "data";
  auto services = SignedIn(std::move(def));
  services->ReportScore(42, kNormal);
  // One message from the failed save and none from starting up: a data folder that is not there
  // yet is no error in itself.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("could not save the leaderboards"));
  EXPECT_EQ(services->KeptScores(kNormal), Scores{42});
}

// --- Configuration -------------------------------------------------------------------------------

TEST_F(LocalGameServicesTest, TheShippedConfigurationNamesBothModesLeaderboards) {
  FileSystem::SetAssetRoot(std::filesystem::path(EATERY_SOURCE_DIR) / "assets");
  auto def = Def();
  // With no configuration handed in, the service reads it from the asset root, here the real
  // assets folder of the source tree.
  def.Config.reset();
  auto services = SignedIn(std::move(def));
  EXPECT_EQ(services->Config().Leaderboards.size(), 2u);
  services->ReportScore(10, kNormal);
  services->ReportScore(20, kExtreme);
  EXPECT_EQ(services->KeptScores(kNormal), Scores{10});
  EXPECT_EQ(services->KeptScores(kExtreme), Scores{20});
  EXPECT_THAT(lines, IsEmpty());
}

TEST_F(LocalGameServicesTest, AMissingConfigurationIsReportedAndNoLeaderboardTakesScores) {
  // The test's own folder holds no configuration, so the read fails and the service goes on with
  // an empty list of leaderboards.
  FileSystem::SetAssetRoot(folder);
  auto def = Def();
  def.Config.reset();
  LocalGameServices services(std::move(def));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("config/game_services.json"));
  EXPECT_THAT(services.Config().Leaderboards, IsEmpty());
}

// --- Leaderboard screen --------------------------------------------------------------------------

TEST_F(LocalGameServicesTest, ShowLeaderboardPresentsTheKeptScoresOfThatLeaderboardOnly) {
  // Declared before the service so that it is destroyed after it, because the presenter keeps a
  // pointer to this vector.
  std::vector<LeaderboardPage> pages;
  auto def = Def();
  def.Presenter = std::make_unique<RecordingPresenter>(&pages);
  LocalGameServices services(std::move(def));

  services.ShowLeaderboard(kNormal);  // not signed in
  EXPECT_THAT(pages, IsEmpty());
  services.Initialize();
  services.Advance(0.5);

  // Signed in but without scores: a page is still presented, with its title and no rows.
  services.ShowLeaderboard(kNormal);
  services.ReportScore(120, kNormal);
  services.ReportScore(7, kNormal);
  services.ReportScore(999, kExtreme);
  services.ShowLeaderboard(kNormal);
  // An unknown leaderboard presents nothing and is named in the log, so the count of pages stays
  // at two.
  services.ShowLeaderboard("Sprint Leaderboard");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Title, kNormal);
  EXPECT_THAT(pages[0].Rows, IsEmpty());
  // Ranks count from 1 in order of score, the flag is set on the first row alone, and the 999 from
  // the other leaderboard does not appear.
  EXPECT_THAT(pages[1].Rows, ElementsAre(LeaderboardRow{1, "Player", 120, true}, LeaderboardRow{2, "Player", 7, false}));
  EXPECT_THAT(lines.back(), HasSubstr("\"Sprint Leaderboard\""));
}

// --- Alert and web addresses ---------------------------------------------------------------------

TEST_F(LocalGameServicesTest, HeadlessAlertAndAddressesGoToTheLog) {
  LocalGameServices services(Def());
  services.ShowAlert("Failed", "Failed to open leaderboard");
  // Without a shell the address is just logged, yet the call still reports success.
  EXPECT_TRUE(services.OpenUrl("https://example.com/eatery"));
  EXPECT_THAT(lines, ElementsAre("alert: Failed: Failed to open leaderboard", "open url: https://example.com/eatery"));
}

struct AddressCase {
  const char* address;
  bool opened;
};

class OpenUrlTest : public test::ServicesTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(OpenUrlTest, OnlyHttpAndHttpsAddressesReachTheShell) {
  std::vector<std::string> calls;
  auto def = Def();
  def.Shell = std::make_unique<RecordingShell>(&calls);
  LocalGameServices services(std::move(def));
  const std::string address = GetParam().address;

  EXPECT_EQ(services.OpenUrl(address), GetParam().opened);
  if (GetParam().opened) {
    // An accepted address is passed on exactly as written, including capitals in the scheme and
    // host.
    EXPECT_THAT(calls, ElementsAre("open " + address));
    EXPECT_THAT(lines, IsEmpty());
  } else {
    // A refusal must happen before the shell is called. It returns false and leaves a single line
    // in the log.
    EXPECT_THAT(calls, IsEmpty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("open url refused"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrlTest,
    ::testing::Values(AddressCase{"https://example.com", true}, AddressCase{"http://example.com/a?b=c#d", true},
                      AddressCase{"HTTPS://Example.com/Store", true}, AddressCase{"https://example.com:8080/", true},
                      AddressCase{"", false}, AddressCase{"example.com", false}, AddressCase{"https://", false},
                      AddressCase{"https:///path", false}, AddressCase{"https://@", false},
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
                      AddressCase{"ftp://example.com", false}, AddressCase{"mailto:a@example.com", false},
                      AddressCase{"https//example.com", false}, AddressCase{" https://example.com", false},
                      AddressCase{"https://example.com/a b", false}, AddressCase{"https://example.com/\n", false},
                      AddressCase{"https://ex\xc3\xa4mple.com", false}));

TEST_F(LocalGameServicesTest, ARefusedAddressIsLoggedOnOneSafeLine) {
  LocalGameServices services(Def());
  EXPECT_FALSE(services.OpenUrl("intent://x\nalert: forged line"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find('\n'), std::string::npos);
  // The line break in the address is replaced by "?", so text taken from an address cannot begin a
  // log line of its own that looks like an alert.
  EXPECT_THAT(lines[0], HasSubstr("intent://x?alert: forged line"));
}

}  // namespace
}  // namespace platform
