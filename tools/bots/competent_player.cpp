/*
 * Plays by reading the scene and queuing taps and drags, one decision each time the hands are
 * idle. Decide picks by scene and phase, and its helpers return true once they have queued
 * something, so a false lets the next choice try and a short wait is the last resort. Remember
 * fills memory with the dishes read from the bubbles; Serve works through it, building a dish with
 * Build and sending it with DragTrayTo. One dish is under way at a time: while hasSent is set,
 * Serve only watches for its outcome, and pauses, hints and cleaning hold off.
 */
#include "tools/bots/competent_player.h"

#include <algorithm>

#include "customers/customer_behavior.h"
#include "customers/queue_manager.h"
#include "customers/table_behavior.h"
#include "orders/food_behavior.h"
#include "orders/order_behavior.h"
#include "orders/order_manager.h"
#include "orders/rice_behavior.h"
#include "orders/sambal_behavior.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "tools/bots/bot_hands.h"
#include "tools/bots/scene_view.h"
#include "waitress/waitress_behavior.h"

namespace eatery::bots {
namespace {

using GamePhase = GameManager::GamePhase;
using WaitressPhase = GameManager::WaitressPhase;

constexpr int kHomeScene = 0;
constexpr int kGameScene = 1;
// Below the bottom row of tables and above the counter, and the gap between the two columns of
// tables: a dish dragged along these crosses no table but its own.
constexpr float kAisleY = -6.8f;
constexpr float kAisleX = 0.0f;
// Frames to wait for the waitress to set off after a drag before dragging again.
constexpr std::int64_t kSetOffFrames = 30;
// Repeats allowed after the first build of a new dish. The first leaves buildTries at 0, the next
// four raise it to 4, and the visit that makes it 5 gives the dish up.
constexpr int kMaxBuildTries = 4;

// Null when the object is gone or lacks the component; callers take both to mean that the table or
// bubble is over.
template <class T>
T* Get(const platform::ObjectHandle& handle) {
  platform::SceneObject* object = handle.Get();
  return object ? object->GetComponent<T>() : nullptr;
}

WaitressBehavior* Waitress(platform::World& world) {
  platform::SceneObject* her = world.FindByPath("Waitress");
  return her ? her->GetComponent<WaitressBehavior>() : nullptr;
}

// The dish a bubble's slot shows, read off its picture.
std::int32_t DishShown(const platform::SpriteRenderer& slot) {
  const OrderManager* orders = OrderManager::Of(slot.GetWorld());
  if (!orders || !slot.IsDrawn()) return -1;
  // The picture is the only link to the dish, so it is looked up among the known foods; the first
  // with the same sprite wins, and -1 means not shown or not known.
  for (const FoodType& food : orders->FoodList)
    if (food.FoodSprite == slot.Sprite) return food.FoodId;
  return -1;
}

std::int32_t TrayDish(const platform::World& world) {
  const OrderManager* orders = OrderManager::Of(world);
  return orders ? orders->CurrentDeliveryFoodId() : -1;
}

}  // namespace

CompetentPlayer::CompetentPlayer(GameManager::GameMode gameMode, std::uint64_t seed)
    : CompetentPlayer(gameMode, seed, Habits{}) {}

CompetentPlayer::CompetentPlayer(GameManager::GameMode gameMode, std::uint64_t seed, Habits playerHabits)
    : mode(gameMode), random(seed), habits(playerHabits) {}

void CompetentPlayer::PlanNextPause(platform::World& world) {
  // Planned on the unscaled clock, the same one Pausing compares it with.
  nextPauseAt = world.Clock().UnscaledTime + random.Real(habits.MinSecondsBetweenPauses, habits.MaxSecondsBetweenPauses);
}

void CompetentPlayer::Decide(platform::World& world, BotHands& hands) {
  frame = world.Clock().FrameCount;
  // Zero stands for not planned yet, so the first pause is drawn at the first decision and not
  // taken at once.
  if (nextPauseAt == 0.0) PlanNextPause(world);
  if (world.CurrentSceneIndex() == kHomeScene) {
    if (!AtHome(world, hands)) hands.Wait(5);
    return;
  }
  GameManager* game = GameManager::Of(world);
  if (world.CurrentSceneIndex() != kGameScene || !game) return hands.Wait(5);

  const GamePhase phase = game->CurrentGamePhase;
  // The hint is drawn on entering the phase, not on each decision; rolling again every few frames
  // would make it near certain.
  if (phase != lastPhase && phase == GamePhase::Memorize) {
    hintThisWave = random.Chance(habits.HintChance);
    readBubbles.clear();
  }
  lastPhase = phase;
  if (phase == GamePhase::GameOver) {
    if (!AtResult(world, hands)) hands.Wait(5);
    return;
  }
  // Forgets when the result window was seen, so the next game over gets its full reading time.
  resultSeenFrame = -1;
  if (Pausing(world, hands)) return;
  if (phase == GamePhase::Memorize) {
    // Every order read, the rest of the countdown is skipped.
    if (Remember(world))
      if (platform::UIButton* skip = ButtonFor(world, "SkipTimer")) return hands.Tap(ScreenPoint(skip->Object()));
    return hands.Wait(5);
  }
  if (phase == GamePhase::Seating && Seat(world, hands)) return;
  if (phase == GamePhase::Guess && (Hint(world, hands) || Serve(world, hands))) return;
  // Also reached when nobody could be seated or served, so dirty tables are cleared and Seat can
  // use them again.
  if (phase != GamePhase::Hint && Clean(world, hands)) return;
  hands.Wait(3);
}

bool CompetentPlayer::AtHome(platform::World& world, BotHands& hands) {
  platform::SceneObject* button =
      world.FindByPath(mode == GameManager::GameMode::Extreme ? "Canvas/ExtremeModeButton" : "Canvas/NormalModeButton");
  if (!button || !button->ActiveInHierarchy() || !TakesRoom(*button)) return false;
  ++gamesStarted;
  // What was remembered or sent belongs to an earlier game; a leftover hasSent would have Serve
  // wait on a dish from that game.
  memory.clear();
  hasSent = false;
  hands.Tap(ScreenPoint(*button));
  hands.Wait(10);
  return true;
}

bool CompetentPlayer::AtResult(platform::World& world, BotHands& hands) {
  if (resultSeenFrame < 0) resultSeenFrame = frame;
  // Counts 60 frames from the first sight of the window: seen at frame 500, the restart is tapped
  // from frame 560 on.
  if (frame - resultSeenFrame < 60) return false;  // the window pops up; a player reads it
  platform::UIButton* restart = ButtonFor(world, "RestartGame");
  if (!restart) return false;
  ++gamesStarted;
  memory.clear();
  hasSent = false;
  resultSeenFrame = -1;
  hands.Tap(ScreenPoint(restart->Object()));
  hands.Wait(10);
  return true;
}

bool CompetentPlayer::Pausing(platform::World& world, BotHands& hands) {
  // Dereferenced without a check, here and in Hint, Serve and Clean, because Decide has already
  // returned when there is no game manager.
  const GameManager& game = *GameManager::Of(world);
  // The pause window shows (its resume button): a phase set while the window opened is the
  // phase play resumes in, so the window, not the phase, says the game is paused.
  platform::UIButton* resume = ButtonFor(world, "UnPauseGame");
  if (game.CurrentGamePhase == GamePhase::Pause || resume) {
    if (resumeAtFrame < 0) resumeAtFrame = frame;  // paused by something else: resume at once
    // Waits exactly the frames that remain, so the next decision falls on the resume frame or
    // after it.
    if (frame < resumeAtFrame) {
      hands.Wait(static_cast<int>(resumeAtFrame - frame));
      return true;
    }
    if (resume) {
      hands.Tap(ScreenPoint(resume->Object()));
      resumeAtFrame = -1;
      PlanNextPause(world);
    } else {
      // The phase says paused but the button is not up yet, so resumeAtFrame is kept and the look
      // is repeated shortly.
      hands.Wait(3);
    }
    return true;
  }
  resumeAtFrame = -1;
  // No pause begins while a dish is on its way, however long it has been due.
  if (world.Clock().UnscaledTime < nextPauseAt || hasSent) return false;
  const GamePhase phase = game.CurrentGamePhase;
  if (phase != GamePhase::Seating && phase != GamePhase::Memorize && phase != GamePhase::Guess) return false;
  platform::UIButton* pause = ButtonFor(world, "PauseGame");
  if (!pause) return false;
  // The resume frame set below counts from this decision: a drawn pause of 2 s gives 120 + 30 =
  // 150 frames.
  ++pauses;
  hands.Tap(ScreenPoint(pause->Object()));
  // The pause window takes 0.35 s to open; the resume comes some time after.
  resumeAtFrame = frame + static_cast<std::int64_t>(random.Real(habits.MinPauseSeconds, habits.MaxPauseSeconds) * 60.0) + 30;
  return true;
}

// True only when no bubble with a table is left half read, which lets Decide skip the countdown. A
// bubble without a table is passed over and does not hold the result back; with no bubbles at all
// the result is true.
bool CompetentPlayer::Remember(platform::World& world) {
  bool all = true;
  for (OrderBehavior* order : AllLive<OrderBehavior>(world)) {
    const platform::ObjectHandle bubble(&order->Object());
    if (std::find(readBubbles.begin(), readBubbles.end(), bubble) != readBubbles.end()) continue;
    const TableBehavior* table = order->ReservedTable.Get();
    if (!table) continue;
    Remembered entry;
    entry.Bubble = bubble;
    entry.Table = platform::ObjectHandle(&table->Object());
    // Slot order is kept, because Serve sends the front dish first. A slot that shows no known
    // dish adds nothing, so an order of 3 with 2 dishes read is dropped and read afresh later.
    for (const platform::SpriteRenderer* slot : order->FoodDisplay)
      if (slot)
        if (const std::int32_t dish = DishShown(*slot); dish >= 0) entry.Dishes.push_back(dish);
    // Not all shown yet: read it next time.
    if (static_cast<std::int32_t>(entry.Dishes.size()) < order->OrderCount) {
      all = false;
      continue;
    }
    readBubbles.push_back(bubble);
    memory.push_back(std::move(entry));
  }
  return all;
}

bool CompetentPlayer::Seat(platform::World& world, BotHands& hands) {
  const QueueManager* queue = QueueManager::Of(world);
  if (!queue) return false;
  const CustomerBehavior* customer = nullptr;
  // Takes the first customer in queue order who can be dragged and has no table yet.
  for (const auto& ref : queue->QueueList)
    if (const CustomerBehavior* c = ref.Get(); c && c->CanBeDragged && !c->AssignedTable.Get()) {
      customer = c;
      break;
    }
  if (!customer) return false;
  std::vector<TableBehavior*> free;
  for (TableBehavior* table : AllLive<TableBehavior>(world))
    if (table->IsCleaned && !table->IsOccupied && !table->SeatedCustomer.Get()) free.push_back(table);
  if (free.empty()) return false;
  // Int includes both ends, hence the minus one: three free tables give an index from 0 to 2. The
  // list cannot be empty here.
  const TableBehavior* table = free[static_cast<std::size_t>(random.Int(0, static_cast<int>(free.size()) - 1))];
  hands.Drag({ScreenPoint(customer->Object()), ScreenPoint(table->Object())}, 2 * habits.DragFramesPerLeg);
  hands.Wait(3);
  return true;
}

bool CompetentPlayer::Hint(platform::World& world, BotHands& hands) {
  const GameManager& game = *GameManager::Of(world);
  if (!hintThisWave || hasSent || game.HintCounter <= 0 || game.CurrentActiveOrder <= 0) return false;
  platform::UIButton* hint = ButtonFor(world, "UseHint");
  if (!hint) return false;
  // Cleared with the tap, so this draw of the hint chance leads to one use at most.
  hintThisWave = false;
  ++hintsUsed;
  hands.Tap(ScreenPoint(hint->Object()));
  return true;
}

bool CompetentPlayer::Serve(platform::World& world, BotHands& hands) {
  const GameManager& game = *GameManager::Of(world);
  WaitressBehavior* waitress = Waitress(world);
  if (!waitress) return false;
  // Forget what is over: bubbles gone or closing.
  memory.erase(std::remove_if(memory.begin(), memory.end(),
                              [](const Remembered& r) {
                                const OrderBehavior* order = Get<OrderBehavior>(r.Bubble);
                                return !order || order->IsClosing() || r.Dishes.empty();
                              }),
               memory.end());

  if (hasSent) {
    const OrderBehavior* order = Get<OrderBehavior>(sent.Bubble);
    auto entry = std::find_if(memory.begin(), memory.end(), [&](const Remembered& r) { return r.Bubble == sent.Bubble; });
    // Removes a single match, so a dish ordered twice is still owed once: 3, 5, 3 becomes 5, 3
    // after a 3 is served. The entry may be missing, since the clearing above can already have
    // dropped it.
    const auto crossOff = [&] {
      if (entry == memory.end()) return;
      auto dish = std::find(entry->Dishes.begin(), entry->Dishes.end(), sent.Dish);
      if (dish != entry->Dishes.end()) entry->Dishes.erase(dish);
    };
    // Success is a count of correct dishes above the one noted at sending. In the two branches
    // after this the dish stays in memory and is tried again.
    if (!order || order->IsClosing() || order->CorrectOrder > sent.CorrectBefore) {
      crossOff();  // a green mark in the next slot (or the bubble closing on its last dish)
      hasSent = false;
    } else if (TrayDish(world) != sent.Dish && game.CurrentWaitressPhase == WaitressPhase::Ready) {
      hasSent = false;  // her tray was emptied on the way: build it again
    } else if (game.CurrentWaitressPhase == WaitressPhase::Ready && !waitress->IsDelivering &&
               frame - sent.Frame > kSetOffFrames) {
      hasSent = false;  // she never set off: drag again
    } else {
      hands.Wait(2);
      return true;
    }
  }

  // The first entry with a live table and bubble settles the decision, since each path below
  // returns. One table's dishes are therefore worked through before the next table's.
  for (Remembered& entry : memory) {
    const TableBehavior* table = Get<TableBehavior>(entry.Table);
    OrderBehavior* order = Get<OrderBehavior>(entry.Bubble);
    if (!table || !order || entry.Dishes.empty()) continue;
    const std::int32_t dish = entry.Dishes.front();
    if (TrayDish(world) == dish) {
      // Built: she takes it once she is free (a second after serving, she still turns away).
      if (game.CurrentWaitressPhase != WaitressPhase::Ready || waitress->IsDelivering) {
        hands.Wait(2);
        return true;
      }
      DragTrayTo(world, hands, *table);
      sent.Bubble = entry.Bubble;
      sent.Dish = dish;
      sent.CorrectBefore = order->CorrectOrder;
      // Set to the frame the drag will have ended, not the present one. With 40 frames queued at
      // frame 1000 it is 1040, and the drag is repeated from frame 1071 if she never set off.
      sent.Frame = frame + hands.FramesQueued();
      hasSent = true;
      ++dishesSent;
      buildTries = 0;
      return true;
    }
    // A new dish is started only when she is ready, so what she still carries is not mixed with
    // it.
    if (game.CurrentWaitressPhase != WaitressPhase::Ready) {
      hands.Wait(2);
      return true;
    }
    if (builtFor == dish && ++buildTries > kMaxBuildTries) {
      // The counter does not give this dish (misread): leave it to the hint or the timer.
      entry.Dishes.erase(entry.Dishes.begin());
      buildTries = 0;
      return false;
    }
    // The count belongs to one dish, so a different one starts again from zero.
    if (builtFor != dish) buildTries = 0;
    builtFor = dish;
    return Build(world, hands, dish);
  }
  return false;
}

bool CompetentPlayer::Build(platform::World& world, BotHands& hands, std::int32_t dish) {
  platform::SceneObject* counter = world.FindByPath("Counter");
  if (!counter) return false;
  platform::SceneObject* combo = nullptr;
  platform::SceneObject* ricePot = nullptr;
  // The pot and the combo plate are found in a pass of their own, as a condiment may come before
  // them among the counter's children.
  for (platform::SceneObject* item : counter->Children()) {
    if (const auto* plate = item->GetComponent<FoodBehavior>(); plate && plate->ResetAfterTake) combo = item;
    if (item->GetComponent<RiceBehavior>()) ricePot = item;
  }
  for (platform::SceneObject* item : counter->Children()) {
    const auto* plate = item->GetComponent<FoodBehavior>();
    if (plate && !plate->ResetAfterTake && plate->FoodId() == dish) {
      hands.Tap(ScreenPoint(*item));
      return true;
    }
    const auto* condiment = item->GetComponent<SambalBehavior>();
    if (condiment && condiment->SambalType.SambalId == dish && combo && ricePot) {
      const auto* comboPlate = combo->GetComponent<FoodBehavior>();
      // When the plate already holds this finished dish, the rice and condiment taps are left out
      // and one tap on the plate takes it.
      if (!(comboPlate->IsFinalDish && comboPlate->FoodId() == dish)) {
        hands.Tap(ScreenPoint(*ricePot));
        hands.Tap(ScreenPoint(*item));
      }
      hands.Tap(ScreenPoint(*combo));
      return true;
    }
  }
  if (dish == 0 && combo && ricePot) {  // plain rice: the pot, then the plate
    hands.Tap(ScreenPoint(*ricePot));
    hands.Tap(ScreenPoint(*combo));
    return true;
  }
  // Nothing was queued, so Decide moves on; Serve still counts the try, and in the end drops the
  // dish.
  return false;
}

void CompetentPlayer::DragTrayTo(platform::World& world, BotHands& hands, const TableBehavior& table) {
  // From the counter (a press that leaves a plate is no tap), along the aisles to the table.
  platform::SceneObject* start = world.FindByPath("Counter/Complementary-1");
  const platform::Vec3 from = start ? start->WorldPosition() : platform::Vec3{kAisleX, -9.0f, 0.0f};
  const platform::Vec3 to = table.Object().WorldPosition();
  // Four legs: to the aisle row, across to the middle, along it to 0.4 below the table's centre,
  // then sideways onto the table. From x = -5 to a table at y = 2 the turning points are (-5,
  // -6.8), (0, -6.8) and (0, 1.6).
  hands.Drag({ScreenPoint(world, from), ScreenPoint(world, {from.x, kAisleY, 0.0f}),
              ScreenPoint(world, {kAisleX, kAisleY, 0.0f}), ScreenPoint(world, {kAisleX, to.y - 0.4f, 0.0f}),
              ScreenPoint(table.Object())},
             habits.DragFramesPerLeg);
}

bool CompetentPlayer::Clean(platform::World& world, BotHands& hands) {
  const GameManager& game = *GameManager::Of(world);
  const WaitressBehavior* waitress = Waitress(world);
  // Needs an empty tray, which reads as -1, so a dish built but not yet sent is not disturbed by a
  // cleaning trip.
  if (!waitress || waitress->IsCleaning || hasSent || TrayDish(world) != -1) return false;
  if (game.CurrentWaitressPhase != WaitressPhase::Ready) return false;
  // Sends her to one table per call; the short wait gives her time to react before the tables are
  // looked at again.
  for (TableBehavior* table : AllLive<TableBehavior>(world))
    if (table->IsDoneEating && !table->IsCleaned) {
      ++tablesCleaned;
      hands.Tap(ScreenPoint(table->Object()));
      hands.Wait(4);
      return true;
    }
  return false;
}

}  // namespace eatery::bots
