/*
 * Checks where a following camera ends up after a frame, alone and together with CameraFit, which
 * sizes the view. The follow tests load a small scene with a hero and a camera, move the hero,
 * step the world and read the camera's position. The bounds limit the edges of the view and not
 * its centre, so the expected positions depend on the view's height and the screen's aspect.
 */
#include "platform/scene/camera_follow.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/camera.h"
#include "platform/scene/camera_fit.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/screen.h"
#include "tests/platform/scene/scene_test_support.h"

namespace platform::scene_test {
namespace {

constexpr double kFrame = 1.0 / 60;

class CameraFollowTest : public SceneFileTest {
 protected:
  void SetUp() override {
    SceneFileTest::SetUp();
    auto& registry = ComponentRegistry::Shared();
    registry.Register<Camera>();
    registry.Register<CameraFollow>();
    registry.Register<CameraFit>();
  }

  // A camera 10 units tall (unless `fit` adds a CameraFit) following "Hero"; `follow` holds the
  // CameraFollow's fields.
  void Load(const std::string& follow, const std::string& fit = "") { Load(world, follow, fit); }
  // `follow` and `fit` are raw JSON spliced into the scene, and the comma is added only when there
  // is something to follow it. CameraFollow stands before CameraFit in the file, yet it must use
  // the size that the fit sets in the same frame.
  void Load(World& into, const std::string& follow, const std::string& fit) {
    assets.Write("scenes/walk.json", R"({"objects": [
      {"name": "Hero", "position": [0, 0]},
      {"name": "Main Camera", "position": [0, 0, -10], "Camera": {"OrthographicSize": 5},
       "CameraFollow": {"Target": "Hero")" + (follow.empty() ? "" : ", " + follow) + "}" +
                                                (fit.empty() ? "" : R"(, "CameraFit": )" + fit) + "}]}");
    LoadSceneFile(into, "scenes/walk.json");
    hero = into.FindByPath("Hero");
    camera = into.FindByPath("Main Camera");
  }

  // Moves the hero, runs a frame, and says where the camera went.
  Vec3 WalkTo(Vec2 at) { return WalkTo(world, at); }
  Vec3 WalkTo(World& in, Vec2 at) {
    // The hero is a root object, so its local position is its world position. It moves before the
    // step so that this frame's follow already sees it.
    hero->LocalPosition = {at.x, at.y, 0.0f};
    in.Step(kFrame);
    return camera->WorldPosition();
  }

