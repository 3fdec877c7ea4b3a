#include "game_state/game_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "game_state/wave_manager.h"
#include "platform/core/trace.h"
#include "tests/game_state/game_state_fixture.h"

namespace eatery {
namespace {

using Phase = GameManager::GamePhase;
using Mode = GameManager::GameMode;
using Names = std::vector<std::string>;

class GameManagerTest : public test::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    events.Listen(*world, GameManager::OnMemorizeStart);
    events.Listen(*world, GameManager::OnStartGame);
    events.Listen(*world, GameManager::OnLifeReduced);
    events.Listen(*world, GameManager::OnScoreChanged);
    events.Listen(*world, GameManager::OnWaveReady);
    events.Listen(*world, GameManager::OnGameOver);
    events.Listen(*world, GameManager::OnUseHint);
    events.Listen(*world, GameManager::OnFirstTutorial);
  }

  // Built with the fixture, so the manager exists before SetUp runs. The log is declared after it
  // and is therefore destroyed first.
  GameManager& game = Make<GameManager>("GameManager");
  test::EventLog events;
};

TEST_F(GameManagerTest, ScoreAndLifeStepsAreFlooredAtZeroAndAlwaysAnnounced) {
  // std::function, not member pointers: g++ 12's UBSan reports a constant table of member
  // pointers in a test body as a bad object access.
  struct Case {
    std::function<void(GameManager&)> operation;
    int before;
    int after;
    const char* event;
  };
  // A score step adds 10 or takes 5, and a life step takes 1. From 12 the score drops to 7, but
  // from 3 it stops at 0 instead of -2. Adding has no cap at 999: 995 becomes 1005. A step from 0
  // changes nothing and still raises its event.
  const Case cases[] = {
      {&GameManager::AddScore, 0, 10, "OnScoreChanged"},     {&GameManager::AddScore, 995, 1005, "OnScoreChanged"},
      {&GameManager::ReduceScore, 12, 7, "OnScoreChanged"},  {&GameManager::ReduceScore, 3, 0, "OnScoreChanged"},
      {&GameManager::ReduceScore, 0, 0, "OnScoreChanged"},   {&GameManager::ReduceLife, 3, 2, "OnLifeReduced"},
      {&GameManager::ReduceLife, 1, 0, "OnLifeReduced"},     {&GameManager::ReduceLife, 0, 0, "OnLifeReduced"},
  };
  for (const Case& c : cases) {
    // The event's name decides which field the case is about; the reference lets one body set and
    // check either.
    const bool life = std::string(c.event) == "OnLifeReduced";
    int& value = life ? game.CurrentLife : game.CurrentScore;
    value = c.before;
    c.operation(game);
    EXPECT_EQ(value, c.after) << c.event << " from " << c.before;
    EXPECT_EQ(events.Take(), Names{c.event}) << "from " << c.before;
  }
}

TEST_F(GameManagerTest, AHintBelowFivePointsCostsWhatIsLeftAndIsStillSpent) {
  // A hint costs 5 points, so 3 points become 0, and the counter still goes from its default 3 to
  // 2.
  game.CurrentScore = 3;
  game.CurrentGamePhase = Phase::Guess;
  game.UseHint();
  EXPECT_EQ(game.CurrentScore, 0);
  EXPECT_EQ(game.HintCounter, 2);
  EXPECT_EQ(game.CurrentGamePhase, Phase::Hint);
  EXPECT_EQ(game.LastPhaseBeforePause, Phase::Hint);
  // The order matters: the score change is announced before the hint itself.
  EXPECT_EQ(events.Take(), (Names{"OnScoreChanged", "OnUseHint"}));

  game.HintCounter = 0;  // the HUD guards this; the manager itself does not floor it
  game.UseHint();
  EXPECT_EQ(game.HintCounter, -1);
}

