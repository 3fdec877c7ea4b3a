/*
 * Answers where things are on the screen and which buttons a player could press right now. Both
 * button searches walk the live buttons and pass them through Pressable, which resolves the layout
 * for the size and then hit-tests the button's centre. Nothing is cached, so each call reflects
 * the world at that moment.
 */
#include "tools/bots/scene_view.h"

#include "platform/app/screen_locator.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"

namespace eatery::bots {
namespace {

// Climbs from the object itself to its root; a null object, as when a hit test finds nothing,
// gives false.
bool IsUnder(const platform::SceneObject* object, const platform::SceneObject& ancestor) {
  for (; object; object = object->Parent())
    if (object == &ancestor) return true;
  return false;
}

// A player can press it: shown, taking room, and the topmost thing under its centre.
bool Pressable(platform::World& world, const platform::UIButton& button) {
  const platform::SceneObject& object = button.Object();
  if (object.IsDestroyed() || !object.ActiveInHierarchy() || !button.Interactable || !TakesRoom(object)) return false;
  const platform::Screen& screen = platform::Screen::Of(world);
  // The topmost hit may be the button's own label or icon, which counts because it lies under the
  // button. Something else drawn over the centre makes the button unpressable.
  const platform::SceneObject* top =
      platform::UILayout::HitTest(world, ScreenPoint(object), screen.WidthPixels(), screen.HeightPixels());
  return IsUnder(top, object);
}

}  // namespace

bool TakesRoom(const platform::SceneObject& object) {
  platform::World& world = object.GetWorld();
  const platform::Screen& screen = platform::Screen::Of(world);
  const auto placement = platform::UILayout::Resolve(object, screen.WidthPixels(), screen.HeightPixels());
  if (!placement) return false;
  const platform::ScreenRect rect =
      platform::UILayout::ToScreen(*placement->Owner, placement->Drawn, screen.WidthPixels(), screen.HeightPixels());
  // Both sides need two pixels, so 300 by 1.5 counts as hidden.
  return rect.W >= 2.0f && rect.H >= 2.0f;
}

std::vector<platform::UIButton*> ShownButtons(platform::World& world) {
  std::vector<platform::UIButton*> shown;
  for (platform::UIButton* button : AllLive<platform::UIButton>(world))
    if (Pressable(world, *button)) shown.push_back(button);
  return shown;
}

platform::UIButton* ButtonFor(platform::World& world, std::string_view operation) {
  for (platform::UIButton* button : AllLive<platform::UIButton>(world)) {
    bool calls = false;
    for (const platform::OperationBinding& binding : button->OnClick) calls = calls || binding.Operation == operation;
    // The binding is tested first, which spares other buttons the hit test.
    if (calls && Pressable(world, *button)) return button;
  }
  return nullptr;
}

platform::Vec2 ScreenPoint(platform::World& world, platform::Vec3 worldPoint) {
  if (const platform::Camera* camera = platform::Camera::Main(world)) return camera->WorldToScreen(worldPoint);
  // Without a main camera nothing can project the point, so its x and y pass through unchanged.
  return {worldPoint.x, worldPoint.y};
}

platform::Vec2 ScreenPoint(const platform::SceneObject& object) { return platform::ScreenCentreOf(object); }

}  // namespace eatery::bots
