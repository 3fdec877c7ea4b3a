/*
 * Checks that a UI group swallows input while an animation plays and lets it act again afterwards.
 * The fixture builds a button inside a panel above a world table, and three sources write to one
 * journal: the button's click, the panel's closing and the table's press. Tests feed raw pointer
 * or key input, step the world so that it is handled, then take the journal. An empty journal
 * therefore means the input neither acted in the UI nor fell through to the world.
 */
#include "platform/ui/ui_group.h"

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
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/ui_test_support.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;
// Set by the fixture's constructor and cleared by its destructor, because the component below has
// no other route to the fixture's lines.
Lines* groupJournal = nullptr;

class GroupWorldThing : public Component {
  PLATFORM_COMPONENT(GroupWorldThing)
 public:
  void OnPointerPress() override { groupJournal->push_back("table pressed"); }
};

// On a 1920 x 1080 screen over a world table: a centred 800 x 600 panel (a UIPanel) with a
// button in its middle, inside a group; the panel's object carries the group.
class UIGroupTest : public ::testing::Test {
 protected:
  // The world must already be constructed here, since the input reference comes from a system
  // added to it; this relies on the world being declared first.
  UIGroupTest() : input(world.AddSystem(std::make_unique<Input>())) {
    groupJournal = &lines;
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.AddSystem(std::make_unique<UISystem>());
    world.CreateObject("Camera").AddComponent<Camera>().OrthographicSize = 5.0f;
    auto& table = world.CreateObject("Table");
    table.AddComponent<BoxCollider>().Size = {100, 100};
    table.AddComponent<GroupWorldThing>();
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& panelRect = test::AddUIRect(world, "Panel", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                      {800, 600});
    panelRect.Object().AddComponent<UIImage>();
    panel = &panelRect.Object().AddComponent<UIPanel>();
    heard.push_back(panel->Closed.Connect([this] { lines.push_back("closed"); }));
    auto& buttonRect = test::AddUIRect(world, "Button", &panelRect.Object(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {0, 0}, {200, 100});
    buttonRect.Object().AddComponent<UIImage>();
    button = &buttonRect.Object().AddComponent<UIButton>();
    heard.push_back(button->Clicked.Connect([this] { lines.push_back("clicked"); }));
    group = &UIGroup::On(panelRect.Object());
  }
  ~UIGroupTest() override { groupJournal = nullptr; }

  // Press and release go into separate frames, so one tap also advances the clock by 2/60 s.
  void Tap(float x, float y) {
    input.FeedPointerDown(x, y);
    Frame();
    input.FeedPointerUp(x, y);
    Frame();
  }
  void Frame() { world.Step(1.0 / 60); }
  Lines Take() { return std::exchange(lines, {}); }
  // A quarter-second animation, as a panel's opening.
  SequenceHandle Animation() { return Tweens::Of(world).NewSequence().AppendInterval(0.25f).SetUnscaledTime(); }

  // Members are destroyed in reverse order: the connections and the lines go before the world
  // does.
  World world;
  Input& input;
  UIPanel* panel = nullptr;
  UIButton* button = nullptr;
  UIGroup* group = nullptr;
  Lines lines;
  std::vector<Connection> heard;
};

TEST_F(UIGroupTest, WhileItsAnimationPlaysTheGroupTakesPressesAndDoesNothingWithThem) {
  EXPECT_EQ(&UIGroup::On(panel->Object()), group) << "one group per object";
  group->BlockWhile(Animation());
  Tap(960, 540);  // the button
  Tap(100, 100);  // outside the panel, over the table
  input.FeedKeyDown("Escape");
  Frame();
  input.FeedKeyUp("Escape");
  // This bypasses the pointer, so the block has to hold for the click itself and not just for
  // pointer hits.
  button->Click();  // as a bound operation would
  EXPECT_EQ(Take(), Lines{}) << "no click, no closing, nothing in the world";
  EXPECT_TRUE(panel->IsOpen());

  // A press held from before a block does not click on its release during it.
  for (int i = 0; i < 15; ++i) Frame();
  // The first block has run out by now: 5 frames during the checks plus 15 more make 20/60 s,
  // longer than the animation's 0.25 s.
  input.FeedPointerDown(960, 540);
  Frame();
  EXPECT_TRUE(button->IsPressed());
  group->BlockWhile(Animation());
  Frame();
  EXPECT_FALSE(button->IsPressed()) << "shown as not pressed";
  input.FeedPointerUp(960, 540);
  Frame();
  EXPECT_EQ(Take(), Lines{});
  for (int i = 0; i < 15; ++i) Frame();

  // Over: presses act again.
  Tap(960, 540);
  EXPECT_EQ(Take(), (Lines{"clicked"}));
  // Kept last because it closes the panel. The table lies under this point too, yet only the
  // closing is recorded.
  Tap(100, 100);
  EXPECT_EQ(Take(), (Lines{"closed"}));
}

TEST_F(UIGroupTest, TheBlockEndsHoweverTheAnimationEndsAndNestedGroupsAllCount) {
  struct Case {
    const char* how;
    void (*end)(SequenceHandle);
  };
  for (const Case& c : {Case{"killed", [](SequenceHandle s) { s.Kill(); }},
                        Case{"completed at once", [](SequenceHandle s) { s.Kill(true); }}}) {
    SCOPED_TRACE(c.how);
    const SequenceHandle animation = Animation();
    group->BlockWhile(animation);
    // No frame is stepped between starting, ending and asking, so the answer has to change at once
    // in both directions.
    EXPECT_FALSE(UIGroup::AllowsPresses(button->Object()));
    c.end(animation);
    EXPECT_TRUE(UIGroup::AllowsPresses(button->Object()));
    Tap(960, 540);
    EXPECT_EQ(Take(), (Lines{"clicked"}));
  }
  // A group on the canvas above, switched off, blocks the button too; a disabled group, nothing.
  UIGroup& outer = UIGroup::On(*world.FindByPath("Canvas"));
  outer.SetInteractable(false);
  Tap(960, 540);
  EXPECT_EQ(Take(), Lines{});
  // The group stays non-interactable here, so the click that follows is down to the disabling
  // alone.
  outer.Enabled = false;
  Tap(960, 540);
  EXPECT_EQ(Take(), (Lines{"clicked"}));
}

}  // namespace
}  // namespace platform
