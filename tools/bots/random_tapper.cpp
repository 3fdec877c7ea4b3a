#include "tools/bots/random_tapper.h"

#include <vector>

#include "customers/customer_behavior.h"
#include "customers/table_behavior.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/screen.h"
#include "platform/ui/ui_button.h"
#include "tools/bots/bot_hands.h"
#include "tools/bots/scene_view.h"

namespace eatery::bots {
namespace {

// Keys a player might press; Escape opens and closes the pause window and panels.
const char* const kKeys[] = {"Escape", "Space", "Return", "Back", "P", "Left", "Up"};

bool Leaves(const platform::UIButton& button) {
  for (const platform::OperationBinding& binding : button.OnClick)
    if (binding.Operation == "RestartGame" || binding.Operation == "BackHome") return true;
  return false;
}

}  // namespace

platform::Vec2 RandomTapper::AnyPoint(platform::World& world) {
  const platform::Screen& screen = platform::Screen::Of(world);
  return {static_cast<float>(random.Real(0.0, screen.WidthPixels() - 1.0)),
          static_cast<float>(random.Real(0.0, screen.HeightPixels() - 1.0))};
}

bool RandomTapper::TapButton(platform::World& world, BotHands& hands) {
  const std::vector<platform::UIButton*> shown = ShownButtons(world);
  if (shown.empty()) return false;
  const platform::UIButton* button = shown[static_cast<std::size_t>(random.Int(0, static_cast<int>(shown.size()) - 1))];
  // Leaving the game is taken one time in five, so games get some way in between.
  if (Leaves(*button) && !random.Chance(0.2)) return false;
  ++buttonsTapped;
  for (const platform::OperationBinding& binding : button->OnClick) ++operationsTapped[binding.Operation];
  hands.Tap(ScreenPoint(button->Object()));
  return true;
}

bool RandomTapper::TouchThing(platform::World& world, BotHands& hands) {
  std::vector<const platform::SceneObject*> things;
  for (const platform::BoxCollider* area : AllLive<platform::BoxCollider>(world))
    if (area->Object().ActiveInHierarchy()) things.push_back(&area->Object());
  if (things.empty()) return false;
  const auto pick = [&] { return things[static_cast<std::size_t>(random.Int(0, static_cast<int>(things.size()) - 1))]; };
  // A customer more often than its share, so that waves get seated now and then.
  const std::vector<CustomerBehavior*> customers = AllLive<CustomerBehavior>(world);
  const platform::SceneObject* thing =
      !customers.empty() && random.Chance(0.4)
          ? &customers[static_cast<std::size_t>(random.Int(0, static_cast<int>(customers.size()) - 1))]->Object()
          : pick();
  const platform::Vec2 from = ScreenPoint(*thing);
  const std::vector<TableBehavior*> tables = AllLive<TableBehavior>(world);
  if (random.Chance(0.4)) {
    hands.Tap(from);
  } else if (random.Chance(0.5) && !tables.empty()) {
    // Onto a table: a customer seated, a plate sent, or a table dragged onto another.
    const TableBehavior* table = tables[static_cast<std::size_t>(random.Int(0, static_cast<int>(tables.size()) - 1))];
    hands.Drag({from, ScreenPoint(table->Object())}, random.Int(1, 20));
  } else {
    hands.Drag({from, ScreenPoint(*pick())}, random.Int(1, 20));
  }
  return true;
}

void RandomTapper::Decide(platform::World& world, BotHands& hands) {
  ++gestures;
  const int roll = random.Int(0, 99);
  if (roll < 15) {
    if (TapButton(world, hands)) return;
  } else if (roll < 50) {
    if (TouchThing(world, hands)) return;
  } else if (roll < 62) {
    hands.Tap(AnyPoint(world));
    return;
  } else if (roll < 75) {
    std::vector<platform::Vec2> path;
    const int legs = random.Int(1, 4);
    for (int i = 0; i <= legs; ++i) path.push_back(AnyPoint(world));
    hands.Drag(path, random.Int(1, 15));
    return;
  } else if (roll < 82) {
    // A press let go much later, somewhere else, with moves between or none.
    hands.Press(AnyPoint(world));
    hands.Wait(random.Int(0, 90));
    if (random.Chance(0.5)) hands.MoveTo(AnyPoint(world));
    hands.Release(AnyPoint(world));
    return;
  } else if (roll < 86) {
    hands.Key(kKeys[random.Int(0, static_cast<int>(std::size(kKeys)) - 1)]);
    return;
  }
  hands.Wait(random.Int(0, 60));
}

}  // namespace eatery::bots
