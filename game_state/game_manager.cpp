/*
 * Turns requests from the rest of the game into state changes, in most cases followed by a world
 * event. Where an operation does both, it writes its fields first, so listeners read the new
 * values. Phase changes pass through PhaseValue's assignment, which puts them on the trace, and
 * most also go through SetGamePhase, which handles a pause in progress. StartPlay has to run
 * before a game is scored, and EndGame closes it. Best scores come from the device store first and
 * may be replaced later by the leaderboard's answer.
 */
#include "game_state/game_manager.h"

#include <algorithm>

#include "game_state/manager_links.h"
#include "game_state/save_keys.h"
#include "game_state/wave_manager.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/core/trace.h"
#include "platform/save/save_store.h"
#include "platform/scene/object_handle.h"

namespace eatery {
namespace {

// Folds "no service registered" and "registered but not initialized" into one null, so callers
// need a single test before going online.
platform::GameServices* SignedInServices(const platform::World& world) {
  platform::GameServices* services = world.Service<platform::GameServices>();
  return services && services->IsInitialized() ? services : nullptr;
}

}  // namespace

// Emits even when the phase assigned equals the one held, so the trace can show the same name
// twice in a row. The copy assignment in the header ends up here too; the member's initial
// FirstRun does not, as it is no assignment.
GameManager::PhaseValue& GameManager::PhaseValue::operator=(GamePhase phase) {
  value = phase;
  platform::Trace::Emit("phase", PhaseName(phase));
  return *this;
}

// The strings are the names by which scene files set fields and bind operations, so renaming one
// breaks the scenes that use it. CurrentGamePhase is read through its own codec, which assigns the
// result and so traces a phase loaded from a scene.
void GameManager::Describe(platform::FieldList<GameManager>& f) {
  f.Field("MemorizeTime", &GameManager::MemorizeTime)
      .Field("CurrentServedCustomer", &GameManager::CurrentServedCustomer)
      .Field("CurrentActiveOrder", &GameManager::CurrentActiveOrder)
      .Field("CurrentGamePhase", &GameManager::CurrentGamePhase)
      .Field("LastPhaseBeforePause", &GameManager::LastPhaseBeforePause)
      .Field("MaxLife", &GameManager::MaxLife)
      .Field("CurrentLife", &GameManager::CurrentLife)
      .Field("CurrentScore", &GameManager::CurrentScore)
      .Field("HighestScore", &GameManager::HighestScore)
      .Field("HintCounter", &GameManager::HintCounter)
      .Field("IsRestart", &GameManager::IsRestart)
      .Field("IsTutorialDone", &GameManager::IsTutorialDone)
      .Field("CurrentGameMode", &GameManager::CurrentGameMode)
      .Field("CurrentWaitressPhase", &GameManager::CurrentWaitressPhase)
      .Operation("StartPlay", &GameManager::StartPlay)
      .Operation("RestartGame", &GameManager::RestartGame)
      .Operation("StartGame", &GameManager::StartGame)
      .Operation("UseHint", &GameManager::UseHint)
      .Operation("CompleteTutorial", &GameManager::CompleteTutorial);
}

void GameManager::OnCreate() { ClaimUnique(); }

void GameManager::SetGamePhase(GamePhase phase) {
  // Written in every case, so when GameOver ends a pause, a Resume arriving afterwards gives
  // GameOver again and not the phase that was interrupted.
  LastPhaseBeforePause = phase;
  // Play runs on through the pause window's opening: a wave moving on then (the queue opening,
  // the countdown ending) is where the resume returns to, and the game stays paused. Game over
  // and a new game end the pause instead.
  const bool paused = CurrentGamePhase == GamePhase::Pause;
  if (!paused || phase == GamePhase::GameOver || phase == GamePhase::FirstRun) CurrentGamePhase = phase;
}

void GameManager::OpenSeating() { SetGamePhase(GamePhase::Seating); }

void GameManager::BeginMemorizing() { SetGamePhase(GamePhase::Memorize); }

void GameManager::EndHint() { SetGamePhase(GamePhase::Guess); }

void GameManager::Pause() {
  // Without this test a second Pause would store Pause as the phase to return to, and Resume would
  // leave the game paused.
  if (CurrentGamePhase != GamePhase::Pause) LastPhaseBeforePause = CurrentGamePhase;
  CurrentGamePhase = GamePhase::Pause;
}

// Assigns directly because SetGamePhase, called while paused, would leave CurrentGamePhase at
// Pause.
void GameManager::Resume() { CurrentGamePhase = LastPhaseBeforePause; }

void GameManager::PrepareSceneReload() {
  // Stays set until RestartGame clears it; StartPlay alone does not.
  IsRestart = true;
  CurrentGamePhase = GamePhase::FirstRun;
}

void GameManager::StartPlay() {
  WaveManager* waves = Unique<WaveManager>();
  if (CurrentGameMode == GameMode::Extreme) {
    CurrentLife = 1;
    // CurrentWave is a zero-based index into the wave table, while WaveNumber counts the waves
    // played. An Extreme game may start at index 5, say, and still begin as wave 1.
    if (waves) waves->CurrentWave = waves->ExtremeModeStartIndex;
  } else {
    CurrentLife = MaxLife;
    if (waves) waves->CurrentWave = 0;
  }
  if (waves) waves->WaveNumber = 1;
  SetGamePhase(GamePhase::FirstRun);
  CurrentScore = 0;
  HintCounter = 3;
}

void GameManager::RestartGame() {
  // Lives, score and wave index must be reset before the queue restarts, because the queue spawns
  // its first wave from the current index.
  StartPlay();
  IsRestart = false;
  if (auto* queue = Linked<QueueControl>(GetWorld(), "queue manager", queueMissReported)) queue->RestartGame();
}

void GameManager::StartMemorizing() { OnMemorizeStart.Raise(GetWorld()); }

void GameManager::StartGame() {
  SetGamePhase(GamePhase::Guess);
  OnStartGame.Raise(GetWorld());
}

void GameManager::EndGame() {
  // Read before SetGamePhase, after which the phase is GameOver in any case. A repeated call still
  // raises OnGameOver but starts no second trace routine.
  const bool wasOver = CurrentGamePhase == GamePhase::GameOver;
  SetGamePhase(GamePhase::GameOver);
  OnGameOver.Raise(GetWorld());
  // One line closes each game on the trace, so a replay's result can be read without counting
  // events (a second call for the same game adds none). Written in the next frame: the loss that
  // ended the game still costs its points after this call, and the result shows the score once
  // this frame is over.
  if (!wasOver) StartRoutine(TraceResult());
}

platform::Routine GameManager::TraceResult() {
  co_await platform::NextFrame();
  // ResultLine is built after the wait, so it shows the later state: a game ended at 120 points
  // that then loses 5 in the same frame is traced with score=115.
  platform::Trace::Emit("end", ResultLine());
}

std::string GameManager::ResultLine() const {
  const WaveManager* waves = Unique<WaveManager>();
  // Uses WaveNumber because CurrentWave stops rising at the end of its range. A wave of 0 means
  // there was no WaveManager, since a started game counts from 1.
  return std::string("mode=") + (CurrentGameMode == GameMode::Extreme ? "Extreme" : "Normal") +
         " score=" + std::to_string(CurrentScore) + " lives=" + std::to_string(CurrentLife) +
         " wave=" + std::to_string(waves ? waves->WaveNumber : 0);
}

void GameManager::UseHint() {
  SetGamePhase(GamePhase::Hint);
  HintCounter = HintCounter - 1;
  // Raises OnScoreChanged, so score listeners run before those of OnUseHint, and the latter
  // already see the reduced score.
  ReduceScore();
  OnUseHint.Raise(GetWorld());
}

void GameManager::AddScore() {
  CurrentScore = CurrentScore + 10;
  OnScoreChanged.Raise(GetWorld());
}

void GameManager::ReduceScore() {
  // A score of 3 gives max(-2, 0) = 0. The event is raised even when the score was already 0.
  CurrentScore = std::max(CurrentScore - 5, 0);
  OnScoreChanged.Raise(GetWorld());
}

void GameManager::ReduceLife() {
  // Reaching 0 does not end the game here; that takes a separate call to EndGame.
  CurrentLife = std::max(CurrentLife - 1, 0);
  OnLifeReduced.Raise(GetWorld());
}

// Both counters start from the same number and are then counted down separately, by
// UpdateCurrentServedCustomer and UpdateActiveOrder.
void GameManager::SetCurrentServedCustomer(std::int32_t val) {
  CurrentServedCustomer = val;
  CurrentActiveOrder = val;
}

void GameManager::UpdateCurrentServedCustomer() {
  CurrentServedCustomer = CurrentServedCustomer - 1;
  // Set to 2, the first call leaves 1 and returns, and the second leaves 0 and goes on to the
  // tables. The order matters: a true answer from the tables also makes them forget the wave, so
  // they must not be asked early.
  if (CurrentServedCustomer > 0) return;
  auto* tables = Linked<TableCleanStatus>(GetWorld(), "table manager", tablesMissReported);
  if (tables && tables->GetAllTableCleanStatus()) UpdateWave();
}

void GameManager::UpdateActiveOrder() { CurrentActiveOrder = std::max(CurrentActiveOrder - 1, 0); }

// Only announces that the wave is over; the move to the next table entry is
// WaveManager::SetNextWave.
void GameManager::UpdateWave() { OnWaveReady.Raise(GetWorld()); }

void GameManager::LaunchFirstTutorial() { OnFirstTutorial.Raise(GetWorld()); }

bool GameManager::GetFirstTutorialStatus() {
  platform::SaveStore* store = Unique<platform::SaveStore>();
  // The key's presence is the flag, not its value. With no store the result is false, whatever the
  // field held before.
  IsTutorialDone = store && store->HasKey(SaveKeys::TutorialDone);
  return IsTutorialDone;
}

void GameManager::CompleteTutorial() {
  if (platform::SaveStore* store = Unique<platform::SaveStore>()) store->SetBool(SaveKeys::TutorialDone, true);
  // Set before the queue spawns, so code run by the spawn already sees the tutorial as done.
  IsTutorialDone = true;
  if (auto* queue = Linked<QueueControl>(GetWorld(), "queue manager", queueMissReported)) queue->SpawnCustomer();
}

void GameManager::GetHighScore() {
  // The device's best holds until the online answer comes: a game that ends first (a slow or lost
  // connection) then still compares against a real best, not the 999 the manager starts with.
  HighestScore = GetLocalHighscore();
  if (platform::GameServices* services = SignedInServices(GetWorld())) {
    // The answer comes on a later frame; the manager normally outlives it, but a test world or a
    // shutdown may not.
    const platform::ObjectHandle self(&Object());
    services->LoadPlayerScore(CurrentLeaderboardName(),
                              [this, self](const std::string& name, std::optional<platform::LeaderboardScore> score) {
                                // The handle is the closure's own copy, so this test touches
                                // nothing of the manager; it has to come before any use of this.
                                if (self.IsAlive()) OnLocalUserScoreLoaded(name, score);
                              });
  }
}

void GameManager::OnLocalUserScoreLoaded(const std::string& leaderboardName,
                                         std::optional<platform::LeaderboardScore> score) {
  if (score) {
    platform::Log::Info("Your score is: " + std::to_string(score->Value));
    HighestScore = static_cast<std::int32_t>(score->Value);
  } else {
    platform::Log::Info("You don't have any score reported to leaderboard " + leaderboardName);
    // Read again from the store, so a score saved while the request was under way is taken into
    // account.
    HighestScore = GetLocalHighscore();
  }
}

std::int32_t GameManager::GetLocalHighscore() {
  platform::SaveStore* store = Unique<platform::SaveStore>();
  if (!store) return 0;
  const char* key = HighScoreKey();
  if (store->HasKey(key)) return store->GetInt(key);
  store->SetInt(key, 0);
  return 0;
}

// Does not compare with the stored best: the caller must have found CurrentScore to be a new best,
// or a lower score replaces it on the device. HighestScore is left as it is.
void GameManager::SetHighScore() {
  if (platform::GameServices* services = SignedInServices(GetWorld()))
    services->ReportScore(static_cast<std::int64_t>(CurrentScore), CurrentLeaderboardName());
  SetLocalHighScore(CurrentScore);
}

void GameManager::SetLocalHighScore(std::int32_t score) {
  if (platform::SaveStore* store = Unique<platform::SaveStore>()) store->SetInt(HighScoreKey(), score);
}

std::string GameManager::CurrentLeaderboardName() const { return LeaderboardName(CurrentGameMode); }

std::string GameManager::LeaderboardName(GameMode mode) {
  return std::string(mode == GameMode::Extreme ? ExtremeModeLeaderboard : NormalModeLeaderboard);
}

// Searches the same table that gives the scene files their phase names, so trace and scenes spell
// them alike. "Unknown" is reached only by a value outside that table.
std::string_view GameManager::PhaseName(GamePhase phase) {
  for (const auto& [name, value] : platform::EnumNames<GamePhase>::Values)
    if (value == phase) return name;
  return "Unknown";
}

// Follows CurrentGameMode at the time of the call, so the mode must be set before a best score is
// read or saved.
const char* GameManager::HighScoreKey() const {
  return CurrentGameMode == GameMode::Extreme ? SaveKeys::HighScoreExtreme : SaveKeys::HighScoreNormal;
}

}  // namespace eatery
