#include "platform/scene/screen.h"

#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

Camera& AddCamera(World& world, const char* name) { return world.CreateObject(name).AddComponent<Camera>(); }

TEST(ScreenTest, TheFirstCameraIsMainUntilAnotherIsMadeMainAndNoneOnceItsObjectIsDestroyed) {
  World world;
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera& first = AddCamera(world, "First");
  Camera& second = AddCamera(world, "Second");
  EXPECT_EQ(Camera::Main(world), &first);
  second.MakeMain();
  EXPECT_EQ(Camera::Main(world), &second);

  world.Destroy(second.Object());
  EXPECT_EQ(Camera::Main(world), nullptr);  // at once, not only after the end of the frame
  world.FlushDestroyed();
  EXPECT_EQ(Camera::Main(world), nullptr);
  // The next scene's camera takes over.
  Camera& next = AddCamera(world, "Next");
  EXPECT_EQ(Camera::Main(world), &next);
}

TEST(ScreenTest, EachWorldHasItsOwnSizeAndMainCamera) {
  World left;
  World right;
  EXPECT_EQ(Screen::Of(left).WidthPixels(), 1920);  // until a backend says otherwise
  EXPECT_EQ(Screen::Of(left).HeightPixels(), 1080);
  Screen::Of(left).SetSize(800, 600);
  Screen::Of(right).SetSize(0, -5);  // below a pixel counts as one
  EXPECT_EQ(Screen::Of(left).WidthPixels(), 800);
  EXPECT_EQ(Screen::Of(right).WidthPixels(), 1);
  EXPECT_EQ(Screen::Of(right).HeightPixels(), 1);

  Camera& leftCamera = AddCamera(left, "Camera");
  Camera& rightCamera = AddCamera(right, "Camera");
  EXPECT_EQ(Camera::Main(left), &leftCamera);
  EXPECT_EQ(Camera::Main(right), &rightCamera);
  // Each camera maps through its own world's screen: 600 pixels show 10 units.
  leftCamera.OrthographicSize = 5.0f;
  const Vec3 corner = leftCamera.ScreenToWorld({800, 0});
  EXPECT_FLOAT_EQ(corner.x, 400.0f / 60.0f);
  EXPECT_FLOAT_EQ(corner.y, 5.0f);
  EXPECT_FLOAT_EQ(leftCamera.WorldToScreen({0, 0, 0}).x, 400.0f);
}

}  // namespace
}  // namespace platform
