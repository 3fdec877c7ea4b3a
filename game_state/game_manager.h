// The state of one game: mode, phase of play, lives, score, hints, the current wave's open
// customers and orders, the waitress's activity, and the flag that makes a reloaded game scene
// start a new game. Also the saved tutorial flag and each mode's best score (device save store
// and online leaderboard), and the eight game events.
//
// One per world, GameManager::Of(world), made with the home scene and kept across scene loads; a
// later copy destroys its own object. MemorizeTime and MaxLife are configuration; every other
// field is run-time state (a scene may still give it a starting value).
//
// Phase writes: every write of CurrentGamePhase is put on the run's trace ("phase", name). The
// managers' own writes also copy the phase into LastPhaseBeforePause (SetGamePhase does both);
// only Pause, Resume and PrepareSceneReload (the HUD's scene-reload buttons) write one of the two
// alone. While paused, a write changes only the phase to resume in (GameOver and FirstRun
// excepted). This manager is the phase's one writer: the queue, the bubbles, the waitress and the
// HUD ask for a transition through its operations.
//
// Reaches: the wave table (Unique<WaveManager>()), the save store and the game services
// (platform::Service), the queue and the tables (manager_links.h). Each is skipped when absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/unique_component.h"
#include "platform/scene/world_event.h"
#include "platform/services/game_services.h"

namespace eatery {

using GameEvent = platform::WorldEvent<>;

class GameManager : public platform::Component, public platform::UniqueComponent<GameManager> {
  PLATFORM_COMPONENT(GameManager)
 public:
  enum class GamePhase : std::int32_t { FirstRun = 0, Seating = 1, Memorize = 2, Guess = 3, Pause = 4, Hint = 5, GameOver = 6 };
  enum class GameMode : std::int32_t { Normal = 0, Extreme = 1 };
  enum class WaitressPhase : std::int32_t { Ready = 0, Preparing = 1, Cleaning = 2, Delivery = 3 };

  // CurrentGamePhase's type: reads as a GamePhase; each assignment is traced.
  class PhaseValue {
   public:
    PhaseValue() = default;
    PhaseValue(const PhaseValue&) = default;
    PhaseValue& operator=(const PhaseValue& other) { return *this = other.value; }
    PhaseValue& operator=(GamePhase phase);
    operator GamePhase() const { return value; }

   private:
    GamePhase value = GamePhase::FirstRun;
  };

  static constexpr std::string_view NormalModeLeaderboard = "Normal Mode Leaderboard";
  static constexpr std::string_view ExtremeModeLeaderboard = "Extreme Mode Leaderboard";

  static inline GameEvent OnMemorizeStart{"OnMemorizeStart"};
  static inline GameEvent OnStartGame{"OnStartGame"};
  static inline GameEvent OnLifeReduced{"OnLifeReduced"};
  static inline GameEvent OnScoreChanged{"OnScoreChanged"};
  static inline GameEvent OnWaveReady{"OnWaveReady"};
  static inline GameEvent OnGameOver{"OnGameOver"};
  static inline GameEvent OnUseHint{"OnUseHint"};
  static inline GameEvent OnFirstTutorial{"OnFirstTutorial"};

  std::int32_t MemorizeTime = 10;  // seconds of the memorize countdown
  std::int32_t CurrentServedCustomer = 0;
  std::int32_t CurrentActiveOrder = 0;
  PhaseValue CurrentGamePhase;
  GamePhase LastPhaseBeforePause = GamePhase::FirstRun;
  std::int32_t MaxLife = 3;
  std::int32_t CurrentLife = 3;
  std::int32_t CurrentScore = 0;
  std::int32_t HighestScore = 999;  // until the first best-score load of the run completes
  std::int32_t HintCounter = 3;
  bool IsRestart = false;
  bool IsTutorialDone = false;
  GameMode CurrentGameMode = GameMode::Normal;
  WaitressPhase CurrentWaitressPhase = WaitressPhase::Preparing;

  static void Describe(platform::FieldList<GameManager>& f);

  void OnCreate() override;

  // Writes the phase to CurrentGamePhase and LastPhaseBeforePause; while the phase is Pause, to
  // LastPhaseBeforePause alone unless it is GameOver or FirstRun. Every phase change of the game
  // goes through this manager: the other modules call the intents below (or StartGame, EndGame,
  // UseHint, StartPlay), never write the phase themselves.
  void SetGamePhase(GamePhase phase);