TEST_F(GameManagerTest, StartPlaySetsLivesAndStartingWaveByMode) {
  auto& waves = Make<WaveManager>("WaveManager");
  struct Case {
    Mode mode;
    int extremeStart;
    int life;
    int wave;
  };
  // Normal mode takes MaxLife and wave 0 and ignores the extreme start of 5. Extreme mode takes a
  // single life whatever MaxLife says, and begins at the configured index, 5 or 6.
  const Case cases[] = {{Mode::Normal, 5, 4, 0}, {Mode::Extreme, 5, 1, 5}, {Mode::Extreme, 6, 1, 6}};
  for (const Case& c : cases) {
    game.MaxLife = 4;
    game.CurrentGameMode = c.mode;
    waves.ExtremeModeStartIndex = c.extremeStart;
    // From here on the fields get values that a new game must replace, or must keep. Wave 3, score
    // 40 and 7 hints match no expected result, so a reset that was skipped would show.
    waves.CurrentWave = 3;
    game.CurrentScore = 40;
    game.HintCounter = 7;  // as a scene might set it
    game.CurrentLife = 0;
    // Writes the resume phase as well, so both phases have to be reset.
    game.SetGamePhase(Phase::GameOver);
    game.IsRestart = true;
    game.HighestScore = 120;
    game.CurrentServedCustomer = -1;
    game.CurrentActiveOrder = 2;
    game.CurrentWaitressPhase = GameManager::WaitressPhase::Cleaning;
    game.IsTutorialDone = true;

    game.StartPlay();
    EXPECT_EQ(game.CurrentLife, c.life);
    EXPECT_EQ(waves.CurrentWave, c.wave);
    EXPECT_EQ(game.CurrentGamePhase, Phase::FirstRun);
    EXPECT_EQ(game.LastPhaseBeforePause, Phase::FirstRun);
    EXPECT_EQ(game.CurrentScore, 0);
    EXPECT_EQ(game.HintCounter, 3);
    // StartPlay leaves the restart flag set; clearing it is RestartGame's part.
    EXPECT_TRUE(game.IsRestart);
    EXPECT_EQ(game.HighestScore, 120);
    EXPECT_EQ(game.CurrentGameMode, c.mode);
    // Not a new game's business: the wave counters, the waitress and the tutorial flag.
    EXPECT_EQ(game.CurrentServedCustomer, -1);
    EXPECT_EQ(game.CurrentActiveOrder, 2);
    EXPECT_EQ(game.CurrentWaitressPhase, GameManager::WaitressPhase::Cleaning);
    EXPECT_TRUE(game.IsTutorialDone);
  }
  // Starting play raised none of the logged events in any of the three cases.
  EXPECT_TRUE(events.Take().empty());
}

TEST_F(GameManagerTest, RestartGameClearsTheFlagAndRestartsTheQueue) {
  test::FakeQueue queue;
  game.CurrentGameMode = Mode::Extreme;
  game.IsRestart = true;
  game.RestartGame();  // no queue registered yet: nothing to restart
  EXPECT_FALSE(game.IsRestart);
  EXPECT_EQ(game.CurrentLife, 1);

  world->SetService<QueueControl>(&queue);
  game.IsRestart = true;
  game.RestartGame();
  EXPECT_FALSE(game.IsRestart);
  EXPECT_EQ(queue.Restarts, 1);
}

TEST_F(GameManagerTest, AMissingQueueOrTableManagerIsLoggedOnceEach) {
  auto errorsAbout = [this](const std::string& what) {
    int n = 0;
    // The comparison yields 0 or 1, so n counts the matching lines.
    for (const auto& line : logLines) n += line.find("no " + what + " is registered") != std::string::npos;
    return n;
  };
  // RestartGame and CompleteTutorial both need the queue, which makes six failed lookups in three
  // rounds. Setting the served count back to 1 lets each update reach 0 and ask for the tables,
  // three more. One line for each manager may be logged.
  for (int i = 0; i < 3; ++i) {
    game.RestartGame();
    game.CompleteTutorial();
    game.SetCurrentServedCustomer(1);
    game.UpdateCurrentServedCustomer();
  }
  EXPECT_EQ(errorsAbout("queue manager"), 1);
  EXPECT_EQ(errorsAbout("table manager"), 1);
}

