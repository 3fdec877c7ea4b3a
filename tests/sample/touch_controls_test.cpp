// The adventure on a touch screen, through the real scene: the on-screen pad walks her in eight
// directions, the throw and talk buttons throw and talk, every control is big enough for a thumb
// at every screen shape, the controls step aside for a keyboard player, and talking reaches a
// character she stands beside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/app/screen_locator.h"
#include "platform/ui/ui_layout.h"
#include "sample/non_player_character.h"
#include "sample/touch_controls.h"
#include "tests/sample/adventure_fixture.h"

namespace sample::test {
namespace {

constexpr const char* kPad = "Canvas/TouchControls/Pad";
constexpr const char* kThrow = "Canvas/TouchControls/ThrowButton";
constexpr const char* kTalk = "Canvas/TouchControls/TalkButton";

class TouchControlsTest : public AdventureFixture {
 protected:
  platform::Vec2 CentreOf(const std::string& path) {
    const auto at = platform::ScreenCentreOf(World(), path);
    EXPECT_TRUE(at) << path;
    return at.value_or(platform::Vec2{});
  }
  void TapObject(const std::string& path) {
    const platform::Vec2 at = CentreOf(path);
    Input().FeedPointerDown(at.x, at.y);
    Frames(1);
    Input().FeedPointerUp(at.x, at.y);
    Frames(1);
  }
  platform::ScreenRect OnScreen(const std::string& path, int width, int height) {
    const auto placement = platform::UILayout::Resolve(Object(path), width, height);
    return platform::UILayout::ToScreen(*placement->Owner, placement->Drawn, width, height);
  }
};

TEST_F(TouchControlsTest, ThePadWalksHerTheWayTheThumbLeansAndStopsWhenItLifts) {
  Launch();
  const platform::Vec2 pad = CentreOf(kPad);
  const float reach = OnScreen(kPad, 1920, 1080).W * 0.4f;
  struct Case {
    const char* what;
    float dx, dy;  // screen pixels, y down
    float walkX, walkY;
  };
  for (const Case& c : {Case{"right", 1, 0, 1, 0}, Case{"up", 0, -1, 0, 1}, Case{"down-left", -0.7f, 0.7f, -1, -1},
                        Case{"a little right of up", 0.2f, -1, 0, 1}}) {
    SCOPED_TRACE(c.what);
    PlaceZude(0.0f, -1.5f);
    Frames(1);
    const platform::Vec3 from = Position("Zude");
    Input().FeedPointerDown(pad.x, pad.y);
    Frames(1);
    Input().FeedPointerMove(pad.x + c.dx * reach, pad.y + c.dy * reach);
    Seconds(0.25);
    const platform::Vec3 moved = Position("Zude") - from;
    const auto way = [](float d) { return d > 0.05f ? 1.0f : d < -0.05f ? -1.0f : 0.0f; };
    EXPECT_EQ(way(moved.x), c.walkX) << moved.x;
    EXPECT_EQ(way(moved.y), c.walkY) << moved.y;
    // The thumb slides off the pad: still walking that way.
    Input().FeedPointerMove(pad.x + c.dx * reach * 3, pad.y + c.dy * reach * 3);
    Frames(2);
    const platform::Vec3 off = Position("Zude");
    Frames(6);
    EXPECT_GT(std::max(std::abs(Position("Zude").x - off.x), std::abs(Position("Zude").y - off.y)), 0.05f);
    Input().FeedPointerUp(pad.x, pad.y);
    Frames(2);
    const platform::Vec3 stopped = Position("Zude");
    Seconds(0.25);
    EXPECT_EQ(Position("Zude"), stopped) << "stands once the thumb lifts";
  }
}

TEST_F(TouchControlsTest, TheButtonsThrowAndTalkAndTalkingReachesACharacterBesideHer) {
  Launch();
  TapObject(kThrow);
  Frames(1);
  EXPECT_EQ(CountNamed("Cog"), 1);

  const platform::Vec3 gardener = Position("Gardener");
  auto* npc = Object("Gardener").GetComponent<NonPlayerCharacter>();
  // Facing up (and down) with the gardener at her right hand, and facing away from him.
  struct Case {
    const char* faceKey;
    bool talks;
  };
  for (const Case& c : {Case{"W", true}, Case{"S", true}, Case{"A", false}}) {
    SCOPED_TRACE(c.faceKey);
    Tap(c.faceKey);
    PlaceZude(gardener.x - 0.35f - 1.2f, gardener.y);
    Frames(2);
    TapObject("Canvas/HealthPanel");  // the key put the controls away; a touch brings them back
    TapObject(kTalk);
    EXPECT_EQ(npc->IsDialogShown(), c.talks);
    Seconds(4.5);
    EXPECT_FALSE(npc->IsDialogShown());
  }
}

TEST_F(TouchControlsTest, EveryControlIsOnScreenAndBigEnoughForAThumbAtEveryShape) {
  const int sizes[][2] = {{1920, 1080}, {2560, 1080}, {2048, 1536}, {1000, 1000}, {1080, 1920}, {640, 360}};
  for (const auto& size : sizes) {
    const int width = size[0];
    const int height = size[1];
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Launch(EATERY_SOURCE_DIR "/assets", width, height);
    // 9 % of the screen's height at 16:9 and 44 px on a 360 px-high screen: 44/360 of the short side.
    const float least = static_cast<float>(std::min(width, height)) * 44.0f / 360.0f;
    for (const char* path : {kPad, kThrow, kTalk}) {
      const platform::ScreenRect r = OnScreen(path, width, height);
      EXPECT_GE(std::min(r.W, r.H), least) << path;
      EXPECT_GE(r.X, 0.0f) << path;
      EXPECT_GE(r.Y, 0.0f) << path;
      EXPECT_LE(r.X + r.W, static_cast<float>(width)) << path;
      EXPECT_LE(r.Y + r.H, static_cast<float>(height)) << path;
    }
    // Clear of each other and of the dialogue box when it shows.
    Object("Canvas/DialogueBox").SetActive(true);
    const platform::ScreenRect box = OnScreen("Canvas/DialogueBox", width, height);
    const platform::ScreenRect controls[] = {OnScreen(kPad, width, height), OnScreen(kThrow, width, height),
                                             OnScreen(kTalk, width, height)};
    const auto apart = [](const platform::ScreenRect& a, const platform::ScreenRect& b) {
      return a.X + a.W <= b.X + 0.5f || b.X + b.W <= a.X + 0.5f || a.Y + a.H <= b.Y + 0.5f || b.Y + b.H <= a.Y + 0.5f;
    };
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(apart(controls[i], box)) << i;
      for (int j = i + 1; j < 3; ++j) EXPECT_TRUE(apart(controls[i], controls[j])) << i << " " << j;
    }
  }
}

TEST_F(TouchControlsTest, TheControlsStepAsideForAKeyboardAndComeBackOnAPress) {
  Launch();
  const auto& controls = *Object("Canvas/TouchControls").GetComponent<TouchControls>();
  EXPECT_TRUE(controls.IsShown());
  EXPECT_TRUE(Object(kPad).ActiveInHierarchy());
  Hold({"D"}, 0.2);
  EXPECT_FALSE(controls.IsShown());
  EXPECT_FALSE(Object(kThrow).ActiveInHierarchy());
  Input().FeedPointerDown(300.0f, 300.0f);
  Frames(1);
  Input().FeedPointerUp(300.0f, 300.0f);
  Frames(1);
  EXPECT_TRUE(controls.IsShown());
  EXPECT_TRUE(Object(kTalk).ActiveInHierarchy());
}

}  // namespace
}  // namespace sample::test