  // The queue is open for seating (the wave has queued, in the first wave or once the waitress is
  // ready): phase Seating.
  void OpenSeating();
  // Every customer of the wave is seated and the orders are shown: phase Memorize.
  void BeginMemorizing();
  // A hint's dishes are hidden again: phase Guess.
  void EndHint();
  // The pause button: phase Pause, remembering the phase to resume in (a pause of a pause keeps
  // the first one's).
  void Pause();
  // The resume, once the pause window has closed: back to the phase the pause remembered.
  void Resume();
  // Before the HUD reloads a scene (restart or home): the next game scene starts a new game, and
  // until then the phase is FirstRun (written alone: the phase to resume in is kept).
  void PrepareSceneReload();

  // Start of a game: lives and starting wave for CurrentGameMode, phase FirstRun, score 0, 3 hints.
  void StartPlay();
  // StartPlay, then clears IsRestart and restarts the queue.
  void RestartGame();
  void StartMemorizing();
  void StartGame();
  // Phase GameOver and OnGameOver; the next frame (once per game) puts ResultLine on the trace
  // as its "end" line.
  void EndGame();
  // "mode=Normal score=120 lives=0 wave=7": the mode, score, lives and wave (WaveNumber) now.
  std::string ResultLine() const;
  // Phase Hint, one hint fewer (no floor), score -5 (floored at 0), then OnUseHint.
  void UseHint();
  void AddScore();
  void ReduceScore();
  void ReduceLife();
  void SetCurrentServedCustomer(std::int32_t val);
  // One customer fewer (no floor); at 0 or below asks whether every table is clean and, if so,
  // ends the wave.
  void UpdateCurrentServedCustomer();
  void UpdateActiveOrder();
  void UpdateWave();
  void LaunchFirstTutorial();

  // Saved flags and best scores.
  bool GetFirstTutorialStatus();
  void CompleteTutorial();
  // HighestScore := the device's best for the current mode at once, and, when signed in, the
  // online best later, when the load completes.
  void GetHighScore();
  std::int32_t GetLocalHighscore();
  // Reports CurrentScore online when signed in, and saves it on the device either way.
  void SetHighScore();
  void SetLocalHighScore(std::int32_t score);

  // The leaderboard of the current mode.
  std::string CurrentLeaderboardName() const;
  static std::string LeaderboardName(GameMode mode);
  static std::string_view PhaseName(GamePhase phase);

 private:
  // Whether a missing queue or table manager was reported already (once each).
  bool queueMissReported = false;
  bool tablesMissReported = false;
  platform::Routine TraceResult();
  void OnLocalUserScoreLoaded(const std::string& leaderboardName, std::optional<platform::LeaderboardScore> score);
  const char* HighScoreKey() const;
};

}  // namespace eatery

namespace platform {

template <>
struct EnumNames<eatery::GameManager::GamePhase> {
  using E = eatery::GameManager::GamePhase;
  static constexpr std::pair<std::string_view, E> Values[] = {
      {"FirstRun", E::FirstRun}, {"Seating", E::Seating}, {"Memorize", E::Memorize}, {"Guess", E::Guess},
      {"Pause", E::Pause},       {"Hint", E::Hint},       {"GameOver", E::GameOver}};
};

template <>
struct EnumNames<eatery::GameManager::GameMode> {
  using E = eatery::GameManager::GameMode;
  static constexpr std::pair<std::string_view, E> Values[] = {{"Normal", E::Normal}, {"Extreme", E::Extreme}};
};

template <>
struct EnumNames<eatery::GameManager::WaitressPhase> {
  using E = eatery::GameManager::WaitressPhase;
  static constexpr std::pair<std::string_view, E> Values[] = {
      {"Ready", E::Ready}, {"Preparing", E::Preparing}, {"Cleaning", E::Cleaning}, {"Delivery", E::Delivery}};
};

template <>
struct FieldCodec<eatery::GameManager::PhaseValue> {
  static void Read(const Json& value, eatery::GameManager::PhaseValue& out, LoadContext& context,
                   const JsonPointer& where) {
    eatery::GameManager::GamePhase phase = out;
    FieldCodec<eatery::GameManager::GamePhase>::Read(value, phase, context, where);
    out = phase;
  }
};

}  // namespace platform
