#include "platform/ui/ui_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;
Lines* journal = nullptr;

// The world thing under the buttons, and the target of their bound operations.
class Recorder : public Component {
  PLATFORM_COMPONENT(Recorder)
 public:
  void OnPointerPress() override { journal->push_back(Object().Name + " pressed"); }
  void Note(const std::string& what) { journal->push_back(Object().Name + " " + what); }
  static void Describe(FieldList<Recorder>& f) { f.Operation("Note", &Recorder::Note); }
};

// Two 200 x 100 buttons pinned to the canvas's top-right corner, side by side, over a table
// that covers the whole world view.
class UIButtonTest : public ::testing::Test {
 protected:
  UIButtonTest() : input(world.AddSystem(std::make_unique<Input>())) {
    journal = &lines;
    ComponentRegistry::Shared().Register<Recorder>();
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.AddSystem(std::make_unique<UISystem>());
    world.CreateObject("Camera").AddComponent<Camera>().OrthographicSize = 5.0f;
    auto& table = world.CreateObject("Table");
    table.AddComponent<BoxCollider>().Size = {100, 100};
    table.AddComponent<Recorder>();

    auto& canvas = world.CreateObject("Canvas");
    ui = &canvas.AddComponent<Canvas>();
    play = &Button("Play", canvas, {-20, -20});
    quit = &Button("Quit", canvas, {-240, -20});
  }
  ~UIButtonTest() override { journal = nullptr; }

  UIButton& Button(const std::string& name, SceneObject& canvas, Vec2 position) {
    auto& object = world.CreateObject(name, &canvas);
    auto& rect = object.AddComponent<UIRect>();
    rect.SetAnchor({1, 1});
    rect.Pivot = {1, 1};
    rect.AnchoredPosition = position;
    rect.Size = {200, 100};
    object.AddComponent<UIImage>();
    auto& button = object.AddComponent<UIButton>();
    heard.push_back(button.Clicked.Connect([this] { OnClicked(); }));
    object.AddComponent<Recorder>();
    return button;
  }
  void OnClicked() { lines.push_back("clicked"); }

  // Screen pixels of a canvas point (reference units from the top-right corner).
  Vec2 FromTopRight(float left, float down) {
    const Screen& screen = Screen::Of(world);
    const float k = ui->PixelsPerUnit(screen.WidthPixels(), screen.HeightPixels());
    return {screen.WidthPixels() - left * k, down * k};
  }
  void Down(Vec2 p) { input.FeedPointerDown(p.x, p.y); }
  void Move(Vec2 p) { input.FeedPointerMove(p.x, p.y); }
  void Up(Vec2 p) { input.FeedPointerUp(p.x, p.y); }
  void Frame() { world.Step(1.0 / 60); }
  Lines Take() { return std::exchange(lines, {}); }

  World world;
  Input& input;
  Canvas* ui = nullptr;
  UIButton* play = nullptr;
  UIButton* quit = nullptr;
  Lines lines;
  std::vector<Connection> heard;
};

TEST_F(UIButtonTest, ButtonsAreHitWhereTheyAreDrawnAtEveryAspectAndKeepThePressFromTheWorld) {
  struct Case {
    int width, height;
  } screens[] = {{1024, 768}, {1920, 1080}, {2520, 1080}, {390, 844}};
  for (const auto& s : screens) {
    Screen::Of(world).SetSize(s.width, s.height);
    const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
    // Play spans 20..220 from the right and 20..120 down.
    for (Vec2 inside : {FromTopRight(21, 21), FromTopRight(219, 119), FromTopRight(120, 70)}) {
      Down(inside);
      Up(inside);
      Frame();
      EXPECT_EQ(Take(), (Lines{"clicked"})) << at;
    }
    for (Vec2 outside : {FromTopRight(19, 70), FromTopRight(120, 121), FromTopRight(230, 70)}) {
      Down(outside);
      Up(outside);
      Frame();
      EXPECT_EQ(Take(), (Lines{"Table pressed"})) << at;
    }
    Down(FromTopRight(300, 70));  // Quit
    Up(FromTopRight(300, 70));
    Frame();
    EXPECT_EQ(Take(), (Lines{"clicked"})) << at;
  }
}

