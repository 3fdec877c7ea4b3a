#include "platform/app/screen_locator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/canvas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// 1280x720 through a camera 10 units tall at the origin: 72 pixels a unit, (0, 0) at (640, 360).
class ScreenLocatorTest : public ::testing::Test {
 protected:
  ScreenLocatorTest() {
    Screen::Of(world).SetSize(1280, 720);
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.CreateObject("Main Camera").AddComponent<Camera>().MakeMain();
  }

  SceneObject& At(const std::string& name, Vec3 position) {
    SceneObject& object = world.CreateObject(name);
    object.LocalPosition = position;
    return object;
  }
  void ExpectAt(std::string_view path, float x, float y) {
    const auto centre = ScreenCentreOf(world, path);
    ASSERT_TRUE(centre) << path;
    EXPECT_NEAR(centre->x, x, 0.01f) << path;
    EXPECT_NEAR(centre->y, y, 0.01f) << path;
  }

  World world;
};

TEST_F(ScreenLocatorTest, AWorldObjectIsPressedAtItsCollisionAreaElseItsPictureElseItsPosition) {
  // A scaled box with an offset: the offset scales too. A sprite on the same object is ignored.
  SceneObject& table = At("Table-3", {2, 1, 0});
  table.LocalScale = {2, 2, 1};
  table.AddComponent<BoxCollider>().Offset = {0.5f, 0};
  table.AddComponent<SpriteRenderer>();

  // Pictures hang from their pivot: feet at the position, or the left edge, mirrored.
  Sprite standing;
  standing.WorldSize = {2, 4};
  standing.Pivot = {0.5f, 0};
  At("Customer 1", {-1, 0, 0}).AddComponent<SpriteRenderer>().Sprite = &standing;
  Sprite leftEdge;
  leftEdge.WorldSize = {2, 2};
  leftEdge.Pivot = {0, 0.5f};
  auto& mirrored = At("Sign", {4, 0, 0}).AddComponent<SpriteRenderer>();
  mirrored.Sprite = &leftEdge;
  mirrored.FlipX = true;

  // A child, by path, with only a position.
  world.CreateObject("Spot", &At("Queue", {0, -2, 0})).LocalPosition = {1, 0, 0};

  ExpectAt("Table-3", 640 + 3 * 72, 360 - 72);
  ExpectAt("Customer 1", 640 - 72, 360 - 2 * 72);
  ExpectAt("Sign", 640 + 3 * 72, 360);
  ExpectAt("Queue/Spot", 640 + 72, 360 + 2 * 72);
  ExpectAt("Main Camera", 640, 360);
  EXPECT_FALSE(ScreenCentreOf(world, "Table-9"));
  EXPECT_FALSE(ScreenCentreOf(world, "Queue/Nobody"));
}

TEST_F(ScreenLocatorTest, AUIElementIsPressedAtTheCentreOfItsLaidOutRectangle) {
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& panel = world.CreateObject("Panel", &canvas);
  auto& panelRect = panel.AddComponent<UIRect>();
  panelRect.AnchorMin = {0, 0};
  panelRect.AnchorMax = {1, 1};
  panelRect.Size = {0, 0};
  auto& button = world.CreateObject("Play Button", &panel).AddComponent<UIRect>();
  button.AnchoredPosition = {100, 50};
  button.Size = {200, 100};

  // The canvas is 1920x1080 reference units on this screen: 2/3 of a pixel each, y up.
  ExpectAt("Canvas/Panel/Play Button", (960 + 100) * 2.0f / 3.0f, 720 - (540 + 50) * 2.0f / 3.0f);
  // Moved by a tween this frame: pressed where it shows now.
  button.Object().LocalPosition = {-300, 0, 0};
  ExpectAt("Canvas/Panel/Play Button", (960 - 200) * 2.0f / 3.0f, 720 - (540 + 50) * 2.0f / 3.0f);
}

}  // namespace
}  // namespace platform
