// The hint button through the real game scene: it works only while guessing, with hints left and
// an order open, and its badge counts down.
#include <gtest/gtest.h>

#include <string>

#include "tests/screens/ui_controller_fixture.h"

namespace eatery::test {
namespace {

class UIControllerHintTest : public UIControllerFixture {
 protected:
  static constexpr const char* kBadge = "Canvas/TopRightHUD/HintButton/Badge/HintCounter";

  // A tap on the hint button that must change nothing: hints, their text, score and phase.
  void ExpectHintRefused(const std::string& when) {
    SCOPED_TRACE(when);
    const int hints = Game().HintCounter;
    const int score = Game().CurrentScore;
    const GamePhase phase = Phase();
    const std::string badge = TextOf(kBadge);
    int raised = 0;
    platform::Connection used = GameManager::OnUseHint.In(World()).Connect([&] { ++raised; });
    if (Active(kHintButton))
      Tap(kHintButton);
    else
      Hud().UseHint();  // the button is hidden: as if it were pressed
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Game().HintCounter, hints);
    EXPECT_EQ(Game().CurrentScore, score);
    EXPECT_EQ(Phase(), phase);
    EXPECT_EQ(TextOf(kBadge), badge);
  }
};

TEST_F(UIControllerHintTest, AHintOnlyWhileGuessingWithHintsLeftAndAnOrderOpen) {
  Launch();
  SetOneDishWaves(2);
  StartGame();
  ASSERT_TRUE(RunUntil([this] { return Phase() == GamePhase::Seating && Queue().IsQueueReady(); }));
  ExpectHintRefused("Seating");
  SeatQueue({1, 4});
  ExpectHintRefused("Memorize");
  StartGuessing();
  Game().CurrentScore = 20;

  Tap(kHintButton);
  EXPECT_EQ(Phase(), GamePhase::Hint);
  EXPECT_EQ(Game().HintCounter, 2);
  EXPECT_EQ(TextOf(kBadge), "2");
  EXPECT_EQ(Game().CurrentScore, 15);
  ExpectHintRefused("Hint");
  ASSERT_TRUE(RunUntil([this] { return Phase() == GamePhase::Guess; }, 10.0));

  Tap(kPauseButton);
  ExpectHintRefused("Pause");
  Hud().UnPauseGame();
  ASSERT_TRUE(RunUntil([this] { return Phase() == GamePhase::Guess && TimeScale() == 1.0f; }, 2.0));

  // Two more use every hint; a fourth does nothing.
  for (const char* left : {"1", "0"}) {
    Tap(kHintButton);
    EXPECT_EQ(TextOf(kBadge), left);
    ASSERT_TRUE(RunUntil([this] { return Phase() == GamePhase::Guess; }, 10.0));
  }
  EXPECT_EQ(Game().CurrentScore, 5);
  ExpectHintRefused("no hints left");
}

TEST_F(UIControllerHintTest, NoHintOnceEveryOrderOfTheWaveIsClosed) {
  Launch();
  SeatFirstWave({2});
  const int wanted = Dishes(*Bubble(2))[0];
  StartGuessing();
  ASSERT_EQ(Game().CurrentActiveOrder, 1);
  Send(wanted, 2);
  ASSERT_TRUE(RunUntil([this] { return Game().CurrentActiveOrder == 0; }, 5.0));
  ASSERT_EQ(Phase(), GamePhase::Guess);
  ExpectHintRefused("every order closed");
}

}  // namespace
}  // namespace eatery::test