TEST_F(UIButtonTest, AClickIsAPressAndAReleaseOverTheSameButton) {
  const Vec2 onPlay = FromTopRight(120, 70);
  const Vec2 onQuit = FromTopRight(340, 70);
  const Vec2 away = FromTopRight(900, 500);

  Down(onPlay);
  Frame();
  EXPECT_TRUE(play->IsPressed());
  EXPECT_EQ(play->Tint(), play->PressedColor);
  Move(away);
  Frame();
  EXPECT_FALSE(play->IsPressed());  // slid off: shows released, may still come back
  Move(onPlay);
  Frame();
  EXPECT_TRUE(play->IsPressed());
  Up(onPlay);
  Frame();
  EXPECT_EQ(Take(), (Lines{"clicked"}));
  EXPECT_FALSE(play->IsPressed());

  Down(onPlay);
  Frame();
  Up(away);  // released elsewhere: no click, and the world under it gets nothing either
  Frame();
  Down(onPlay);
  Frame();
  Up(onQuit);  // released over another button: neither clicks
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(input.IsPointerClaimed());  // the UI's gesture until the frame after its release
  Frame();
  EXPECT_FALSE(input.IsPointerClaimed());
}

TEST_F(UIButtonTest, ANonInteractableButtonStillTakesThePointerButDoesNotClick) {
  play->Interactable = false;
  EXPECT_EQ(play->Tint(), play->DisabledColor);
  Down(FromTopRight(120, 70));
  Up(FromTopRight(120, 70));
  Frame();
  EXPECT_TRUE(Take().empty());
  play->Click();  // nor from code
  EXPECT_TRUE(Take().empty());

  play->Interactable = true;
  play->Object().SetActive(false);  // an inactive button is not there at all
  Down(FromTopRight(120, 70));
  Up(FromTopRight(120, 70));
  Frame();
  EXPECT_EQ(Take(), (Lines{"Table pressed"}));
}

TEST_F(UIButtonTest, ClickCallsTheBoundOperationsInOrderThenTheEvent) {
  for (const char* what : {"first", "second"}) {
    std::string error;
    auto binding = OperationBinding::Make(quit->Object(), "Recorder", "Note", Json(what), &error);
    ASSERT_TRUE(binding) << error;
    play->OnClick.push_back(*binding);
  }
  Down(FromTopRight(120, 70));
  Up(FromTopRight(120, 70));
  Frame();
  EXPECT_EQ(Take(), (Lines{"Quit first", "Quit second", "clicked"}));
}

TEST_F(UIButtonTest, WhatIsDrawnOnTopGetsThePress) {
  // A later sibling covering Play, like a window opened over the HUD.
  auto& cover = world.CreateObject("Cover", play->Object().Parent());
  auto& rect = cover.AddComponent<UIRect>();
  rect.AnchorMin = {0.5f, 0};
  rect.AnchorMax = {1, 1};
  rect.Size = {0, 0};
  auto& image = cover.AddComponent<UIImage>();
  Down(FromTopRight(120, 70));
  Up(FromTopRight(120, 70));
  Frame();
  EXPECT_TRUE(Take().empty());  // the cover takes it and does nothing with it

  image.BlocksPointer = false;  // a decoration lets it through
  Down(FromTopRight(120, 70));
  Up(FromTopRight(120, 70));
  Frame();
  EXPECT_EQ(Take(), (Lines{"clicked"}));

  // A child image of the button counts as the button.
  image.BlocksPointer = true;
  cover.SetParent(&play->Object());
  Down(FromTopRight(120, 70));
  Up(FromTopRight(120, 70));
  Frame();
  EXPECT_EQ(Take(), (Lines{"clicked"}));
}

}  // namespace
}  // namespace platform
