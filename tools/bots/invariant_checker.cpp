#include "tools/bots/invariant_checker.h"

#include <algorithm>

#include "game_state/game_manager.h"
#include "orders/order_behavior.h"
#include "orders/order_manager.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "tools/bots/scene_view.h"
#include "waitress/waitress_behavior.h"

namespace eatery::bots {
namespace {

using GamePhase = GameManager::GamePhase;
using WaitressPhase = GameManager::WaitressPhase;

constexpr int kGameScene = 1;
// Frames of a fresh game scene before its HUD has started the new game (RestartGame writes the
// phase pair again).
constexpr std::int64_t kRestartFrames = 3;

std::string Name(GamePhase phase) { return std::string(GameManager::PhaseName(phase)); }

}  // namespace

std::optional<std::string> InvariantChecker::CheckFrame(platform::World& world) {
  ++framesChecked;
  // A load makes a new main camera, also when the same scene is loaded again (a restart).
  const platform::Camera* camera = platform::Camera::Main(world);
  const platform::ObjectHandle sceneCamera = camera ? platform::ObjectHandle(&camera->Object()) : platform::ObjectHandle();
  if (world.CurrentSceneIndex() != lastScene || sceneCamera != lastCamera) {
    lastScene = world.CurrentSceneIndex();
    lastCamera = sceneCamera;
    framesInScene = 0;
  }
  ++framesInScene;
  for (auto check : {&InvariantChecker::CheckObjects, &InvariantChecker::CheckGameState, &InvariantChecker::CheckBubbles,
                     &InvariantChecker::CheckWaitress, &InvariantChecker::CheckPhasePair})
    if (auto broken = (this->*check)(world)) return broken;
  for (const Check& check : extraChecks)
    if (auto broken = check(world)) return broken;
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckGameState(platform::World& world) {
  const GameManager* game = GameManager::Of(world);
  if (!game) return std::nullopt;
  const int maxLives = game->CurrentGameMode == GameManager::GameMode::Extreme ? 1 : game->MaxLife;
  if (game->CurrentLife < 0 || game->CurrentLife > maxLives)
    return "lives " + std::to_string(game->CurrentLife) + " outside 0.." + std::to_string(maxLives);
  if (game->CurrentScore < 0) return "score " + std::to_string(game->CurrentScore) + " below 0";
  if (const OrderManager* orders = OrderManager::Of(world)) {
    const std::int32_t id = orders->CurrentDeliveryFoodId;
    if (id != -1 && !orders->GetFood(id)) return "dish on the tray " + std::to_string(id) + " is not in the catalogue";
  }
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckBubbles(platform::World& world) {
  for (const OrderBehavior* order : AllLive<OrderBehavior>(world)) {
    if (order->IsClosing()) continue;
    const auto left = static_cast<std::int32_t>(order->OrderList.size());
    const std::string name = order->Object().Name;
    if (order->CorrectOrder + left != order->OrderCount)
      return name + ": CorrectOrder " + std::to_string(order->CorrectOrder) + " + " + std::to_string(left) +
             " dishes left != OrderCount " + std::to_string(order->OrderCount);
    if (order->CorrectOrder > order->OrderDelivered)
      return name + ": CorrectOrder " + std::to_string(order->CorrectOrder) + " > OrderDelivered " +
             std::to_string(order->OrderDelivered);
  }
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckWaitress(platform::World& world) {
  const GameManager* game = GameManager::Of(world);
  const platform::SceneObject* her = world.FindByPath("Waitress");
  const WaitressPhase phase = game ? game->CurrentWaitressPhase : WaitressPhase::Ready;
  const bool busy = phase == WaitressPhase::Delivery || phase == WaitressPhase::Cleaning;
  const bool underWay = game && game->CurrentGamePhase != GamePhase::FirstRun &&
                        game->CurrentGamePhase != GamePhase::GameOver;
  if (!her || !busy || !underWay || !her->GetComponent<WaitressBehavior>()) {
    stillSince = -1.0;
    return std::nullopt;
  }
  const platform::Vec3 at = her->WorldPosition();
  const double now = world.Clock().Time;
  const bool moved = stillSince < 0.0 || at.x != lastWaitressPosition.x || at.y != lastWaitressPosition.y;
  lastWaitressPosition = at;
  if (moved) {
    stillSince = now;
    return std::nullopt;
  }
  if (now - stillSince > limits.StillWaitressSeconds)
    return std::string("the waitress has stood still in ") + (phase == WaitressPhase::Delivery ? "Delivery" : "Cleaning") +
           " for " + std::to_string(now - stillSince) + " s";
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckObjects(platform::World& world) {
  const std::size_t count = world.ObjectCount();
  peakObjects = std::max(peakObjects, count);
  if (count > limits.MaxObjects)
    return std::to_string(count) + " scene objects, more than " + std::to_string(limits.MaxObjects);

  // A scene's load, measured once the old scene's objects have gone.
  const int scene = world.CurrentSceneIndex();
  if (framesInScene == 2 && scene >= 0) {
    if (firstLoadObjects.size() <= static_cast<std::size_t>(scene)) firstLoadObjects.resize(scene + 1, 0);
    std::size_t& first = firstLoadObjects[scene];
    if (first == 0) first = count;
    if (count > first + limits.ObjectSlack)
      return "scene " + std::to_string(scene) + " loaded with " + std::to_string(count) + " objects, its first load had " +
             std::to_string(first);
  }

  // Wave starts of one game: the phase entering Seating.
  const GameManager* game = GameManager::Of(world);
  const int phase = game ? static_cast<int>(static_cast<GamePhase>(game->CurrentGamePhase)) : -1;
  if (phase == static_cast<int>(GamePhase::FirstRun)) {
    wavesThisGame = 0;
    waveStartBound = 0;
  }
  if (scene == kGameScene && phase == static_cast<int>(GamePhase::Seating) && lastPhase != phase &&
      lastPhase != static_cast<int>(GamePhase::Pause)) {
    ++waveStarts;
    ++wavesThisGame;
    if (wavesThisGame <= limits.BaselineWaves) {
      waveStartBound = std::max(waveStartBound, count + limits.ObjectSlack);
    } else if (count > waveStartBound) {
      lastPhase = phase;
      return "wave " + std::to_string(wavesThisGame) + " of this game starts with " + std::to_string(count) +
             " objects, more than the first waves' " + std::to_string(waveStartBound - limits.ObjectSlack) + " + " +
             std::to_string(limits.ObjectSlack);
    }
  }
  lastPhase = phase;
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckPhasePair(platform::World& world) {
  const GameManager* game = GameManager::Of(world);
  if (!game) return std::nullopt;
  const GamePhase current = game->CurrentGamePhase;
  const GamePhase last = game->LastPhaseBeforePause;
  if (current == last && current != GamePhase::Pause) return std::nullopt;
  if (current == GamePhase::Pause) {
    if (last == GamePhase::Pause) return std::string("paused with Pause as the phase to resume in");
    return std::nullopt;
  }
  // The restart and home buttons write FirstRun alone just before a scene load.
  const bool reloaded = world.CurrentSceneIndex() != kGameScene || framesInScene <= kRestartFrames;
  if (current == GamePhase::FirstRun && reloaded) return std::nullopt;
  return "CurrentGamePhase " + Name(current) + " but LastPhaseBeforePause " + Name(last);
}

}  // namespace eatery::bots
