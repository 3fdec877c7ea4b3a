// A whole game lost through the real scene, in each mode: wrong dishes from the counter take the
// lives, the HUD ends the game and shows the result window with the best score, and restart
// starts a fresh game. Also the leaderboard button's sign-in.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game_state/save_keys.h"
#include "platform/services/leaderboard_screen.h"
#include "tests/screens/ui_controller_fixture.h"

namespace eatery::test {
namespace {

class UIControllerResultTest : public UIControllerFixture {
 protected:
  static constexpr const char* kResultWindow = "Canvas/ResultWindow";
  static constexpr const char* kStamp = "Canvas/ResultWindow/ExtremeStamp";

  platform::SaveStore& Store() { return *World().Service<platform::SaveStore>(); }

  // Customers on tables 1 and 4; every life but the last goes on wrong dishes to table 4, then
  // table 1 gets its dish (+10) and the last wrong dish ends the game: a final score of 5.
  void LoseTheGame(int mode) {
    SeatFirstWave({1, 4}, mode);
    const int wanted = Dishes(*Bubble(1))[0];
    const int wrong = WrongDishFor(4);
    StartGuessing();
    while (Game().CurrentLife > 1) Send(wrong, 4);
    Send(wanted, 1);
    ASSERT_EQ(Game().CurrentScore, 10);
    Send(wrong, 4);
    ASSERT_EQ(Game().CurrentLife, 0);
  }
};

TEST_F(UIControllerResultTest, LosingEveryLifeShowsTheResultSavesTheBestAndRestartStartsAFreshGame) {
  struct Case {
    int mode;
    int lives;
    const char* key;
    const char* otherKey;
    bool stamp;
  };
  for (const Case c : {Case{0, 3, SaveKeys::HighScoreNormal, SaveKeys::HighScoreExtreme, false},
                       Case{1, 1, SaveKeys::HighScoreExtreme, SaveKeys::HighScoreNormal, true}}) {
    SCOPED_TRACE(c.key);
    Launch();  // the data folder is kept between the cases: the other mode's best may be saved
    auto saved = [this](const char* key) {
      return Store().HasKey(key) ? std::optional<int>(Store().GetInt(key)) : std::nullopt;
    };
    const std::optional<int> otherBest = saved(c.otherKey);
    LoseTheGame(c.mode);
    EXPECT_EQ(Phase(), GamePhase::GameOver);
    EXPECT_FALSE(Active("Canvas/TopRightHUD"));
    EXPECT_EQ(LivesShown(), 0);
    const int hints = Game().HintCounter;
    Hud().UseHint();  // the hint button went with the top-right group; pressed anyway, nothing
    EXPECT_EQ(Game().HintCounter, hints);
    // The room, the lives and the score stay in sight for a last look before the window.
    EXPECT_TRUE(Active("Canvas/TopLeftHUD"));
    EXPECT_FLOAT_EQ(ScaleOf(kResultWindow), 0.0f);
    Seconds(UIController::kLastLookSeconds + 0.05);
    EXPECT_FALSE(Active("Canvas/TopLeftHUD"));
    EXPECT_FALSE(Sound().SourceGamePlayBGM->IsPlaying());
    EXPECT_TRUE(Sound().SourceResult->IsPlaying());
    // The window pops up; the scores are written when it has (0.25 s).
    ASSERT_TRUE(RunUntil([&] { return TextOf("Canvas/ResultWindow/ResultScore") == "5"; }, 1.0));
    EXPECT_TRUE(Active("Canvas/ResultWindow/NewBest")) << "a first score is a new best";
    EXPECT_FLOAT_EQ(ScaleOf(kResultWindow), 1.0f);
    EXPECT_EQ(TextOf("Canvas/ResultWindow/ResultHighScore"), "HIGHSCORE       5");
    EXPECT_EQ(Store().GetInt(c.key), 5);
    EXPECT_EQ(saved(c.otherKey), otherBest);
    EXPECT_EQ(Active(kStamp), c.stamp);
    if (c.stamp) {
      EXPECT_FLOAT_EQ(ScaleOf(kStamp), 1.5f);
      Seconds(0.6);
      EXPECT_FLOAT_EQ(ScaleOf(kStamp), 1.0f);
      EXPECT_EQ(World().FindByPath(kStamp)->GetComponent<platform::UIImage>()->Color.a, 1.0f);
    }

    Tap("Canvas/ResultWindow/RestartButton");
    EXPECT_EQ(World().CurrentSceneIndex(), 1);
    Frames(2);
    EXPECT_EQ(Game().CurrentLife, c.lives);
    EXPECT_EQ(LivesShown(), c.lives);
    EXPECT_EQ(Game().CurrentScore, 0);
    EXPECT_EQ(Game().CurrentGameMode, c.mode == 0 ? GameManager::GameMode::Normal : GameManager::GameMode::Extreme);
    EXPECT_EQ(Game().HighestScore, 5) << "the new game reads the best just saved";
    EXPECT_FLOAT_EQ(ScaleOf(kResultWindow), 0.0f);
    EXPECT_TRUE(Active("Canvas/TopLeftHUD"));
    ASSERT_TRUE(WaitForQueue()) << "the restarted game's first wave comes in";
  }
}

TEST_F(UIControllerResultTest, AFinalScoreEqualToTheBestSavesNothingAndOneMoreSavesIt) {
  struct Case {
    int best;
    std::string line;
    int saved;
  };
  for (const Case& c : {Case{5, "HIGHSCORE       5", 5}, Case{4, "HIGHSCORE       5", 5}, Case{6, "HIGHSCORE       6", 6}}) {
    SCOPED_TRACE(c.best);
    Launch();
    Store().SetInt(SaveKeys::HighScoreNormal, c.best);
    LoseTheGame(0);
    ASSERT_EQ(Store().GetInt(SaveKeys::HighScoreNormal), c.best) << "not saved before the window is up";
    ASSERT_TRUE(RunUntil([&] { return !TextOf("Canvas/ResultWindow/ResultHighScore").empty() &&
                                      TextOf("Canvas/ResultWindow/ResultScore") == "5"; }, 2.0));
    EXPECT_EQ(TextOf("Canvas/ResultWindow/ResultHighScore"), c.line);
    EXPECT_EQ(Active("Canvas/ResultWindow/NewBest"), c.best < 5) << "called out only when beaten";
    EXPECT_EQ(Store().GetInt(SaveKeys::HighScoreNormal), c.saved);
    EXPECT_EQ(Game().HighestScore, c.best) << "the best read at the start is not changed";
  }
}

TEST_F(UIControllerResultTest, TheLeaderboardButtonSignsInThenOpensTheModesBoardOrShowsTheAlert) {
  struct Case {
    platform::SignInMode signIn;
    int mode;
    const char* log;
    const char* board;  // nullptr: the alert instead
  };
  for (const Case& c : {Case{platform::SignInMode::Ok, 0, "User logged in successfully.", "Normal Mode Leaderboard"},
                        Case{platform::SignInMode::Ok, 1, "User logged in successfully.", "Extreme Mode Leaderboard"},
                        Case{platform::SignInMode::Fail, 0, "User login failed.", nullptr}}) {
    SCOPED_TRACE(c.log);
    LaunchSigningIn(c.signIn);
    logLines.clear();
    LoseTheGame(c.mode);
    Seconds(UIController::kLastLookSeconds + 0.5);
    Tap("Canvas/ResultWindow/LeaderboardButton");
    Seconds(1.0);  // the sign-in answers after half a second
    EXPECT_TRUE(Logged(c.log));
    platform::SceneObject* screen = World().FindByPath("LeaderboardScreen");
    if (c.board) {
      EXPECT_FALSE(Logged("alert: Failed: Failed to open leaderboard"));
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->GetComponent<platform::LeaderboardScreen>()->Page().Title, c.board);
    } else {
      EXPECT_TRUE(Logged("alert: Failed: Failed to open leaderboard"));
      EXPECT_EQ(screen, nullptr);
    }
  }
}

// A slow sign-in asked for on the result window or the home screen ends in the next game: no
// leaderboard opens over it (the sign-in itself holds).
TEST_F(UIControllerResultTest, ASignInAskedForBeforeTheGameOpensNoLeaderboardOverIt) {
  for (const char* where : {"the result window", "the home screen"}) {
    SCOPED_TRACE(where);
    LaunchSigningIn(platform::SignInMode::Slow);
    logLines.clear();
    if (std::string(where) == "the home screen") {
      Tap("Canvas/NormalModeLdButton");
      StartGame();
    } else {
      SeatFirstWave({2});
      StartGuessing();
      Game().CurrentLife = 1;
      Game().ReduceLife();
      Seconds(UIController::kLastLookSeconds + 0.5);
      Tap("Canvas/ResultWindow/LeaderboardButton");
      Tap("Canvas/ResultWindow/RestartButton");
    }
    ASSERT_EQ(World().CurrentSceneIndex(), 1);
    Seconds(6);  // past the slow sign-in's 5 s
    EXPECT_TRUE(Logged("User logged in successfully."));
    EXPECT_EQ(World().FindByPath("LeaderboardScreen"), nullptr);
    EXPECT_NE(Phase(), GamePhase::GameOver);
  }
}

}  // namespace
}  // namespace eatery::test