// Handlers read the state as they are called (the HUD ends the game when it finds no life left,
// a bubble's hint reads the hints left), so every write comes before the event that announces it.
TEST_F(GameManagerTest, EachEventIsRaisedAfterTheStateItAnnouncesIsWritten) {
  // Runs as each event is heard and its text is added to the event's name, so the log holds the
  // state a handler would have seen.
  events.State = [this] {
    return std::string(GameManager::PhaseName(game.CurrentGamePhase)) + "/" +
           std::string(GameManager::PhaseName(game.LastPhaseBeforePause)) + " score " +
           std::to_string(game.CurrentScore) + " life " + std::to_string(game.CurrentLife) + " hints " +
           std::to_string(game.HintCounter);
  };
  struct Case {
    std::function<void(GameManager&)> operation;
    Names heard;
  };
  // The hint case is the strictest: the phase and the hint count must already be written when
  // OnScoreChanged, the first of its two events, is raised.
  const Case cases[] = {
      {&GameManager::StartGame, {"OnStartGame Guess/Guess score 12 life 2 hints 3"}},
      {&GameManager::EndGame, {"OnGameOver GameOver/GameOver score 12 life 2 hints 3"}},
      {&GameManager::UseHint,
       {"OnScoreChanged Hint/Hint score 7 life 2 hints 2", "OnUseHint Hint/Hint score 7 life 2 hints 2"}},
      {&GameManager::AddScore, {"OnScoreChanged Seating/Seating score 22 life 2 hints 3"}},
      {&GameManager::ReduceScore, {"OnScoreChanged Seating/Seating score 7 life 2 hints 3"}},
      {&GameManager::ReduceLife, {"OnLifeReduced Seating/Seating score 12 life 1 hints 3"}},
  };
  for (const Case& c : cases) {
    // The state is put back for each case, since the case before has changed it. Setting the phase
    // raises none of the logged events, so the log stays empty until the operation runs.
    game.SetGamePhase(Phase::Seating);
    game.CurrentScore = 12;
    game.CurrentLife = 2;
    game.HintCounter = 3;
    c.operation(game);
    EXPECT_EQ(events.Take(), c.heard);
  }
}

TEST_F(GameManagerTest, TheQueueIsCalledOnlyOnceTheGameStateIsSetUp) {
  auto& waves = Make<WaveManager>("WaveManager");
  test::FakeQueue queue;
  Names seen;
  queue.Seen = [&](const char* call) {
    const bool saved = store->HasKey("TutDone3");
    seen.push_back(std::string(call) + ": restart " + (game.IsRestart ? "set" : "clear") + ", phase " +
                   std::string(GameManager::PhaseName(game.CurrentGamePhase)) + ", wave " +
                   std::to_string(waves.CurrentWave) + ", life " + std::to_string(game.CurrentLife) +
                   ", tutorial " + (game.IsTutorialDone ? "done" : "open") + (saved ? " and saved" : ""));
  };
  world->SetService<QueueControl>(&queue);
  game.CurrentGameMode = Mode::Extreme;
  game.IsRestart = true;
  game.SetGamePhase(Phase::GameOver);
  game.CurrentLife = 0;
  game.RestartGame();
  game.CompleteTutorial();
  EXPECT_EQ(seen, (Names{"RestartGame: restart clear, phase FirstRun, wave 5, life 1, tutorial open",
                         "SpawnCustomer: restart clear, phase FirstRun, wave 5, life 1, tutorial done and saved"}));
}

TEST_F(GameManagerTest, PhaseOperationsWriteBothPhasesRaiseTheirEventAndAreTraced) {
  std::vector<std::string> trace;
  // The trace carries other kinds of entry too; only the phase changes are kept.
  platform::Trace::SetSink([&trace](std::string_view kind, std::string_view detail) {
    if (kind == "phase") trace.emplace_back(detail);
  });
  game.StartGame();
  EXPECT_EQ(game.LastPhaseBeforePause, Phase::Guess);
  game.StartMemorizing();
  game.EndGame();
  EXPECT_EQ(game.CurrentGamePhase, Phase::GameOver);
  EXPECT_EQ(game.LastPhaseBeforePause, Phase::GameOver);
  // Like StartMemorizing, this raises its event without changing the phase, so neither of them
  // appears in the trace below.
  game.LaunchFirstTutorial();
  game.CurrentGamePhase = Phase::Pause;  // a direct write (the HUD's pause) is traced too
  // The sink is global and refers to the local vector, so it has to be removed before the test
  // ends.
  platform::Trace::SetSink(nullptr);

  EXPECT_EQ(events.Take(), (Names{"OnStartGame", "OnMemorizeStart", "OnGameOver", "OnFirstTutorial"}));
  EXPECT_EQ(trace, (Names{"Guess", "GameOver", "Pause"}));
  // The direct write of Pause left the resume phase alone, which is what lets a pause return to
  // the phase before it.
  EXPECT_EQ(game.LastPhaseBeforePause, Phase::GameOver);
}

