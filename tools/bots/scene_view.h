// What the bots look at: the live components of a kind, buttons found by the operation they are
// bound to, and where things show on the screen. Reading only; nothing here acts on the game.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace platform {
class UIButton;
}

namespace eatery::bots {

// Every live component of type T in the world, in scene order.
template <class T>
std::vector<T*> AllLive(platform::World& world) {
  std::vector<T*> found;
  for (platform::SceneObject* root : world.Roots())
    for (T* component : root->GetComponentsInChildren<T>())
      if (!component->Object().IsDestroyed()) found.push_back(component);
  return found;
}

// The first button shown (active in the hierarchy, interactable, with a size on screen) whose
// click calls `operation` ("SkipTimer", "PauseGame"), or nullptr.
platform::UIButton* ButtonFor(platform::World& world, std::string_view operation);
// Every button shown.
std::vector<platform::UIButton*> ShownButtons(platform::World& world);
// Whether a UI object takes room on the screen (not scaled to nothing, as hidden windows are).
bool TakesRoom(const platform::SceneObject& object);

// Where a world point or an object shows on the screen, in pixels.
platform::Vec2 ScreenPoint(platform::World& world, platform::Vec3 worldPoint);
platform::Vec2 ScreenPoint(const platform::SceneObject& object);

}  // namespace eatery::bots
