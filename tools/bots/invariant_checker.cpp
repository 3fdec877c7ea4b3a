/*
 * Tests the state of a running game against a set of rules after a frame and returns the first
 * broken rule as a message, or nothing when they hold. CheckFrame first works out whether a scene
 * has just been loaded, then runs the built-in checks in a fixed order and after them the ones
 * added from outside. Several rules compare the present frame with remembered values (last phase,
 * last position, start times, object counts), so one checker has to follow a run frame by frame.
 * CheckObjects also detects wave starts and passes them on to CheckDrawingItems.
 */
#include "tools/bots/invariant_checker.h"

#include <algorithm>

#include "game_state/game_manager.h"
#include "orders/order_behavior.h"
#include "orders/order_manager.h"
#include "platform/render/sprite_renderer_registry.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "platform/services/leaderboard_screen.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_system.h"
#include "screens/tutorial_ui.h"
#include "screens/ui_controller.h"
#include "tools/bots/scene_view.h"
#include "waitress/waitress_behavior.h"

namespace eatery::bots {
namespace {

using GamePhase = GameManager::GamePhase;
using WaitressPhase = GameManager::WaitressPhase;

// The index of the scene in which wave starts, the phase pair and the panels are judged; the other
// scenes are exempt or reset the timers.
constexpr int kGameScene = 1;
// Frames of a fresh game scene before its HUD has started the new game (RestartGame writes the
// phase pair again).
constexpr std::int64_t kRestartFrames = 3;

std::string Name(GamePhase phase) { return std::string(GameManager::PhaseName(phase)); }

// The scene path of an object, for the messages.
std::string PathOf(const platform::SceneObject& object) {
  // Built from the leaf upwards, each parent put in front: C under B under A gives "A/B/C".
  std::string path = object.Name;
  for (const platform::SceneObject* o = object.Parent(); o; o = o->Parent()) path = o->Name + "/" + path;
  return path;
}

// On the screen: active and not scaled down to nothing (the HUD's windows hide at scale 0).
bool Shown(const platform::SceneObject* object) {
  // A null or destroyed object counts as not shown, so callers can pass a window that is missing;
  // the null test has to come first.
  return object && !object->IsDestroyed() && object->ActiveInHierarchy() && TakesRoom(*object);
}

}  // namespace

// Meant to be called once per frame, since framesInScene counts calls. The first broken rule ends
// the call, so the checks after it neither run nor update their timers in that frame.
std::optional<std::string> InvariantChecker::CheckFrame(platform::World& world) {
  ++framesChecked;
  // A load makes a new main camera, also when the same scene is loaded again (a restart).
  const platform::Camera* camera = platform::Camera::Main(world);
  // With no main camera the handle stays empty, and the change to or from an empty handle also
  // counts as a load.
  const platform::ObjectHandle sceneCamera = camera ? platform::ObjectHandle(&camera->Object()) : platform::ObjectHandle();
  if (world.CurrentSceneIndex() != lastScene || sceneCamera != lastCamera) {
    lastScene = world.CurrentSceneIndex();
    lastCamera = sceneCamera;
    // The increment below makes the frame that first sees a load number 1, not 0. This must happen
    // before the checks, because CheckObjects and CheckPhasePair read the number.
    framesInScene = 0;
  }
  ++framesInScene;
  for (auto check : {&InvariantChecker::CheckObjects, &InvariantChecker::CheckGameState, &InvariantChecker::CheckBubbles,
                     &InvariantChecker::CheckWaitress, &InvariantChecker::CheckPhasePair,
                     &InvariantChecker::CheckPanels})
    if (auto broken = (this->*check)(world)) return broken;
  for (const Check& check : extraChecks)
    if (auto broken = check(world)) return broken;
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckGameState(platform::World& world) {
  const GameManager* game = GameManager::Of(world);
  if (!game) return std::nullopt;
  // Extreme has a fixed limit of one life whatever MaxLife says; the other modes take MaxLife.
  const int maxLives = game->CurrentGameMode == GameManager::GameMode::Extreme ? 1 : game->MaxLife;
  if (game->CurrentLife < 0 || game->CurrentLife > maxLives)
    return "lives " + std::to_string(game->CurrentLife) + " outside 0.." + std::to_string(maxLives);
  if (game->CurrentScore < 0) return "score " + std::to_string(game->CurrentScore) + " below 0";
  if (const OrderManager* orders = OrderManager::Of(world)) {
    // -1 means that no dish is recorded, so only other ids are looked up.
    const std::int32_t id = orders->CurrentDeliveryFoodId();
    if (id != -1 && !orders->GetFood(id)) return "dish on the tray " + std::to_string(id) + " is not in the catalogue";
  }
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckBubbles(platform::World& world) {
  for (const OrderBehavior* order : AllLive<OrderBehavior>(world)) {
    // A closing bubble is left out, so its counts are not held to the sums below.
    if (order->IsClosing()) continue;
    const auto left = static_cast<std::int32_t>(order->OrderList.size());
    const std::string name = order->Object().Name;
    // A served dish moves from the list to the count: with OrderCount 3 and one dish served, 1 + 2
    // left = 3. A dish removed without being counted, or counted twice, breaks the sum.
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
  // Any frame in which she is not busy in a game under way clears the timer, so separate spells of
  // standing still are not added together.
  if (!her || !busy || !underWay || !her->GetComponent<WaitressBehavior>()) {
    stillSince = -1.0;
    return std::nullopt;
  }
  const platform::Vec3 at = her->WorldPosition();
  const double now = world.Clock().Time;
  // The first busy frame counts as a move, because the old position may date from an earlier walk.
  // Only x and y are compared; a change in z alone does not count as moving.
  const bool moved = stillSince < 0.0 || at.x != lastWaitressPosition.x || at.y != lastWaitressPosition.y;
  lastWaitressPosition = at;
  if (moved) {
    stillSince = now;
    return std::nullopt;
  }
  // Measured from the last frame in which she moved. With the limit at 5 and a last move at 10.0,
  // exactly 15.0 still passes and anything later is reported.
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
  // Frame 2 is the only one measured, so each load is compared once. The first load stores its own
  // count and therefore passes; if that was 300 with a slack of 12, a later load passes with 312
  // and is reported with 313.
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
  // -1 stands for no game manager, a value that matches neither FirstRun nor Seating.
  const int phase = game ? static_cast<int>(static_cast<GamePhase>(game->CurrentGamePhase)) : -1;
  // FirstRun marks a new game, so the wave count and the bound start again and one game's waves
  // are not judged by another's.
  if (phase == static_cast<int>(GamePhase::FirstRun)) {
    wavesThisGame = 0;
    waveStartBound = 0;
  }
  // Only the change into Seating counts, not the frames spent in it. Coming from Pause is a
  // resumed wave, not a new one.
  const bool waveStart = scene == kGameScene && phase == static_cast<int>(GamePhase::Seating) && lastPhase != phase &&
                         lastPhase != static_cast<int>(GamePhase::Pause);
  if (auto broken = CheckDrawingItems(world, waveStart)) {
    // Stored on this way out too; otherwise the next frame would take the same Seating for another
    // wave start.
    lastPhase = phase;
    return broken;
  }
  if (waveStart) {
    ++waveStarts;
    ++wavesThisGame;
    if (wavesThisGame <= limits.BaselineWaves) {
      // The bound is the highest of the first waves plus the slack. Starts with 200, 210 and 205
      // objects give 222, so a fourth wave with 223 is reported; the message takes the slack off
      // again to show 210.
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
  // Equal phases are the normal case. Pause is kept out of it because Pause remembered as Pause
  // leaves no phase to resume in.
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

std::optional<std::string> InvariantChecker::CheckDrawingItems(platform::World& world, bool waveStart) {
  platform::SpriteRendererRegistry& sprites = platform::SpriteRendererRegistry::Of(world);
  const std::size_t renderers = sprites.All().size();
  const std::size_t held = sprites.HeldItems();
  // Read before the drawing order is refreshed below, so items piled up since the last refresh are
  // counted. With 300 renderers and a slack of 100 the limit is 700.
  if (held > 2 * renderers + limits.DrawingItemSlack)
    return "the sprite registry holds " + std::to_string(held) + " drawing items for " + std::to_string(renderers) +
           " renderers";
  // The caller raises waveStarts only after this call, hence the + 1: at the 50th start it still
  // holds 49. The max keeps a setting of 0 from dividing by zero.
  if (!waveStart || (waveStarts + 1) % std::max(limits.DrawingOrderEveryWaves, 1) != 0) return std::nullopt;
  // What a window's every frame does, so its path is measured too and not only the headless one.
  const std::size_t drawn = sprites.DrawingOrder().size();
  if (drawn != renderers)
    return "the drawing order holds " + std::to_string(drawn) + " items for " + std::to_string(renderers) +
           " renderers";
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckPanels(platform::World& world) {
  const GameManager* game = GameManager::Of(world);
  const std::vector<UIController*> huds = AllLive<UIController>(world);
  if (!game || world.CurrentSceneIndex() != kGameScene || huds.empty()) {
    // Both timers are cleared outside a game scene, so time from before a load is not carried into
    // the next game.
    pauseWindowRunningSince = pauseWithoutWindowSince = -1.0;
    return std::nullopt;
  }
  const UIController& hud = *huds.front();
  const GamePhase phase = game->CurrentGamePhase;
  const bool timeRuns = world.Clock().TimeScale > 0.0f;
  const double now = world.Clock().UnscaledTime;
  const std::string during = " while game time runs (phase " + Name(phase) + ")";
  // Keeps one timer: the first frame in which the condition holds stores the time and gives 0,
  // later frames give the time since, and a frame without it resets the timer. It uses unscaled
  // time, which goes on while game time is stopped.
  const auto since = [now](double& start, bool holds) {
    if (!holds) start = -1.0;
    else if (start < 0.0) start = now;
    return holds ? now - start : 0.0;
  };

  const platform::SceneObject* pauseWindow = hud.PauseWindow ? &hud.PauseWindow->Object() : nullptr;
  const bool pauseShown = Shown(pauseWindow);
  // Play runs on while the window opens; never once it stands, nor while it closes.
  const double opening = since(pauseWindowRunningSince, pauseShown && timeRuns);
  // The grace time applies only while the HUD says the window is open. A window still shown after
  // the HUD has marked it closed is reported at once if time runs.
  if (pauseShown && timeRuns && (!hud.IsPauseWindowOpen() || opening > limits.PanelGraceSeconds))
    return PathOf(*pauseWindow) + " open" + during;
  if (const double alone = since(pauseWithoutWindowSince, phase == GamePhase::Pause && !pauseShown);
      alone > limits.PanelGraceSeconds)
    return "phase Pause with no pause window for " + std::to_string(alone) + " s";

  const platform::SceneObject* result = hud.ResultWindow ? &hud.ResultWindow->Object() : nullptr;
  if (Shown(result) && phase != GamePhase::GameOver) return PathOf(*result) + " open in phase " + Name(phase);
  // The rules below concern panels over running play, so they end here when time stands still or
  // the game is over.
  if (!timeRuns || phase == GamePhase::GameOver) return std::nullopt;
  if (!game->IsTutorialDone) return std::nullopt;  // the first run's tutorial opens over the game
  for (const TutorialUI* tutorial : AllLive<TutorialUI>(world))
    if (Shown(&tutorial->Object())) return PathOf(tutorial->Object()) + " open" + during;
  for (const platform::LeaderboardScreen* board : AllLive<platform::LeaderboardScreen>(world))
    if (board->Object().ActiveInHierarchy()) return "the leaderboard screen open" + during;
  const platform::Screen& screen = platform::Screen::Of(world);
  // The last and widest test: it catches a top panel that none of the named checks above has
  // reported.
  if (const platform::UIPanel* panel = platform::UISystem::TopPanel(world, screen.WidthPixels(), screen.HeightPixels()))
    return PathOf(panel->Object()) + " open" + during;
  return std::nullopt;
}

}  // namespace eatery::bots
