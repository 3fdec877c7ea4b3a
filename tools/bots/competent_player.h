// The competent player: starts a game in its mode from the home screen, drags each queued
// customer onto a free table, reads every order off its bubble while the orders show (and skips
// the rest of the countdown), builds each remembered dish at the counter (rice, condiment and
// the combo plate for a rice dish) and drags it from the waitress's tray to its table, taps every
// table left dirty once her tray is empty, uses a hint now and then, and pauses and resumes at
// random moments. After a lost game it restarts from the result window.
//
// It keeps its own memory of the orders (as a player would) and crosses a dish off when the
// bubble shows it served; it never reads a hidden order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game_state/game_manager.h"
#include "platform/scene/object_handle.h"
#include "tools/bots/bot.h"

namespace eatery {
class OrderBehavior;
class TableBehavior;
}  // namespace eatery

namespace eatery::bots {

class CompetentPlayer final : public Bot {
 public:
  struct Habits {
    // Seconds of play between pauses (drawn in this range), and of a pause (unscaled).
    double MinSecondsBetweenPauses = 20.0;
    double MaxSecondsBetweenPauses = 120.0;
    double MinPauseSeconds = 0.3;
    double MaxPauseSeconds = 3.0;
    // The chance that a wave gets one hint.
    double HintChance = 0.15;
    // Frames a drag takes from one point to the next.
    int DragFramesPerLeg = 5;
  };

  CompetentPlayer(GameManager::GameMode mode, std::uint64_t seed);
  CompetentPlayer(GameManager::GameMode mode, std::uint64_t seed, Habits habits);

  void Decide(platform::World& world, BotHands& hands) override;
  std::string Name() const override { return "competent"; }

  // What it has done, for the reports.
  std::int64_t GamesStarted() const { return gamesStarted; }
  std::int64_t DishesSent() const { return dishesSent; }
  std::int64_t Pauses() const { return pauses; }
  std::int64_t HintsUsed() const { return hintsUsed; }
  std::int64_t TablesCleaned() const { return tablesCleaned; }

 private:
  struct Remembered {
    platform::ObjectHandle Bubble;
    platform::ObjectHandle Table;
    std::vector<std::int32_t> Dishes;  // not yet served, in the order read
  };
  // A dish on its way: sent to `Bubble`, waiting for the judgement.
  struct Sent {
    platform::ObjectHandle Bubble;
    std::int32_t Dish = -1;
    std::int32_t CorrectBefore = 0;
    std::int64_t Frame = 0;
  };

  bool AtHome(platform::World& world, BotHands& hands);
  bool AtResult(platform::World& world, BotHands& hands);
  bool Pausing(platform::World& world, BotHands& hands);
  // Reads the orders shown and not yet read; true when every open bubble has been read.
  bool Remember(platform::World& world);
  bool Seat(platform::World& world, BotHands& hands);
  bool Serve(platform::World& world, BotHands& hands);
  bool Clean(platform::World& world, BotHands& hands);
  bool Hint(platform::World& world, BotHands& hands);
  bool Build(platform::World& world, BotHands& hands, std::int32_t dish);
  void DragTrayTo(platform::World& world, BotHands& hands, const TableBehavior& table);
  void PlanNextPause(platform::World& world);

  GameManager::GameMode mode;
  BotRandom random;
  Habits habits;
  std::int64_t frame = 0;

  std::vector<Remembered> memory;
  std::vector<platform::ObjectHandle> readBubbles;  // every bubble read this wave
  Sent sent;
  bool hasSent = false;
  std::int32_t builtFor = -1;  // the dish the last build was for
  int buildTries = 0;

  double nextPauseAt = 0.0;  // unscaled seconds
  std::int64_t resumeAtFrame = -1;
  std::int64_t resultSeenFrame = -1;
  bool hintThisWave = false;
  GameManager::GamePhase lastPhase = GameManager::GamePhase::FirstRun;

  std::int64_t gamesStarted = 0;
  std::int64_t dishesSent = 0;
  std::int64_t pauses = 0;
  std::int64_t hintsUsed = 0;
  std::int64_t tablesCleaned = 0;
};

}  // namespace eatery::bots