// A verifier reads a game's result from its trace: one "end" line per game, in the frame after
// the one that ended it, so that what the loss still costs in that frame is in the score.
TEST_F(GameManagerTest, TheEndOfAGameIsOneTraceLineWithModeScoreLivesAndWaveAFrameLater) {
  auto& waves = Make<WaveManager>("WaveManager");
  waves.NormalModeRepeatIndex = 1;
  waves.ExtremeModeStartIndex = 2;
  std::vector<std::string> trace;
  platform::Trace::SetSink([&trace](std::string_view kind, std::string_view detail) {
    if (kind != "phase") trace.push_back(std::string(kind) + " " + std::string(detail));
  });
  platform::EventTrace::SetHook([](std::string_view name) { platform::Trace::Emit("event", name); });
  game.CurrentGameMode = Mode::Normal;
  game.StartPlay();
  for (int i = 0; i < 3; ++i) waves.SetNextWave();  // the table repeats wave 1; the count goes on
  game.AddScore();
  game.AddScore();
  game.CurrentLife = 0;
  game.EndGame();
  game.EndGame();   // a second loss in the same game adds no line
  game.ReduceScore();  // the loss's own cost, after the game ended
  // Called between frames here (in play, during one): the line comes in the second step.
  world->Step(1.0 / 60.0);
  world->Step(1.0 / 60.0);
  game.CurrentGameMode = Mode::Extreme;
  game.StartPlay();
  game.EndGame();
  world->Step(1.0 / 60.0);
  world->Step(1.0 / 60.0);
  platform::EventTrace::SetHook(nullptr);
  platform::Trace::SetSink(nullptr);
  EXPECT_EQ(trace, (Names{"event OnScoreChanged", "event OnScoreChanged", "event OnGameOver", "event OnGameOver",
                          "event OnScoreChanged", "end mode=Normal score=15 lives=0 wave=4", "event OnGameOver",
                          "end mode=Extreme score=0 lives=1 wave=1"}));
}

// The pause window opens while play runs on: a phase reached then waits for the resume, except
// the end of the game and a new game, which end the pause.
TEST_F(GameManagerTest, WhilePausedAWrittenPhaseIsTheOneToResumeInUnlessItEndsTheGame) {
  struct Case {
    Phase written;
    Phase current;
  };
  // Seating written during a pause leaves the current phase at Pause and is kept as the one to
  // resume in. GameOver and FirstRun replace both phases.
  for (const Case c : {Case{Phase::Seating, Phase::Pause}, Case{Phase::Memorize, Phase::Pause},
                       Case{Phase::Guess, Phase::Pause}, Case{Phase::Hint, Phase::Pause},
                       Case{Phase::GameOver, Phase::GameOver}, Case{Phase::FirstRun, Phase::FirstRun}}) {
    SCOPED_TRACE(GameManager::PhaseName(c.written));
    game.SetGamePhase(Phase::Guess);
    // Written directly, because SetGamePhase would overwrite the resume phase too.
    game.CurrentGamePhase = Phase::Pause;  // as the HUD's pause writes it
    game.SetGamePhase(c.written);
    EXPECT_EQ(game.CurrentGamePhase, c.current);
    EXPECT_EQ(game.LastPhaseBeforePause, c.written);
  }
}

