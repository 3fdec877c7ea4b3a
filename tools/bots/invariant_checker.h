// The rules a running game must keep, checked after every frame from the game's public state:
//   - lives within 0..3 in Normal (MaxLife), 0..1 in Extreme; score never below 0;
//   - every open order bubble: CorrectOrder + the dishes still in OrderList = OrderCount, and
//     CorrectOrder <= OrderDelivered;
//   - the dish recorded on the tray: -1 or an id of the catalogue;
//   - the waitress never in Delivery or Cleaning while standing still for more than
//     StillWaitressSeconds of game time (in a game under way: not before its first queue is
//     ready, where the phase is the last game's, nor after game over, which kills her walks);
//   - the number of scene objects bounded: at each wave start no more than at the first waves'
//     starts of that game plus ObjectSlack, at each load of a scene no more than at its first
//     load plus ObjectSlack, and never more than MaxObjects;
//   - the phase pair: LastPhaseBeforePause equals CurrentGamePhase, except while paused (a
//     phase other than Pause is remembered) and after the HUD's restart and home buttons wrote
//     FirstRun alone (on the home screen, and in the first frames of a game scene);
//   - panels over the game scene: none shows while game time runs, except the pause window
//     while it opens (play runs on for its animation, at most PanelGraceSeconds of unscaled
//     time), the result window and a leaderboard after game over, and the tutorial before it
//     was ever completed (the first run); the result window shows in game over only; the phase
//     Pause never lasts more than PanelGraceSeconds without the pause window on the screen;
//   - the sprite registry holds no more drawing items than twice its renderers plus
//     DrawingItemSlack, whether or not anything draws; every DrawingOrderEveryWaves wave starts
//     the drawing order the window refreshes every frame is refreshed here too and holds exactly
//     the renderers (not at every one, so that what a headless run keeps between refreshes
//     still counts).
// Tests add checks of their own (AddCheck) to prove what a failure leaves behind.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/object_handle.h"

namespace platform {
class World;
}

namespace eatery::bots {

class InvariantChecker {
 public:
  struct Limits {
    double StillWaitressSeconds = 5.0;
    std::size_t ObjectSlack = 12;
    std::size_t MaxObjects = 2000;
    // Wave starts of a game whose object count sets the bound for the later ones.
    int BaselineWaves = 3;
    double PanelGraceSeconds = 0.5;
    std::size_t DrawingItemSlack = 100;
    int DrawingOrderEveryWaves = 50;
  };
  // A check of a test's own: a message when broken, nothing when kept.
  using Check = std::function<std::optional<std::string>(platform::World& world)>;

  InvariantChecker() = default;
  explicit InvariantChecker(Limits checkLimits) : limits(checkLimits) {}

  void AddCheck(Check check) { extraChecks.push_back(std::move(check)); }
  // After a frame: what is broken, or nothing.
  std::optional<std::string> CheckFrame(platform::World& world);

  std::int64_t FramesChecked() const { return framesChecked; }
  std::size_t PeakObjects() const { return peakObjects; }
  // Wave starts seen (the phase entering Seating in a game scene), over every game.
  std::int64_t WaveStarts() const { return waveStarts; }

 private:
  std::optional<std::string> CheckGameState(platform::World& world);
  std::optional<std::string> CheckBubbles(platform::World& world);
  std::optional<std::string> CheckWaitress(platform::World& world);
  std::optional<std::string> CheckObjects(platform::World& world);
  std::optional<std::string> CheckPhasePair(platform::World& world);
  std::optional<std::string> CheckPanels(platform::World& world);
  std::optional<std::string> CheckDrawingItems(platform::World& world, bool waveStart);

  Limits limits;
  std::vector<Check> extraChecks;
  std::int64_t framesChecked = 0;
  std::size_t peakObjects = 0;
  std::int64_t waveStarts = 0;

  // Scene loads: which scene was current last frame, and frames since it changed.
  int lastScene = -1;
  platform::ObjectHandle lastCamera;
  std::int64_t framesInScene = 0;
  std::vector<std::size_t> firstLoadObjects;  // by scene index; 0: not loaded yet
  // Wave starts of the game under way.
  int lastPhase = -1;
  int wavesThisGame = 0;
  std::size_t waveStartBound = 0;
  // The waitress standing still in Delivery or Cleaning since this game time (< 0: she is not).
  double stillSince = -1.0;
  platform::Vec3 lastWaitressPosition;
  // Unscaled times since the pause window shows with game time running, and since the phase is
  // Pause with no pause window shown (< 0: not so).
  double pauseWindowRunningSince = -1.0;
  double pauseWithoutWindowSince = -1.0;
};

}  // namespace eatery::bots
