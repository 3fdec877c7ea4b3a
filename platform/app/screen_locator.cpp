/*
 * Finds the screen point at the centre of a scene object, given directly or by path. A UI object
 * is resolved through its layout; any other object gets a world centre first, which the main
 * camera then projects.
 */
#include "platform/app/screen_locator.h"

#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_layout.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

Vec3 WorldCentreOf(const SceneObject& object) {
  if (const auto* collider = object.GetComponent<BoxCollider>())
    return object.TransformPoint({collider->Offset.x, collider->Offset.y, 0.0f});
  if (const auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->Sprite) {
    // The picture hangs from its pivot; mirroring flips it about the pivot.
    const Vec2 size = sprite->DrawnSize();
    // The offset runs from the pivot to the picture's middle. With Pivot.x 0 and a drawn width of
    // 2 it is (0.5 - 0) * 2 = 1, and -1 when flipped; a pivot of 0.5 gives 0 either way.
    const float x = (0.5f - sprite->Sprite->Pivot.x) * size.x * (sprite->FlipX ? -1.0f : 1.0f);
    const float y = (0.5f - sprite->Sprite->Pivot.y) * size.y;
    return object.TransformPoint({x, y, 0.0f});
  }
  return object.WorldPosition();
}

}  // namespace

Vec2 ScreenCentreOf(const SceneObject& object) {
  World& world = object.GetWorld();
  const int screenWidth = Screen::Of(world).WidthPixels();
  const int screenHeight = Screen::Of(world).HeightPixels();
  // Layout is tried first; an empty result means the object is not placed by it and falls through
  // to the world path.
  if (const auto placement = UILayout::Resolve(object, screenWidth, screenHeight)) {
    const ScreenRect rect = UILayout::ToScreen(*placement->Owner, placement->Drawn, screenWidth, screenHeight);
    return {rect.X + rect.W * 0.5f, rect.Y + rect.H * 0.5f};
  }
  const Vec3 centre = WorldCentreOf(object);
  if (const Camera* camera = Camera::Main(world)) return camera->WorldToScreen(centre);
  return {centre.x, centre.y};
}

std::optional<Vec2> ScreenCentreOf(const World& world, std::string_view path) {
  const SceneObject* object = world.FindByPath(path);
  if (!object) return std::nullopt;
  return ScreenCentreOf(*object);
}

}  // namespace platform