  // Both point into the world loaded last and are valid only as long as it lives.
  SceneObject* hero = nullptr;
  SceneObject* camera = nullptr;
};

TEST_F(CameraFollowTest, FollowsTheTargetInsideItsBoundsOnTheScreensAspect) {
  // Half the view's height times the aspect: 5 * 1920 / 1080 = 8.889.
  constexpr float kHalfWidth = 80.0f / 9.0f;
  // `hero` is where the target stands, `camera` where the view's centre must end up. Near the top
  // right corner x stops at 12 - 8.889 = 3.111 and y at 8 - 5 = 3. Where the view does not fit,
  // the midpoint counts: (-2 + 6) / 2 = 2 and (1 + 5) / 2 = 3.
  const struct {
    const char* what;
    const char* bounds;
    Vec2 hero;
    Vec2 camera;
  } cases[] = {
      {"no bounds: anywhere", "", {30, -40}, {30, -40}},
      {"inside the bounds", R"("BoundsMin": [-12, -8], "BoundsMax": [12, 8])", {2, 1}, {2, 1}},
      {"near the top right corner", R"("BoundsMin": [-12, -8], "BoundsMax": [12, 8])", {11, 7.5f},
       {12 - kHalfWidth, 3}},
      {"beyond the bottom left corner", R"("BoundsMin": [-12, -8], "BoundsMax": [12, 8])", {-20, -20},
       {-12 + kHalfWidth, -3}},
      {"bounds smaller than the view: their centre", R"("BoundsMin": [-2, 1], "BoundsMax": [6, 5])", {5, 4},
       {2, 3}},
      {"as wide as the view: centred across, followed up", R"("BoundsMin": [0, -20], "BoundsMax": [17.7778, 20])",
       {1, 12}, {8.8889f, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World scene;
    Screen::Of(scene).SetSize(1920, 1080);  // the view: 10 units up, 160 / 9 across
    Load(scene, c.bounds, "");
    const Vec3 at = WalkTo(scene, c.hero);
    EXPECT_NEAR(at.x, c.camera.x, 1e-3f);
    EXPECT_NEAR(at.y, c.camera.y, 1e-3f);
    EXPECT_FLOAT_EQ(at.z, -10.0f);  // its own depth is kept
  }
}

TEST_F(CameraFollowTest, StaysWhereItWasOnceTheTargetIsGone) {
  Load(R"("BoundsMin": [-12, -8], "BoundsMax": [12, 8])");
  const Vec3 before = WalkTo({3, 2});
  world.Destroy(*hero);
  // The first step removes the hero at its end, the second runs with it gone. The comparison is
  // exact because the camera must not move at all.
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(camera->WorldPosition().x, before.x);
  EXPECT_EQ(camera->WorldPosition().y, before.y);
}

TEST_F(CameraFollowTest, AFitCameraKeepsItsBoundsWithTheViewOfTheFrameTheScreenChanges) {
  Screen::Of(world).SetSize(1080, 2340);  // an upright phone: 7 units across make 15.17 up
  Load(R"("BoundsMin": [-12, -8], "BoundsMax": [12, 8])", R"({"MinVisible": [7, 10]})");
  const Camera& view = *camera->GetComponent<Camera>();
  Vec3 at = WalkTo({11, 7});
  EXPECT_NEAR(view.OrthographicSize, 3.5f * 2340 / 1080, 1e-4f);
  EXPECT_NEAR(at.x, 12 - 3.5f, 1e-4f);
  EXPECT_NEAR(at.y, 8 - 3.5f * 2340 / 1080, 1e-4f);

  Screen::Of(world).SetSize(1920, 1080);  // turned: the height decides again, in this frame
  at = WalkTo({11, 7});
  EXPECT_FLOAT_EQ(view.OrthographicSize, 5.0f);
  EXPECT_NEAR(at.x, 12 - 80.0f / 9.0f, 1e-4f);
  EXPECT_NEAR(at.y, 3.0f, 1e-4f);
}

// The expected size is the larger of half the height, 5, and half the width over the aspect, 3.5 /
// aspect. The two meet at the aspect 0.7: 700 x 1000 gives 3.5 / 0.7 = 5, while 360 x 640 gives
// 3.5 * 640 / 360 = 6.22.
TEST(CameraFitTest, TheViewHoldsTheMinimumWidthAndHeightOnEveryShape) {
  const struct {
    int width, height;
    float orthographicSize;  // for at least 7 across and 10 up
  } cases[] = {
      {1920, 1080, 5.0f},                     // wide: the height decides
      {2340, 1080, 5.0f},
      {2048, 1536, 5.0f},                     // 4:3 still shows 13.3 across
      {1000, 1000, 5.0f},                     // square
      {700, 1000, 5.0f},                      // exactly both
      {1080, 2340, 3.5f * 2340.0f / 1080.0f}, // upright phones: the width decides
      {360, 640, 3.5f * 640.0f / 360.0f},
  };
  for (const auto& c : cases) {
    // Without the casts 1080 / 2340 would divide as integers and give 0.
    const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_NEAR(CameraFit::OrthographicSizeFor({7, 10}, aspect), c.orthographicSize, 1e-4f) << c.width << "x" << c.height;
  }
}

TEST_F(CameraFollowTest, BadBoundsOrAnEmptyMinimumViewAreRefusedAtLoad) {
  // One bad axis is enough: 4 is right of 0, but -1 is below it.
  EXPECT_EQ(ErrorOf([&] { Load(R"("BoundsMin": [0, 0], "BoundsMax": [4, -1])"); }),
            "scenes/walk.json: /objects/1/CameraFollow/BoundsMax: expected a corner above and right of BoundsMin");
  for (const char* fit : {R"({"MinVisible": [0, 10]})", R"({"MinVisible": [7, -1]})"}) {
    EXPECT_EQ(ErrorOf([&] { Load("", fit); }),
              "scenes/walk.json: /objects/1/CameraFit/MinVisible: expected a width and a height above 0")
        << fit;
  }
}

}  // namespace
}  // namespace platform::scene_test
