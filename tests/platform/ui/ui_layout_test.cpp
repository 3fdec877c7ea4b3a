/*
 * Checks how UI rectangles are placed from anchors, pivots, offsets and sizes, and how a scroll
 * bar drives a handle and a content rectangle through that same layout. Each test builds a small
 * hierarchy under a canvas, then asks UILayout either for one object's placement with Resolve or
 * for a draw-ordered list with Collect. Canvas coordinates grow upwards and screen pixels grow
 * downwards, so expectations flip y depending on which is being compared. The scroll bar tests
 * reuse the layout fixture and add input and UI systems, so pointer events fed before a world step
 * reach the bar during that step.
 */
#include "platform/ui/ui_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_portrait_rect.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scroll_bar.h"
#include "platform/ui/ui_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "tests/platform/ui/ui_test_support.h"

namespace platform {
namespace {

class UILayoutTest : public ::testing::Test {
 protected:
  UILayoutTest() { canvasObject = &world.CreateObject("Canvas"); canvasObject->AddComponent<Canvas>(); }

  // Leaving parent null hangs the element directly under the fixture's canvas.
  UIRect& Element(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size,
                  SceneObject* parent = nullptr) {
    return test::AddUIRect(world, name, parent ? parent : canvasObject, anchorMin, anchorMax, pivot, position, size);
  }
  // Resolves to canvas units first, then converts to pixels through the canvas that owns the
  // element. The rectangle must sit under a canvas, because the placement is dereferenced right
  // after the check. Inside the fixture this name hides the platform's Screen class, which is why
  // tests spell that one platform::Screen.
  ScreenRect Screen(const UIRect& rect, int width, int height) {
    const auto placement = UILayout::Resolve(rect.Object(), width, height);
    EXPECT_TRUE(placement);
    return UILayout::ToScreen(*placement->Owner, placement->Drawn, width, height);
  }

