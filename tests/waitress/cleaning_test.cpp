// Cleaning and the glove change through the real game scene: timings, in place, requests that meet
// other work, the outfit over two waves, and one change for one wave however often its end is
// announced.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/waitress/waitress_scene_fixture.h"

namespace eatery::test {
namespace {

using Vec3 = platform::Vec3;

class CleaningTest : public WaitressSceneFixture {
 protected:
  void SetUp() override {
    WaitressSceneFixture::SetUp();
    SeatWave({1, 1}, {3, 4});
    StartGuessing();
    Frames(2);
  }
  // Rising edges of the ready sign's scale while `seconds` pass.
  int SignShowsDuring(double seconds) {
    int shows = 0;
    bool up = Waitress().ReadySign->LocalScale.x > 0.0f;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      const bool nowUp = Waitress().ReadySign->LocalScale.x > 0.0f;
      if (nowUp && !up) ++shows;
      up = nowUp;
    }
    return shows;
  }
};

TEST_F(CleaningTest, ThreeUnitsAwayTheWipeEndsAt1_25sAndTheWalkBackStartsAt2_25s) {
  WaitressBehavior& w = Waitress();
  // Table-4 (bottom row, seat facing Left) is cleaned from CleanRightTableBottom.
  w.CleanRightTableBottom = Her().WorldPosition() + Vec3{3, 0, 0};
  LeavePlates(4, 2);
  Table(4).CleanTable();
  EXPECT_EQ(HerPhase(), WaitressPhase::Cleaning);
  EXPECT_TRUE(w.IsCleaning);
  const double arrival = SecondsUntil([&] { return State() == "clean"; });
  EXPECT_NEAR(arrival, 0.1, 1.5 / 60);
  EXPECT_TRUE(w.IsMirrored()) << "cleaning on the right side, mirrored";
  const double cleared = arrival + SecondsUntil([&] { return PlatesOn(4) == 0; });
  EXPECT_NEAR(cleared, 1.25, 1.5 / 60);
  EXPECT_EQ(HerPhase(), WaitressPhase::Ready);
  EXPECT_TRUE(Table(4).IsCleaned);
  EXPECT_TRUE(w.IsCleaning) << "busy through the pause";
  const double back = cleared + SecondsUntil([&] { return !w.IsCleaning; });
  EXPECT_NEAR(back, 2.25, 1.5 / 60);
}

TEST_F(CleaningTest, InPlaceItLastsTwoSecondsAndLeavesHerOnThePointUnmirrored) {
  WaitressBehavior& w = Waitress();
  Her().SetWorldPosition(w.CleanLeftTableBottom);
  LeavePlates(3, 1);
  Table(3).CleanTable();
  Frames(1);
  EXPECT_EQ(State(), "clean");
  const double done = SecondsUntil([&] { return PlatesOn(3) == 0; });
  EXPECT_NEAR(done, 2.0, 1.5 / 60);
  EXPECT_FALSE(w.IsCleaning);
  EXPECT_EQ(State(), "idle");
  EXPECT_FALSE(w.IsMirrored());
  Seconds(2);
  EXPECT_TRUE(Near(Her().WorldPosition(), w.CleanLeftTableBottom));
}

TEST_F(CleaningTest, ASecondTableTappedDuringACleaningOrItsPauseStaysDirty) {
  WaitressBehavior& w = Waitress();
  LeavePlates(3, 1);
  LeavePlates(4, 1);
  Table(3).CleanTable();
  Frames(5);
  Table(4).CleanTable();
  ASSERT_GT(SecondsUntil([&] { return PlatesOn(3) == 0; }), 0.0);
  Seconds(0.5);
  Table(4).CleanTable();  // in the pause
  ASSERT_GT(SecondsUntil([&] { return !w.IsCleaning; }), 0.0);
  Seconds(5);
  EXPECT_EQ(PlatesOn(4), 1);
  Table(4).CleanTable();
  ASSERT_GT(SecondsUntil([&] { return PlatesOn(4) == 0; }), 0.0);
}

TEST_F(CleaningTest, ACleaningTakesOverADeliveryAndTheDishIsNeverJudged) {
  WaitressBehavior& w = Waitress();
  const int dish = Dishes(*Bubble(4)).front();
  PutOnTray(dish);
  OrderBehavior::OnOrderDelivered.Raise(World(), *Bubble(4));
  Frames(3);
  LeavePlates(3, 1);
  Table(3).CleanTable();
  EXPECT_EQ(DishesOnTray(), 0);
  EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1);
  ASSERT_GT(SecondsUntil([&] { return PlatesOn(3) == 0; }), 0.0);
  EXPECT_TRUE(Near(Her().WorldPosition(), w.CleanLeftTableBottom));
  EXPECT_EQ(Bubble(4)->OrderDelivered, 0);
  EXPECT_TRUE(Bubble(4)->IsTimerRunning());
  EXPECT_TRUE(w.IsDelivering) << "until this cleaning's walk back";
  ASSERT_GT(SecondsUntil([&] { return !w.IsDelivering; }), 0.0);
  EXPECT_FALSE(w.IsCleaning);
}