// The other modules' transitions, each through one operation, under the same pause rule.
TEST_F(GameManagerTest, EachTransitionAskedOfTheManagerKeepsThePauseRule) {
  struct Case {
    const char* name;
    std::function<void(GameManager&)> operation;
    Phase phase;
  };
  const Case cases[] = {{"OpenSeating", &GameManager::OpenSeating, Phase::Seating},
                        {"BeginMemorizing", &GameManager::BeginMemorizing, Phase::Memorize},
                        {"EndHint", &GameManager::EndHint, Phase::Guess}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.SetGamePhase(Phase::Hint);
    c.operation(game);
    EXPECT_EQ(game.CurrentGamePhase, c.phase);
    EXPECT_EQ(game.LastPhaseBeforePause, c.phase);
    game.Pause();
    game.SetGamePhase(Phase::Hint);
    c.operation(game);
    EXPECT_EQ(game.CurrentGamePhase, Phase::Pause) << "reached while paused: waits for the resume";
    game.Resume();
    EXPECT_EQ(game.CurrentGamePhase, c.phase);
  }

  game.SetGamePhase(Phase::Memorize);
  game.Pause();
  game.Pause();  // a second press before the window is open
  EXPECT_EQ(game.LastPhaseBeforePause, Phase::Memorize) << "a pause of a pause could never resume";
  game.PrepareSceneReload();
  EXPECT_EQ(game.CurrentGamePhase, Phase::FirstRun);
  EXPECT_EQ(game.LastPhaseBeforePause, Phase::Memorize);
  EXPECT_TRUE(game.IsRestart);
}

TEST_F(GameManagerTest, TheWaveEndsOnEachQualifyingCallAndOnNoOther) {
  test::FakeTables tables;
  world->SetService<TableCleanStatus>(&tables);
  struct Case {
    int served;
    bool allClean;
    int servedAfter;
    int asked;
    bool waveReady;
  };
  const Case cases[] = {
      {2, true, 1, 0, false},   // customers still inside: the tables are not asked
      {1, true, 0, 1, true},    // the last one out, every table clean
      {1, false, 0, 1, false},  // the last one out, plates left
      {0, true, -1, 1, true},   // already at 0: goes below and still asks
  };
  for (const Case& c : cases) {
    game.CurrentServedCustomer = c.served;
    tables.AllClean = c.allClean;
    tables.Asked = 0;
    game.UpdateCurrentServedCustomer();
    EXPECT_EQ(game.CurrentServedCustomer, c.servedAfter) << "from " << c.served;
    EXPECT_EQ(tables.Asked, c.asked) << "from " << c.served;
    EXPECT_EQ(events.Take(), c.waveReady ? Names{"OnWaveReady"} : Names{}) << "from " << c.served;
  }

  // The cleaning path and a later exit may both end the same wave: each call raises.
  game.UpdateWave();
  game.CurrentServedCustomer = 1;
  game.UpdateCurrentServedCustomer();
  EXPECT_EQ(events.Take(), (Names{"OnWaveReady", "OnWaveReady"}));
}

TEST_F(GameManagerTest, WithoutATableManagerNoWaveEndsByItself) {
  // The count reaches 0, but with no one to confirm clean tables the wave is treated as
  // unfinished.
  game.CurrentServedCustomer = 1;
  game.UpdateCurrentServedCustomer();
  EXPECT_TRUE(events.Take().empty());
}

TEST_F(GameManagerTest, WaveCountersAreSetTogetherAndOpenOrdersStopAtZero) {
  // One call sets both counters to the size of the wave.
  game.SetCurrentServedCustomer(2);
  EXPECT_EQ(game.CurrentServedCustomer, 2);
  EXPECT_EQ(game.CurrentActiveOrder, 2);
  game.UpdateActiveOrder();
  game.UpdateActiveOrder();
  // The third call for two orders: 2, 1, 0 and then still 0. The served count has no such floor.
  game.UpdateActiveOrder();
  EXPECT_EQ(game.CurrentActiveOrder, 0);
  EXPECT_EQ(game.CurrentServedCustomer, 2);
}

TEST_F(GameManagerTest, DefaultsAndTheUniqueComponentRule) {
  EXPECT_EQ(GameManager::Of(*world), &game);
  EXPECT_EQ(game.MemorizeTime, 10);
  EXPECT_EQ(game.HighestScore, 999);
  EXPECT_EQ(game.CurrentWaitressPhase, GameManager::WaitressPhase::Preparing);
  EXPECT_EQ(game.CurrentGamePhase, Phase::FirstRun);

  auto& copy = world->CreateObject("Copy");
  copy.AddComponent<GameManager>();
  world->Step(0.1);
  EXPECT_EQ(GameManager::Of(*world), &game);
  EXPECT_EQ(world->FindByPath("Copy"), nullptr);
}

}  // namespace
}  // namespace eatery
