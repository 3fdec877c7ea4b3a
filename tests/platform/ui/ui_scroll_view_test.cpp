#include "platform/ui/ui_scroll_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_scroll_bar.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/ui_test_support.h"

namespace platform {
namespace {

// On a 1920 x 1080 screen (one reference unit a pixel): a 400 x 300 viewport centred on the
// screen showing a 400 x 900 content (600 units of travel), with a scroll bar beside it and a
// button near the content's top.
class UIScrollViewTest : public ::testing::Test {
 protected:
  UIScrollViewTest() : input(world.AddSystem(std::make_unique<Input>())) {
    world.AddSystem(std::make_unique<UISystem>());
    Screen::Of(world).SetSize(1920, 1080);
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& viewport = test::AddUIRect(world, "Viewport", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                     {400, 300});
    content = &test::AddUIRect(world, "Content", &viewport.Object(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0},
                               {400, 900});
    auto& button = test::AddUIRect(world, "Button", &content->Object(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20},
                                   {200, 80});
    button.Object().AddComponent<UIImage>();
    clicks = button.Object().AddComponent<UIButton>().Clicked.Connect([this] { ++clicked; });
    auto& track = test::AddUIRect(world, "Bar", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {230, 0},
                                  {40, 300});
    bar = &track.Object().AddComponent<UIScrollBar>();
    bar->Content = content;
    bar->HandleSize = 1.0f / 3.0f;
    bar->Handle = &test::AddUIRect(world, "Handle", &track.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view = &viewport.Object().AddComponent<UIScrollView>();
    view->ScrollBar = bar;
    Frame();
  }

  void Frame() { world.Step(1.0 / 60); }
  // The content's top edge on screen, in pixels from the top, as the next drawing lays it out.
  float ContentTop() {
    std::vector<UIElement> drawn;
    UILayout::Collect(world, 1920, 1080, drawn);
    const auto placement = UILayout::Resolve(content->Object(), 1920, 1080);
    return 1080.0f - placement->Drawn.YMax;
  }
  void Drag(float x, float fromY, float toY) {
    input.FeedPointerDown(x, fromY);
    Frame();
    input.FeedPointerMove(x, toY);
    Frame();
    input.FeedPointerUp(x, toY);
    Frame();
  }

  World world;
  Input& input;
  UIRect* content = nullptr;
  UIScrollBar* bar = nullptr;
  UIScrollView* view = nullptr;
  Connection clicks;
  int clicked = 0;
};

TEST_F(UIScrollViewTest, DraggingTheContentMovesItWithThePointerAndTheBarFollows) {
  EXPECT_FLOAT_EQ(ContentTop(), 390.0f);
  EXPECT_FLOAT_EQ(view->TravelCanvasUnits(1920, 1080), 600.0f);
  Drag(960, 600, 450);  // up by 150 of 600: a quarter of the way
  EXPECT_NEAR(bar->Value, 0.25f, 1e-5f);
  EXPECT_NEAR(ContentTop(), 240.0f, 0.01f);
  EXPECT_EQ(clicked, 0);

  Drag(960, 400, -2000);  // past the end: held at the end
  EXPECT_FLOAT_EQ(bar->Value, 1.0f);
  EXPECT_NEAR(ContentTop(), 390.0f - 600.0f, 0.01f);
  Drag(960, 600, 3000);
  EXPECT_FLOAT_EQ(bar->Value, 0.0f);
}

TEST_F(UIScrollViewTest, TheContentFollowsThePointerWhicheverEndTheBarStartsFrom) {
  // The content is placed at its far end at Value 0 and reaches the top at 1.
  bar->Direction = ScrollDirection::BottomToTop;
  content->AnchoredPosition = {0, 600};
  bar->SetValue(0.0f);
  Frame();
  Drag(960, 450, 600);  // down by 150: towards the top, Value up
  EXPECT_NEAR(bar->Value, 0.25f, 1e-5f);
}

TEST_F(UIScrollViewTest, TheWheelScrollsTheViewUnderThePointerOnly) {
  struct Case {
    float x;
    float steps;
    float value;
  };
  // Each from Value 0.5; 120 units a notch, 600 of travel: 0.2 a notch, away from the player
  // towards the top.
  for (const Case& c : {Case{960, -1, 0.7f}, Case{960, 2, 0.1f}, Case{960, -5, 1.0f}, Case{100, -1, 0.5f}}) {
    bar->SetValue(0.5f);
    input.FeedPointerMove(c.x, 540);
    input.FeedWheel(c.steps);
    Frame();
    EXPECT_NEAR(bar->Value, c.value, 1e-5f) << c.x << " " << c.steps;
    Frame();  // the notches belong to the frame they came in
    EXPECT_NEAR(bar->Value, c.value, 1e-5f);
  }
}

TEST_F(UIScrollViewTest, AFittedHandleShowsTheVisibleShareAndStaysInsideItsTrack) {
  bar->HandleFitsView = true;
  bar->Handle->Size = {-8, -6};  // an inset
  auto track = [&] { return UILayout::Resolve(bar->Object(), 1920, 1080)->Drawn; };
  auto handle = [&] { return UILayout::Resolve(bar->Handle->Object(), 1920, 1080)->Drawn; };
  for (float contentHeight : {900.0f, 3000.0f, 200.0f}) {
    content->Size = {400, contentHeight};
    for (float value : {0.0f, 0.5f, 1.0f}) {
      bar->SetValue(value);
      std::vector<UIElement> drawn;
      UILayout::Collect(world, 1920, 1080, drawn);
      EXPECT_FLOAT_EQ(bar->HandleSize, std::clamp(300.0f / contentHeight, 0.1f, 1.0f)) << contentHeight;
      const UIBox t = track();
      const UIBox h = handle();
      EXPECT_GE(h.XMin, t.XMin);
      EXPECT_LE(h.XMax, t.XMax);
      EXPECT_GE(h.YMin, t.YMin) << contentHeight << " at " << value;
      EXPECT_LE(h.YMax, t.YMax) << contentHeight << " at " << value;
    }
  }
}

TEST_F(UIScrollViewTest, ContentThatFitsDoesNotScrollAndButtonsInsideStillClick) {
  input.FeedPointerDown(960, 430);  // on the button near the content's top
  input.FeedPointerUp(960, 430);
  Frame();
  EXPECT_EQ(clicked, 1);
  EXPECT_FLOAT_EQ(bar->Value, 0.0f);

  content->Size = {400, 200};
  input.FeedPointerMove(960, 540);
  input.FeedWheel(-3);
  Frame();
  Drag(960, 560, 300);
  EXPECT_FLOAT_EQ(bar->Value, 0.0f);
  EXPECT_FLOAT_EQ(view->TravelCanvasUnits(1920, 1080), 0.0f);
}

}  // namespace
}  // namespace platform
