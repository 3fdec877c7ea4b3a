// The queue through the real game scene: the entrance of each customer, the queue opening, the
// numbering across waves, the tutorial gate and a restart in the middle of a wave.
#include <gtest/gtest.h>

#include <vector>

#include "tests/customers/customer_scene_fixture.h"

namespace eatery::test {
namespace {

class EntranceTest : public CustomerSceneFixture {};

TEST_F(EntranceTest, CustomersEnterOneAtATimeThroughTheDoorTheScanAndTheBasin) {
  for (int waveSize : {2, 4}) {
    SCOPED_TRACE(waveSize);
    Launch();
    SetWaves({waveSize});
    std::vector<double> scans;
    std::vector<std::int64_t> queueReadyFrames;
    auto scanned = QueueManager::OnScanTemperature.In(World()).Connect([&] { scans.push_back(Time()); });
    auto opened = QueueManager::OnQueueReady.In(World()).Connect([&] { queueReadyFrames.push_back(World().Clock().FrameCount); });
    StartGame();

    const QueueManager& queue = Queue();
    const platform::Vec3 spawn = queue.SpawnSpotLeft;
    const float d1 = QueueManager::GetDuration(spawn, queue.EntranceSpot, 8.0f);
    ASSERT_EQ(static_cast<int>(queue.QueueList.size()), waveSize);
    for (int i = 1; i <= waveSize; ++i) ASSERT_NE(Customer(i), nullptr) << "Customer-" << i;
    const double start = Time();

    for (int i = 0; i < waveSize; ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(RunUntil([&] { return static_cast<int>(scans.size()) > i; }, 20.0));
      CustomerBehavior& c = *Customer(i + 1);
      // At the door, facing left, standing; everyone behind still waits outside.
      EXPECT_TRUE(Near(c.Object().WorldPosition(), queue.EntranceSpot));
      EXPECT_EQ(c.CustomerAnimator->CurrentState(), "idle");
      for (int later = i + 2; later <= waveSize; ++later) EXPECT_TRUE(Near(Customer(later)->Object().WorldPosition(), spawn));
      // The attendant raises his scanner, then goes back to idle 1.25 s later.
      Frames(1);
      auto* attendant = World().FindByPath("ScannerBoy")->GetComponent<platform::Animator>();
      EXPECT_EQ(attendant->CurrentState(), "Scan");
      Seconds(1.3);
      EXPECT_EQ(attendant->CurrentState(), "Idle");
      // Washing hands at the basin, then standing at its own queue spot.
      ASSERT_TRUE(RunUntil([&] { return c.CustomerAnimator->CurrentState() == "wash"; }, 5.0));
      EXPECT_TRUE(Near(c.Object().WorldPosition(), queue.HandSanitizerSpot));
      const platform::Vec3 spot = queue.QueueSpot[static_cast<std::size_t>(i)];
      ASSERT_TRUE(RunUntil([&] { return Near(c.Object().WorldPosition(), spot); }, 5.0));
    }

    // The first scan comes d1 after the wave starts; each next one starts when the previous
    // customer stands: 4.5 s plus its queue walk after the previous scan.
    const double frame = kFrameSeconds * 1.5;
    EXPECT_NEAR(scans[0] - start, d1, frame);
    for (int i = 1; i < waveSize; ++i) {
      const float d3 = QueueManager::GetDuration(spawn, queue.QueueSpot[static_cast<std::size_t>(i - 1)], 12.0f);
      EXPECT_NEAR(scans[static_cast<std::size_t>(i)] - scans[static_cast<std::size_t>(i - 1)], 4.5 + d3, frame);
    }

    // First wave: the queue opens in the frame its last customer stands.
    ASSERT_EQ(queueReadyFrames.size(), 1u);
    EXPECT_EQ(Phase(), GameManager::GamePhase::Seating);
    EXPECT_EQ(Game().LastPhaseBeforePause, GameManager::GamePhase::Seating);
    for (int i = 1; i <= waveSize; ++i) EXPECT_TRUE(Customer(i)->CanBeDragged);
  }
}

TEST_F(EntranceTest, TheQueueOpensInTheFrameTheLastCustomerStands) {
  Launch();
  SetWaves({1});
  std::int64_t openedAt = -1;
  platform::Vec3 lastAtOpening;
  auto opened = QueueManager::OnQueueReady.In(World()).Connect([&] {
    openedAt = World().Clock().FrameCount;
    lastAtOpening = Customer(1)->Object().WorldPosition();
  });
  StartGame();
  ASSERT_TRUE(RunUntil([&] { return openedAt >= 0; }, 20.0));
  EXPECT_TRUE(Near(lastAtOpening, Queue().QueueSpot[0]));
  EXPECT_TRUE(Near(Customer(1)->QueuePosition, Queue().QueueSpot[0]));
}

TEST_F(EntranceTest, ALaterWaveOpensOnlyWhenTheWaitressIsReadyAndContinuesTheNumbering) {
  Launch();
  SetWaves({2, 3});
  int queueReady = 0;
  auto opened = QueueManager::OnQueueReady.In(World()).Connect([&] { ++queueReady; });
  StartGame();
  ASSERT_TRUE(WaitForQueue());
  EXPECT_TRUE(Queue().IsQueueReady());
  Seat({{1, 1}, {2, 2}});
  ASSERT_EQ(Phase(), GameManager::GamePhase::Memorize);
  EXPECT_FALSE(Queue().IsQueueReady()) << "seated customers are no longer draggable";
  EXPECT_FALSE(Queue().CustomerWaiting);

  // Both customers leave as a finished order would send them; the first to its first exit point
  // brings the next wave, the second changes nothing.
  Customer(1)->LeftVostrel();
  Customer(2)->LeftVostrel();
  ASSERT_TRUE(RunUntil([&] { return Customer(3) != nullptr; }, 10.0));
  for (int n : {3, 4, 5}) EXPECT_NE(Customer(n), nullptr) << n;
  EXPECT_EQ(Customer(6), nullptr);
  EXPECT_EQ(Queue().QueueList.size(), 3u);
  EXPECT_EQ(WaveManager::Of(World())->CurrentWave, 1);

  // The new wave fills its queue while the waitress is still busy: draggable, but no opening.
  ASSERT_TRUE(WaitForQueue());
  Seconds(1);
  EXPECT_EQ(queueReady, 1);
  // The memorize countdown has run out meanwhile: guessing, and the queue did not open.
  EXPECT_EQ(Phase(), GameManager::GamePhase::Guess);
  for (int n : {3, 4, 5}) EXPECT_TRUE(Customer(n)->CanBeDragged);
  // A press does nothing outside Seating.
  const platform::Vec3 before = Customer(3)->Object().WorldPosition();
  Drag(CustomerPath(3), TablePath(3));
  EXPECT_TRUE(Near(Customer(3)->Object().WorldPosition(), before));
  EXPECT_FALSE(Customer(3)->IsDragging);
}

TEST_F(EntranceTest, AWaitressReadyBeforeTheQueueFillsLetsItOpenAtOnce) {
  Launch();
  SetWaves({1, 1});
  int queueReady = 0;
  auto opened = QueueManager::OnQueueReady.In(World()).Connect([&] { ++queueReady; });
  StartGame();
  ASSERT_TRUE(WaitForQueue());
  Seat({{1, 1}});
  Customer(1)->LeftVostrel();
  ASSERT_TRUE(RunUntil([&] { return Customer(2) != nullptr; }, 10.0));
  Queue().IsWaitressReady = true;  // as the waitress sets it at the end of her change
  ASSERT_TRUE(RunUntil([&] { return queueReady == 2; }, 20.0));
  EXPECT_EQ(Phase(), GameManager::GamePhase::Seating);
}

TEST_F(EntranceTest, NoCustomerComesBeforeTheFirstTutorialIsCompleted) {
  Launch(/*tutorialDone=*/false);
  SetWaves({2});
  int tutorials = 0;
  auto shown = GameManager::OnFirstTutorial.In(World()).Connect([&] { ++tutorials; });
  StartGame();
  Seconds(3);
  EXPECT_EQ(tutorials, 1);
  EXPECT_EQ(Customer(1), nullptr);
  EXPECT_TRUE(Queue().QueueList.empty());
  Game().CompleteTutorial();  // as the tutorial pages do when closed
  Frames(1);
  EXPECT_NE(Customer(1), nullptr);
  EXPECT_NE(Customer(2), nullptr);
}

TEST_F(EntranceTest, ARestartMidWaveForgetsTheOldSceneAndPlaysTheNewFirstWave) {
  // Restarted while customers are entering, then while the wave is half seated.
  for (bool halfSeated : {false, true}) {
    SCOPED_TRACE(halfSeated);
    Launch();
    SetWaves({2, 3});
    StartGame();
    if (halfSeated) {
      ASSERT_TRUE(WaitForQueue());
      Seat({{1, 3}});
      ASSERT_EQ(TableManager::Of(World())->TableList.size(), 1u);
    } else {
      Seconds(2);
    }
    // What the in-game restart button does: flag the restart and reload the game scene, whose
    // screen then restarts the game.
    Game().IsRestart = true;
    World().LoadScene(1);
    Frames(1);
    Game().RestartGame();
    EXPECT_TRUE(TableManager::Of(World())->TableList.empty());
    EXPECT_EQ(Queue().SelectedCustomer, nullptr);
    ASSERT_EQ(Queue().QueueList.size(), 2u);
    EXPECT_EQ(Queue().QueueList[0].Get(), Customer(1));
    EXPECT_EQ(Queue().CustomerCount, 2);

    // The new first wave plays to its full seating.
    ASSERT_TRUE(WaitForQueue());
    Seat({{1, 2}, {2, 4}});
    EXPECT_EQ(Phase(), GameManager::GamePhase::Memorize);
    ASSERT_EQ(TableManager::Of(World())->TableList.size(), 2u);
    EXPECT_EQ(TableManager::Of(World())->TableList[0].Get(), &Table(2));
    EXPECT_EQ(TableManager::Of(World())->TableList[1].Get(), &Table(4));
    EXPECT_EQ(Game().CurrentServedCustomer, 2);
  }
}

TEST_F(EntranceTest, TheSceneLetsTheBasinWalkEndBeforeTheQueueWalkStarts) {
  Launch();
  StartGame();
  const QueueManager& queue = Queue();
  const float door = QueueManager::GetDuration(queue.SpawnSpotLeft, queue.EntranceSpot, 8.0f);
  const float basin = QueueManager::GetDuration(queue.SpawnSpotLeft, queue.HandSanitizerSpot, 6.0f);
  EXPECT_LT(door + 1.5f + basin, 4.0f);
  EXPECT_GE(queue.QueueSpot.size(), 4u);
}

}  // namespace
}  // namespace eatery::test