TEST_F(CleaningTest, TheGloveChangeSwitchesAfterThreeSecondsAndIsReadyOneSecondLater) {
  WaitressBehavior& w = Waitress();
  PutOnTray(Dishes(*Bubble(3)).front());
  const bool outfit = w.SwitchColor;
  Game().UpdateWave();
  const double switched = SecondsUntil([&] { return State() == "switch"; });
  // A routine resumes in the first frame at or past its wait: one frame late at worst.
  EXPECT_NEAR(switched, 3.0, 2.5 / 60);
  EXPECT_EQ(HerPhase(), WaitressPhase::Preparing);
  EXPECT_NE(w.SwitchColor, outfit);
  EXPECT_EQ(DishesOnTray(), 0);
  EXPECT_EQ(Orders().CurrentDeliveryFoodId(), -1);
  const double ready = SecondsUntil([&] { return Queue().IsWaitressReady; });
  EXPECT_NEAR(ready, 1.0, 2.5 / 60);
  Frames(1);
  EXPECT_EQ(State(), outfit ? "idle" : "idle2");
}

TEST_F(CleaningTest, OneWaveEndsWithOneChangeWhateverOrderItsEndIsAnnouncedIn) {
  // Announced again while the change runs, or after it before anyone of the next wave is seated.
  const double secondAfter[] = {1.0, 5.0};
  for (double after : secondAfter) {
    SCOPED_TRACE("again after " + std::to_string(after) + " s");
    WaitressBehavior& w = Waitress();
    const bool outfit = w.SwitchColor;
    Queue().IsWaitressReady = false;
    Queue().QueueList.clear();  // the next wave stands ready: she shows the sign herself
    Game().UpdateWave();
    int shows = SignShowsDuring(after);
    Game().UpdateWave();
    shows += SignShowsDuring(8.0);
    EXPECT_NE(w.SwitchColor, outfit) << "her outfit changed";
    EXPECT_EQ(shows, 1);
  }
}

TEST_F(CleaningTest, TheReadySignPopsTo1_2SettlesAt1AndVanishesAfter2_1s) {
  platform::SceneObject& sign = *Waitress().ReadySign;
  Seconds(2.5);  // the first wave's sign is over
  Waitress().ShowReadySign();
  EXPECT_EQ(HerPhase(), WaitressPhase::Ready);
  EXPECT_EQ(Phase(), GameManager::GamePhase::Seating);
  EXPECT_EQ(Game().LastPhaseBeforePause, GameManager::GamePhase::Seating);
  EXPECT_FLOAT_EQ(sign.LocalScale.x, 0.0f);
  Seconds(0.1);
  EXPECT_NEAR(sign.LocalScale.x, 1.2f, 0.01f);
  Seconds(0.06);
  EXPECT_NEAR(sign.LocalScale.x, 1.0f, 0.01f);
  Seconds(1.9);
  EXPECT_NEAR(sign.LocalScale.x, 1.0f, 0.01f);
  Seconds(0.1);
  EXPECT_FLOAT_EQ(sign.LocalScale.x, 0.0f);
}

}  // namespace
}  // namespace eatery::test