  World world;
  SceneObject* canvasObject = nullptr;
};

// The tolerance is a hundredth of a pixel, since scales such as 1280 / 1440 are not exact in
// float. Each side is checked separately, so one failure does not hide the others.
void ExpectRect(const ScreenRect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.X, x, 0.01f) << what;
  EXPECT_NEAR(r.Y, y, 0.01f) << what;
  EXPECT_NEAR(r.W, w, 0.01f) << what;
  EXPECT_NEAR(r.H, h, 0.01f) << what;
}

TEST_F(UILayoutTest, AnchoredCornersCentreAndStretchHoldFromPortraitPhonesToTwentyOneNine) {
  auto& topLeft = Element("TopLeft", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 100});
  auto& bottomRight = Element("BottomRight", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100});
  auto& centre = Element("Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  // With the anchors apart, Size is added to the span between them: -40 across the full width
  // leaves a 20 unit margin on both sides.
  auto& bar = Element("TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 80});

  // Pixels per reference unit: by the height from 4:3 to wider, by the width when narrower, so
  // 1440 x 1080 always shows.
  struct ScreenSize {
    int width, height;
    float k;
  } screens[] = {{1440, 1080, 1.0f},         {1920, 1080, 1.0f},         {2520, 1080, 1.0f},
                 {800, 600, 600 / 1080.0f},   {2560, 1080, 1.0f},         {1280, 1024, 1280 / 1440.0f},
                 {1000, 1000, 1000 / 1440.0f}, {360, 640, 0.25f},          {1024, 1366, 1024 / 1440.0f}};
  for (const auto& s : screens) {
    // The scale is the smaller of height / 1080 and width / 1440. At 1280 x 1024 the height would
    // give 0.948 and 1440 units would need 1365 pixels, so the width's 0.889 applies.
    const float k = s.k;
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
    ExpectRect(Screen(topLeft, s.width, s.height), 20 * k, 20 * k, 200 * k, 100 * k, "top left at " + at);
    // The 220 is the 20 unit margin plus the 200 width, and the 120 is the margin plus the 100
    // height, because the result names the top-left corner.
    ExpectRect(Screen(bottomRight, s.width, s.height), w - 220 * k, h - 120 * k, 200 * k, 100 * k, "bottom right at " + at);
    ExpectRect(Screen(centre, s.width, s.height), w / 2 - 200 * k, h / 2 - 150 * k, 400 * k, 300 * k, "centre at " + at);
    ExpectRect(Screen(bar, s.width, s.height), 20 * k, 0, w - 40 * k, 80 * k, "top bar at " + at);
  }
}

TEST_F(UILayoutTest, APortraitRectReplacesTheRectOnlyWhileTheCanvasIsAtLeastAsTallAsWide) {
  auto& side = Element("Side", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {560, 150});
  auto& portrait = side.Object().AddComponent<UIPortraitRect>();
  portrait.AnchorMin = {0, 1};
  portrait.AnchorMax = {1, 1};
  portrait.Pivot = {0.5f, 1};
  portrait.AnchoredPosition = {0, -100};
  portrait.Size = {-200, 240};
  auto& child = Element("Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &side.Object());

  // 5:4 is still landscape (1440 x 1152); a square is portrait, and so is 9:16.
  ExpectRect(Screen(side, 1920, 1080), 960 - 300 - 280, 540 - 75, 560, 150, "wide");
  const float k = 1280 / 1440.0f;
  // The left edge is 300 units of offset plus half of the 560 width, 580 in total, from the
  // screen's centre.
  ExpectRect(Screen(side, 1280, 1024), 640 - 580 * k, 512 - 75 * k, 560 * k, 150 * k, "5:4");
  const float q = 1000 / 1440.0f;
  // A square is 1440 units wide here, so the stretched width is 1440 - 200 = 1240, starting 100
  // units in.
  ExpectRect(Screen(side, 1000, 1000), 100 * q, 100 * q, 1240 * q, 240 * q, "square");
  // The scale is 360 / 1440 = 0.25, so 1240 x 240 units become 310 x 60 pixels and the 100 unit
  // gaps become 25.
  ExpectRect(Screen(side, 360, 640), 25, 25, 310, 60, "tall");
  ExpectRect(Screen(child, 360, 640), 25, 25, 310, 60, "its child, tall");

  portrait.Scale = 2;  // about the pivot, the top centre; the child and its text grow with it
  ExpectRect(Screen(child, 360, 640), 180 - 310, 25, 620, 120, "scaled child, tall");
  EXPECT_FLOAT_EQ(UILayout::Resolve(child.Object(), 360, 640)->Scale.y, 2);
  EXPECT_FLOAT_EQ(UILayout::Resolve(child.Object(), 1920, 1080)->Scale.y, 1);

  // Width() takes no screen size, so the world's own screen has to be made portrait first.
  platform::Screen::Of(world).SetSize(360, 640);
  EXPECT_FLOAT_EQ(side.Width(), 1240);
  // The screen is still portrait, so only the disabled component can bring back the 560 width.
  portrait.Enabled = false;
  EXPECT_FLOAT_EQ(side.Width(), 560);
}

TEST_F(UILayoutTest, WidthIsReadAndSetAlongTheCurrentAnchors) {
  auto& fixed = Element("Fixed", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {300, 40});
  auto& stretched = Element("Stretched", {0.25f, 0}, {0.75f, 0}, {0.5f, 0}, {0, 0}, {20, 40});
  EXPECT_FLOAT_EQ(fixed.Width(), 300);
  EXPECT_FLOAT_EQ(stretched.Width(), 980);  // half of 1920, plus 20
  fixed.SetWidth(150);
  // The anchors span 960 units, so a width of 500 amounts to an offset of -460. At 2520 wide the
  // span becomes 1260, and the same offset gives 800.
  stretched.SetWidth(500);
  EXPECT_FLOAT_EQ(fixed.Width(), 150);
  EXPECT_FLOAT_EQ(stretched.Width(), 500);
  EXPECT_FLOAT_EQ(fixed.Height(), 40);

  platform::Screen::Of(world).SetSize(2520, 1080);  // wider: the stretched element grows with its anchors
  EXPECT_FLOAT_EQ(stretched.Width(), 500 + 0.5f * 600);
  EXPECT_FLOAT_EQ(fixed.Width(), 150);

  // A fixed-width element's left edge stays put as it shrinks (its pivot is on the left): a bar
  // that empties towards its start.
  const auto before = UILayout::Resolve(fixed.Object(), 2520, 1080)->Drawn;
  fixed.SetWidth(60);
  const auto after = UILayout::Resolve(fixed.Object(), 2520, 1080)->Drawn;
  EXPECT_FLOAT_EQ(after.XMin, before.XMin);
  EXPECT_FLOAT_EQ(after.Width(), 60);
}

TEST_F(UILayoutTest, ChildrenLayOutInTheirParentAndFollowItsPositionAndScale) {
  auto& panel = Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& close = Element("Close", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 40}, &panel.Object());
  // Boxes are in canvas units with y up; at 1920 x 1080 the centre is 960, 540.
  auto box = [&](const UIRect& r) { return UILayout::Resolve(r.Object(), 1920, 1080)->Drawn; };
  EXPECT_FLOAT_EQ(box(close).XMax, 960 + 200 - 10);
  EXPECT_FLOAT_EQ(box(close).YMax, 540 + 100 - 10);

  panel.Object().LocalScale = {2, 2, 1};  // about the panel's centre
  EXPECT_FLOAT_EQ(box(panel).Width(), 800);
  // The child's right edge lies 190 units from the panel's centre, so scaling the parent doubles
  // that distance as well as the child's size.
  EXPECT_FLOAT_EQ(box(close).XMax, 960 + 2 * (200 - 10));
  EXPECT_FLOAT_EQ(box(close).Width(), 80);
  EXPECT_FLOAT_EQ(UILayout::Resolve(close.Object(), 1920, 1080)->Scale.y, 2);

  panel.Object().LocalScale = {1, 1, 1};
  // LocalPosition shifts the element on top of its anchored position, and its children with it.
  panel.Object().LocalPosition = {0, -1080, 0};  // slid off the bottom, as a tween would
  EXPECT_FLOAT_EQ(box(close).YMax, 540 + 100 - 10 - 1080);

  // An object without a UIRect passes its parent's rectangle on.
  auto& group = world.CreateObject("Group", &panel.Object());
  auto& inner = Element("Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &group);
  EXPECT_FLOAT_EQ(box(inner).Width(), 400);
  // Without a canvas above it, an object has no placement.
  EXPECT_FALSE(UILayout::Resolve(world.CreateObject("Loose"), 1920, 1080));
}

TEST_F(UILayoutTest, CollectGoesInHierarchyOrderCanvasByCanvasAndSkipsInactiveObjects) {
  auto& a = Element("A", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Element("A1", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &a.Object());
  auto& b = Element("B", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Element("B1", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &b.Object());
  // Front is created before Back, so creation order alone cannot produce the expected list;
  // SortingOrder has to decide. Within a canvas, a parent comes before its children and a whole
  // subtree before the next sibling.
  auto& front = world.CreateObject("Front");
  front.AddComponent<Canvas>().SortingOrder = 5;
  world.CreateObject("Popup", &front).AddComponent<UIRect>();
  auto& back = world.CreateObject("Back");
  back.AddComponent<Canvas>().SortingOrder = -1;
  world.CreateObject("Backdrop", &back).AddComponent<UIRect>();

  auto names = [&] {
    std::vector<UIElement> elements;
    UILayout::Collect(world, 1920, 1080, elements);
    std::vector<std::string> out;
    for (const auto& e : elements) out.push_back(e.Object->Name);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Backdrop", "A", "A1", "B", "B1", "Popup"}));
  // Deactivating A also drops A1, and an inactive canvas object takes Popup out with it.
  a.Object().SetActive(false);
  front.SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"Backdrop", "B", "B1"}));
}

TEST_F(UILayoutTest, OnlyTheWorldsOwnCanvasesAreLaidOutOnesMadeInactiveIncluded) {
  Element("Mine", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  World other;
  auto& theirs = other.CreateObject("Canvas");
  theirs.AddComponent<Canvas>();
  test::AddUIRect(other, "Theirs", &theirs, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto names = [](World& w) {
    std::vector<UIElement> elements;
    UILayout::Collect(w, 1920, 1080, elements);
    std::vector<std::string> out;
    for (const auto& e : elements) out.push_back(e.Object->Name);
    return out;
  };
  EXPECT_EQ(names(world), (std::vector<std::string>{"Mine"}));
  EXPECT_EQ(names(other), (std::vector<std::string>{"Theirs"}));

  auto& late = world.CreateObject("Late");
  // The object is inactive before its canvas is added, so the canvas must still be found once the
  // object is activated later.
  late.SetActive(false);
  late.AddComponent<Canvas>();
  world.CreateObject("LateChild", &late).AddComponent<UIRect>();
  EXPECT_EQ(names(world), (std::vector<std::string>{"Mine"}));
  late.SetActive(true);
  EXPECT_EQ(names(world), (std::vector<std::string>{"Mine", "LateChild"}));
}

// A vertical scroll bar 20 x 400 at the right of a 400 x 300 viewport whose content is 900 tall.
class ScrollBarTest : public UILayoutTest {
 protected:
  ScrollBarTest() {
    input = &world.AddSystem(std::make_unique<Input>());
    world.AddSystem(std::make_unique<UISystem>());
    auto& viewport = Element("Viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    // The pivot and anchor are at the top, so a positive y offset scrolls the content up through
    // the viewport.
    content = &Element("Content", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 900}, &viewport.Object());
    auto& track = Element("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {20, 400});
    track.Object().AddComponent<UIImage>();
    bar = &track.Object().AddComponent<UIScrollBar>();
    handle = &Element("Handle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &track.Object());
    handle->Object().AddComponent<UIImage>();
    bar->Handle = handle;
    bar->Content = content;
    // A quarter of the 400 track makes a 100 tall handle, leaving 300 units of travel.
    bar->HandleSize = 0.25f;
    changed = bar->ValueChanged.Connect([this](float value) { Changed(value); });
  }
  void Changed(float value) { changes.push_back(value); }
  // The collected elements are thrown away; the pass is run for its side effect of applying the
  // bar's value to the handle's anchors and the content's position.
  void Layout() {
    std::vector<UIElement> elements;
    UILayout::Collect(world, 1920, 1080, elements);
  }
  // Screen pixels (1920 x 1080, y down) of a canvas point.
  static Vec2 Pixel(float x, float y) { return {x, 1080 - y}; }

  Input* input = nullptr;
  UIRect* content = nullptr;
  UIRect* handle = nullptr;
  UIScrollBar* bar = nullptr;
  std::vector<float> changes;
  // Declared after the vector its callback appends to, so it is destroyed first.
  Connection changed;
};

TEST_F(ScrollBarTest, TheValuePlacesTheHandleAndMovesTheContent) {
  Layout();
  EXPECT_FLOAT_EQ(handle->AnchorMin.y, 0.75f);  // at the top
  EXPECT_FLOAT_EQ(handle->AnchorMax.y, 1.0f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition.y, 0);

  bar->SetValue(0.5f);
  Layout();
  // The handle's lower anchor is (1 - 0.25) * (1 - value), here 0.75 * 0.5, and the upper one is
  // 0.25 above it.
  EXPECT_FLOAT_EQ(handle->AnchorMin.y, 0.375f);
  EXPECT_FLOAT_EQ(handle->AnchorMax.y, 0.625f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition.y, 300);  // half of 900 - 300

  bar->SetValue(7.0f);  // clamped
  Layout();
  EXPECT_FLOAT_EQ(bar->Value, 1.0f);
  EXPECT_FLOAT_EQ(handle->AnchorMin.y, 0.0f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition.y, 600);
  const auto contentBox = UILayout::Resolve(content->Object(), 1920, 1080)->Drawn;
  EXPECT_FLOAT_EQ(contentBox.YMin, 540 - 150);  // its bottom meets the viewport's bottom
  // Listeners get the clamped 1.0 rather than 7, and the layout passes add no notifications of
  // their own.
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(ScrollBarTest, DraggingTheHandleFollowsThePointerAndPressingTheTrackJumps) {
  // The track spans y 340..740 on the canvas; the handle (100 tall) starts at 640..740.
  const float x = 960 + 300;
  Vec2 p = Pixel(x, 700);
  // The press lands 10 units above the handle's centre at 690. That offset is kept during the
  // drag, so the value follows the pointer's movement, not its absolute position.
  input->FeedPointerDown(p.x, p.y);
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(bar->Value, 0.0f);  // grabbed where it is: no jump
  p = Pixel(x, 550);  // 150 units down of the 300 the handle can travel
  input->FeedPointerMove(p.x, p.y);
  world.Step(1.0 / 60);
  EXPECT_NEAR(bar->Value, 0.5f, 1e-4f);
  p = Pixel(x, 100);  // beyond the end
  // No move precedes this release, so the release position itself has to update the value, which
  // stops at 1.
  input->FeedPointerUp(p.x, p.y);
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(bar->Value, 1.0f);
  EXPECT_TRUE(input->IsPointerClaimed());

  // The handle now rests at 340..440, so this press hits bare track. Centring the handle on 640
  // puts its top at 690, 50 below the track's top, and 50 / 300 gives about 0.167.
  p = Pixel(x, 640);  // the track near the top: the handle's centre comes here
  input->FeedPointerDown(p.x, p.y);
  input->FeedPointerUp(p.x, p.y);
  world.Step(1.0 / 60);
  EXPECT_NEAR(bar->Value, (740.0f - 640.0f - 50.0f) / 300.0f, 1e-4f);

  bar->Interactable = false;
  const float before = bar->Value;
  // An interactable bar would jump to (740 - 400 - 50) / 300, about 0.967, so an unchanged value
  // shows that the press was ignored.
  p = Pixel(x, 400);
  input->FeedPointerDown(p.x, p.y);
  input->FeedPointerUp(p.x, p.y);
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(bar->Value, before);
}

}  // namespace
}  // namespace platform
