// Where the HUD stands in the game scene at every landscape shape: on the screen, and clear of
// what the player watches while it shows (the door attendant beside the countdown, the back door
// the customers leave by, the till on the counter).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/ui/ui_layout.h"
#include "tests/screens/ui_controller_fixture.h"

namespace eatery::test {
namespace {

using platform::ScreenRect;
using platform::Vec3;

// Parts of the room picture (world units): the back door with its sign, and the till.
struct WorldBox {
  float left, bottom, right, top;
};
constexpr WorldBox kBackDoor{16.2f, 7.28f, 19.5f, 12.56f};
constexpr WorldBox kTill{19.8f, -8.76f, 21.4f, -7.1f};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.X < b.X + b.W && b.X < a.X + a.W && a.Y < b.Y + b.H && b.Y < a.Y + a.H;
}

class UIControllerLayoutTest : public UIControllerFixture {
 protected:
  ScreenRect OnScreen(const std::string& path, int width, int height) {
    const platform::SceneObject* object = World().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {};
    const auto placement = platform::UILayout::Resolve(*object, width, height);
    return platform::UILayout::ToScreen(*placement->Owner, placement->Drawn, width, height);
  }
  ScreenRect OnScreen(const WorldBox& box) {
    const platform::Camera& camera = *platform::Camera::Main(World());
    const platform::Vec2 a = camera.WorldToScreen(Vec3{box.left, box.top, 0.0f});
    const platform::Vec2 b = camera.WorldToScreen(Vec3{box.right, box.bottom, 0.0f});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // The attendant's whole picture frame, mirrored about its pivot as it is drawn.
  WorldBox Attendant() {
    const platform::SceneObject& boy = *World().FindByPath("ScannerBoy");
    const auto& sprite = *boy.GetComponent<platform::SpriteRenderer>();
    const platform::Vec2 size = sprite.DrawnSize();
    const platform::Vec2 pivot = sprite.Sprite->Pivot;
    const Vec3 at = boy.WorldPosition();
    const float leftOfPivot = (sprite.FlipX ? 1.0f - pivot.x : pivot.x) * size.x;
    return {at.x - leftOfPivot, at.y - pivot.y * size.y, at.x - leftOfPivot + size.x, at.y + (1.0f - pivot.y) * size.y};
  }
};

TEST_F(UIControllerLayoutTest, TheCountdownAndTheRightButtonsStayOnScreenAndClearOfTheDoorsAndTheTill) {
  // 4:3 large and small, 16:10, 16:9 large and small, 21:9.
  const int sizes[][2] = {{2048, 1536}, {1024, 768}, {1680, 1050}, {1920, 1080}, {640, 360}, {2560, 1080}};
  for (const auto& size : sizes) {
    const int width = size[0];
    const int height = size[1];
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Launch(/*tutorialDone=*/true, width, height);
    SeatFirstWave({1, 2});  // the orders are being memorised: the clock and the skip button show
    ASSERT_TRUE(Hud().ClockHUD->Enabled);
    const ScreenRect attendant = OnScreen(Attendant());
    const ScreenRect door = OnScreen(kBackDoor);
    const ScreenRect till = OnScreen(kTill);
    ASSERT_GT(door.W, 0.0f);
    const std::string right = "Canvas/TopRightHUD/";
    for (const std::string& path : {std::string("Canvas/Clock/ClockHUD"), std::string(kSkipButton), right + "PauseButton",
                                    right + "HintButton", right + "HintButton/Badge", right + "MuteButton"}) {
      const ScreenRect r = OnScreen(path, width, height);
      EXPECT_GE(r.X, 0.0f) << path;
      EXPECT_GE(r.Y, 0.0f) << path;
      EXPECT_LE(r.X + r.W, static_cast<float>(width)) << path;
      EXPECT_LE(r.Y + r.H, static_cast<float>(height)) << path;
      EXPECT_FALSE(Overlap(r, attendant)) << path << " covers the door attendant";
      EXPECT_FALSE(Overlap(r, door)) << path << " covers the back door";
      EXPECT_FALSE(Overlap(r, till)) << path << " covers the till";
    }
  }
}

}  // namespace
}  // namespace eatery::test
