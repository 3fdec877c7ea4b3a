/*
 * Exercises how GameManager reads and writes the best score, per mode, on the device and on an
 * online leaderboard. GetHighScore takes the device's value at once and, when signed in, also
 * queues an online load that the fake services hold until a test finishes it, so late, empty and
 * orphaned answers can be played out in order. SetHighScore writes the device's store in any phase
 * but reports online only when signed in and in the GameOver phase. The last test covers the saved
 * tutorial flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_state/game_manager.h"
#include "game_state/save_keys.h"
#include "tests/game_state/game_state_fixture.h"

namespace eatery {
namespace {

using Mode = GameManager::GameMode;

class HighScoreTest : public test::GameStateTest {
 protected:
  // The world keeps a plain pointer to the fake. TearDown resets the world before the fixture's
  // members are destroyed, so the pointer is not left dangling.
  HighScoreTest() { world->SetService<platform::GameServices>(&services); }

  GameManager& game = Make<GameManager>("GameManager");
  test::FakeGameServices services;
};

TEST_F(HighScoreTest, AFreshDeviceSavesZeroForTheModeOnTheFirstRead) {
  struct Case {
    Mode mode;
    const char* created;
    const char* untouched;
  };
  const Case cases[] = {{Mode::Normal, SaveKeys::HighScoreNormal, SaveKeys::HighScoreExtreme},
                        {Mode::Extreme, SaveKeys::HighScoreExtreme, SaveKeys::HighScoreNormal}};
  for (const Case& c : cases) {
    // Each case gets its own file, so a key created for one mode cannot hide a missing or extra
    // key in the other.
    platform::SaveStore fresh(folder / (std::string(c.created) + ".json"));
    world->SetService<platform::SaveStore>(&fresh);
    game.CurrentGameMode = c.mode;
    // Set again for each case: the first one leaves 0 here, which would let the second pass
    // without any read.
    game.HighestScore = 999;
    game.GetHighScore();
    EXPECT_EQ(game.HighestScore, 0);
    EXPECT_TRUE(fresh.HasKey(c.created));
    // The fallback of -1 tells a saved 0 from a missing key.
    EXPECT_EQ(fresh.GetInt(c.created, -1), 0);
    EXPECT_FALSE(fresh.HasKey(c.untouched));
    // A second store opened on the same file sees only what has reached the disk, not what the
    // first holds in memory.
    EXPECT_EQ(platform::SaveStore(fresh.File()).GetInt(c.created, -1), 0) << "persisted";
    // The fresh store ends with this iteration, so the world must be handed the fixture's store
    // before then.
    world->SetService<platform::SaveStore>(store.get());
  }
}

TEST_F(HighScoreTest, TheTwoModesNeverShareASavedValueOrALeaderboard) {
  services.SignedIn = true;
  // Without this phase the scores would be saved but not reported, and the list below would stay
  // empty.
  game.CurrentGamePhase = GameManager::GamePhase::GameOver;
  game.CurrentGameMode = Mode::Extreme;
  game.CurrentScore = 70;
  game.SetHighScore();
  game.CurrentGameMode = Mode::Normal;
  game.CurrentScore = 30;
  game.SetHighScore();

  EXPECT_EQ(store->GetInt(SaveKeys::HighScoreExtreme), 70);
  EXPECT_EQ(store->GetInt(SaveKeys::HighScoreNormal), 30);
  using Report = std::pair<std::int64_t, std::string>;
  EXPECT_EQ(services.Reported,
            (std::vector<Report>{{70, "Extreme Mode Leaderboard"}, {30, "Normal Mode Leaderboard"}}));

  game.GetHighScore();
  game.CurrentGameMode = Mode::Extreme;
  game.GetHighScore();
  // Loads finish oldest first, so the names come back in the order of the two reads: Normal, then
  // Extreme.
  EXPECT_EQ(services.FinishScoreLoad(30), "Normal Mode Leaderboard");
  EXPECT_EQ(services.FinishScoreLoad(70), "Extreme Mode Leaderboard");
}

TEST_F(HighScoreTest, NotSignedInTheDeviceBestIsReadAndOnlyTheDeviceIsWritten) {
  store->SetInt(SaveKeys::HighScoreNormal, 80);
  game.GetHighScore();
  EXPECT_EQ(game.HighestScore, 80);
  EXPECT_EQ(services.PendingLoads(), 0u);

  game.CurrentScore = 20;  // saved as given: the caller compares, the store just replaces
  game.SetHighScore();
  EXPECT_EQ(store->GetInt(SaveKeys::HighScoreNormal), 20);
  EXPECT_TRUE(services.Reported.empty());
  EXPECT_EQ(game.HighestScore, 80);
}

TEST_F(HighScoreTest, SignedInTheOnlineBestWinsOverTheDeviceAndArrivesLate) {
  services.SignedIn = true;
  store->SetInt(SaveKeys::HighScoreNormal, 50);
  game.GetHighScore();
  EXPECT_EQ(game.HighestScore, 50);  // until the answer comes, the device's best
  ASSERT_EQ(services.PendingLoads(), 1u);

  services.FinishScoreLoad(20);
  EXPECT_EQ(game.HighestScore, 20);
  EXPECT_EQ(logLines, (std::vector<std::string>{"Your score is: 20"}));

  // With 20 online and 50 saved, 35 shows that the write replaces a higher device value without
  // comparing.
  game.CurrentScore = 35;  // between the online and the device best
  game.CurrentGamePhase = GameManager::GamePhase::GameOver;
  game.SetHighScore();
  EXPECT_EQ(store->GetInt(SaveKeys::HighScoreNormal), 35);
  EXPECT_EQ(services.Reported.back(), (std::pair<std::int64_t, std::string>{35, "Normal Mode Leaderboard"}));
  EXPECT_EQ(game.HighestScore, 20);  // refreshed only by the next game scene's load
}

TEST_F(HighScoreTest, AScoreSavedMidGameStaysOnTheDeviceAndOnlyTheFinishedGamesIsReported) {
  // A sign-in that lands during play saves the score so far (the login handler); a replay of the
  // game could not prove an unfinished score, so it is not reported.
  services.SignedIn = true;
  game.CurrentGamePhase = GameManager::GamePhase::Guess;
  game.CurrentScore = 25;
  game.SetHighScore();
  EXPECT_EQ(store->GetInt(SaveKeys::HighScoreNormal), 25);
  EXPECT_TRUE(services.Reported.empty());
  game.CurrentGamePhase = GameManager::GamePhase::GameOver;
  game.CurrentScore = 40;
  game.SetHighScore();
  EXPECT_EQ(services.Reported, (std::vector<std::pair<std::int64_t, std::string>>{{40, "Normal Mode Leaderboard"}}));
}

TEST_F(HighScoreTest, AGameOverBeforeTheOnlineAnswerComparesAgainstTheDeviceBestNot999) {
  // The connection is slow or lost: the load never completes before the game ends.
  services.SignedIn = true;
  // The read sets HighestScore to 40 straight away, so 60 counts as a new best; against the
  // default of 999 it would not.
  store->SetInt(SaveKeys::HighScoreNormal, 40);
  game.GetHighScore();
  ASSERT_EQ(services.PendingLoads(), 1u);
  game.CurrentScore = 60;
  ASSERT_GT(game.CurrentScore, game.HighestScore) << "the result window saves a new best";
  game.SetHighScore();
  EXPECT_EQ(store->GetInt(SaveKeys::HighScoreNormal), 60);
  game.CurrentScore = 30;
  EXPECT_LT(game.CurrentScore, game.HighestScore) << "a lower score does not replace the best";
}

TEST_F(HighScoreTest, NoOnlineScoreFallsBackToTheDeviceWithALogLine) {
  services.SignedIn = true;
  game.CurrentGameMode = Mode::Extreme;
  store->SetInt(SaveKeys::HighScoreExtreme, 45);
  game.GetHighScore();
  // An empty answer leaves the 45 already read from the device in place.
  services.FinishScoreLoad(std::nullopt);
  EXPECT_EQ(game.HighestScore, 45);
  EXPECT_EQ(logLines,
            (std::vector<std::string>{"You don't have any score reported to leaderboard Extreme Mode Leaderboard"}));
}

TEST_F(HighScoreTest, AScoreLoadedAfterTheManagerIsGoneIsDropped) {
  services.SignedIn = true;
  game.GetHighScore();
  // The fake still holds the load's callback after the manager is destroyed. From here on `game`
  // refers to a dead object, so the test looks only at the log, where an accepted answer would
  // have written the score.
  world->Destroy(game.Object());
  world->FlushDestroyed();
  services.FinishScoreLoad(10);
  EXPECT_TRUE(logLines.empty());
}

TEST_F(HighScoreTest, TheTutorialFlagIsSavedOnceAndLetsTheFirstWaveIn) {
  test::FakeQueue queue;
  world->SetService<QueueControl>(&queue);
  EXPECT_FALSE(game.GetFirstTutorialStatus());
  EXPECT_FALSE(store->HasKey(SaveKeys::TutorialDone));  // reading never creates it

  game.CompleteTutorial();
  EXPECT_TRUE(game.IsTutorialDone);
  EXPECT_EQ(queue.Spawns, 1);
  EXPECT_TRUE(store->GetBool(SaveKeys::TutorialDone));

  // Clearing the flag in memory means the true result below can come only from the store, and the
  // read must set the flag again.
  game.IsTutorialDone = false;
  EXPECT_TRUE(game.GetFirstTutorialStatus());
  EXPECT_TRUE(game.IsTutorialDone);
}

}  // namespace
}  // namespace eatery
