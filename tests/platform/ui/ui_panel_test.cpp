#include "platform/ui/ui_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/ui_test_support.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;
Lines* journal = nullptr;

class PanelWorldThing : public Component {
  PLATFORM_COMPONENT(PanelWorldThing)
 public:
  void OnPointerPress() override { journal->push_back(Object().Name + " pressed"); }
};

// On a 1920 x 1080 screen: a world table under everything, and two pages, each a full-screen
// shade holding a centred 800 x 600 panel with a button in it. "Front" is drawn over "Back".
// Closing a panel hides its page, as a game's close operation would.
class UIPanelTest : public ::testing::Test {
 protected:
  UIPanelTest() : input(world.AddSystem(std::make_unique<Input>())) {
    journal = &lines;
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.AddSystem(std::make_unique<UISystem>());
    world.CreateObject("Camera").AddComponent<Camera>().OrthographicSize = 5.0f;
    auto& table = world.CreateObject("Table");
    table.AddComponent<BoxCollider>().Size = {100, 100};
    table.AddComponent<PanelWorldThing>();
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    back = &Page("BackPage", canvas);
    front = &Page("FrontPage", canvas);
  }
  ~UIPanelTest() override { journal = nullptr; }

  UIPanel& Page(const std::string& name, SceneObject& canvas) {
    auto& shade = test::AddUIRect(world, name, &canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    shade.Object().AddComponent<UIImage>();
    auto& panelRect = test::AddUIRect(world, name + "Panel", &shade.Object(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.5f, 0.5f}, {0, 0}, {800, 600});
    panelRect.Object().AddComponent<UIImage>();
    auto& panel = panelRect.Object().AddComponent<UIPanel>();
    heard.push_back(panel.Closed.Connect([this] { OnClosed(); }));
    // Sticks out of the panel's top-right corner, as close buttons do.
    auto& button = test::AddUIRect(world, name + "Button", &panelRect.Object(), {1, 1}, {1, 1}, {0.5f, 0.5f},
                                   {0, 0}, {100, 100});
    button.Object().AddComponent<UIImage>();
    heard.push_back(button.Object().AddComponent<UIButton>().Clicked.Connect([this] { OnClicked(); }));
    return panel;
  }
  void OnClosed() {
    UIPanel* top = UISystem::TopPanel(world, 1920, 1080);
    lines.push_back(top->Object().Name + " closed");
    top->Object().Parent()->SetActive(false);
  }
  void OnClicked() { lines.push_back("clicked"); }

  void Tap(float x, float y) {
    input.FeedPointerDown(x, y);
    input.FeedPointerUp(x, y);
    Frame();
  }
  void Key(const char* name) {
    input.FeedKeyDown(name);
    Frame();
    input.FeedKeyUp(name);
    Frame();
  }
  void Frame() { world.Step(1.0 / 60); }
  Lines Take() { return std::exchange(lines, {}); }

  World world;
  Input& input;
  UIPanel* back = nullptr;
  UIPanel* front = nullptr;
  Lines lines;
  std::vector<Connection> heard;
};

TEST_F(UIPanelTest, EscapeAndBackCloseTheTopPanelOnlyOneAtATime) {
  Key("Escape");
  EXPECT_EQ(Take(), (Lines{"FrontPagePanel closed"}));
  EXPECT_FALSE(front->IsOpen());
  EXPECT_TRUE(back->IsOpen());
  Key("Back");
  EXPECT_EQ(Take(), (Lines{"BackPagePanel closed"}));
  Key("Escape");  // nothing left open
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(UIPanelTest, APressOutsideClosesTheTopPanelAndReachesNothingElse) {
  Tap(100, 100);  // on the shades, over the table
  EXPECT_EQ(Take(), (Lines{"FrontPagePanel closed"}));
  Tap(1900, 1060);
  EXPECT_EQ(Take(), (Lines{"BackPagePanel closed"}));
  Tap(100, 100);  // no page left: the world gets it
  EXPECT_EQ(Take(), (Lines{"Table pressed"}));
}

TEST_F(UIPanelTest, PressesOnThePanelAndOnItsChildrenWhereTheyStickOutDoNotClose) {
  Tap(960, 540);  // the panel itself
  Tap(560 + 5, 240 + 5);  // just inside its top-left corner
  EXPECT_EQ(Take(), Lines{});
  Tap(1360 + 40, 240 - 40);  // the button's half outside the panel
  EXPECT_EQ(Take(), (Lines{"clicked"}));
  EXPECT_TRUE(front->IsOpen());
}

TEST_F(UIPanelTest, EachWayToCloseCanBeTurnedOff) {
  front->CloseOnBack = false;
  Key("Escape");
  EXPECT_EQ(Take(), Lines{});
  front->CloseOnOutsidePress = false;
  Tap(100, 100);  // the shade takes it and nothing happens
  EXPECT_EQ(Take(), Lines{});
  front->Close();
  EXPECT_EQ(Take(), (Lines{"FrontPagePanel closed"}));
  front->Close();  // closed already
  EXPECT_EQ(Take(), Lines{});
}

}  // namespace
}  // namespace platform
