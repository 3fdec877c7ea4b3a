/*
 * Drives the input system by feeding it raw pointer and key events, stepping the world a frame,
 * then reading its state and the journal of pointer callbacks. Fed events wait until the next
 * step, so a test that reads before Frame sees the old state. A press goes through the camera
 * mapping to the topmost collider and up to an ancestor that listens, and the release follows the
 * pressed object. A claim by the UI keeps the gesture from the world while the raw pointer state
 * still shows it.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

// Journal has to be set before the first pointer event, because both hooks write through it
// unchecked; Clickable does this as it adds the component.
class PointerRecorder : public Component {
  PLATFORM_COMPONENT(PointerRecorder)
 public:
  Lines* Journal = nullptr;
  void OnPointerPress() override { Journal->push_back(Object().Name + " press"); }
  void OnPointerRelease() override { Journal->push_back(Object().Name + " release"); }
};

// A 1000 x 1000 pixel screen over a camera at the origin showing 10 x 10 units: 100 pixels a
// unit, world (0, 0) at pixel (500, 500), world y up.
class InputTest : public ::testing::Test {
 protected:
  // The world owns the system and input is a reference into it. World must stay declared above
  // input, since members are initialised in that order.
  InputTest() : input(world.AddSystem(std::make_unique<Input>())) {
    world.AddSystem(std::make_unique<PhysicsSystem>());
    Screen::Of(world).SetSize(1000, 1000);
    // The size is half the visible height, so 5 shows 10 units from top to bottom.
    world.CreateObject("Camera").AddComponent<Camera>().OrthographicSize = 5.0f;
  }

  SceneObject& Clickable(const std::string& name, Vec3 position, Vec2 size, bool trigger = true) {
    auto& object = world.CreateObject(name);
    object.LocalPosition = position;
    auto& collider = object.AddComponent<BoxCollider>();
    collider.Size = size;
    collider.IsTrigger = trigger;
    object.AddComponent<PointerRecorder>().Journal = &journal;
    return object;
  }
  // Pixel y grows downwards, hence the minus: world (1.2, 0.8) becomes pixel (620, 420).
  static Vec2 Pixel(float worldX, float worldY) { return {500 + worldX * 100, 500 - worldY * 100}; }
  void Down(Vec2 p) { input.FeedPointerDown(p.x, p.y); }
  void Up(Vec2 p) { input.FeedPointerUp(p.x, p.y); }
  void Frame() { world.Step(1.0 / 60); }
  // Empties the journal as it reads it, so each check sees just the callbacks since the last Take.
  Lines Take() { return std::exchange(journal, {}); }

  World world;
  Input& input;
  Lines journal;
};

TEST_F(InputTest, ReleaseGoesToThePressedObjectWhereverItHappens) {
  Clickable("Dish", {1, 1}, {1, 1});
  Clickable("Table", {-3, 0}, {2, 2}, /*trigger=*/false);

  // The dish covers 0.5 to 1.5 on both axes, so this point is inside it but off its centre.
  Down(Pixel(1.2f, 0.8f));
  Frame();
  EXPECT_EQ(Take(), (Lines{"Dish press"}));
  EXPECT_EQ(input.PressedObject()->Name, "Dish");
  input.FeedPointerMove(Pixel(-3, 0).x, Pixel(-3, 0).y);
  Frame();
  EXPECT_TRUE(Take().empty());
  Up(Pixel(-3, 0));  // over the table
  Frame();
  EXPECT_EQ(Take(), (Lines{"Dish release"}));
  EXPECT_EQ(input.PressedObject(), nullptr);

  // The reverse of the case above: the press hits nothing, so letting go over the dish must not
  // send it a release it has no press for.
  Down(Pixel(3, -3));  // empty space
  Frame();
  Up(Pixel(1, 1));
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(InputTest, TopmostColliderGetsThePressAndDeadObjectsMissTheirRelease) {
  Clickable("Counter", {0, 0}, {4, 2});
  // Same position and z as the counter, but made after it; the plate is the one that gets the
  // press.
  auto& plate = Clickable("Plate", {0, 0}, {1, 1});
  Down(Pixel(0, 0));
  Frame();
  EXPECT_EQ(Take(), (Lines{"Plate press"}));
  // The pressed object goes away while the pointer is still down. The frame below runs with it
  // gone, and the later release must neither reach it nor fall through to the counter beneath.
  world.Destroy(plate);
  Frame();
  Up(Pixel(0, 0));
  Frame();
  EXPECT_TRUE(Take().empty());

  Down(Pixel(0, 0));  // the counter is on top now
  Up(Pixel(0, 0));
  Frame();
  EXPECT_EQ(Take(), (Lines{"Counter press", "Counter release"}));
}

// Has a pointer-free hook, as a plate's own behaviour would.
class Wobble : public Component {
  PLATFORM_COMPONENT(Wobble)
 public:
  void OnUpdate() override {}
};

TEST_F(InputTest, APressOnAChildWithoutHandlersGoesToTheNearestAncestorWithOne) {
  auto& table = Clickable("Table", {0, 0}, {4, 2});
  auto& tray = world.CreateObject("Tray", &table);  // no collider, no handler
  auto& plate = world.CreateObject("Plate", &tray);
  plate.AddComponent<BoxCollider>().Size = {1, 1};
  plate.AddComponent<Wobble>();
  // Reads the pressed object between the two frames, since the release clears it. The release
  // point lies outside the table, which spans 2 units either side in x and 1 in y, so a recorded
  // release shows that it followed the press.
  auto tap = [&] {
    Down(Pixel(0, 0));
    Frame();
    SceneObject* pressed = input.PressedObject();
    Up(Pixel(2.5f, 3));  // released elsewhere
    Frame();
    return std::make_pair(pressed ? pressed->Name : "-", Take());
  };
  // The plate is hit, but Wobble has no pointer hook and the tray has no component at all, so the
  // search climbs two levels to the table.
  EXPECT_EQ(tap(), std::make_pair(std::string("Table"), Lines{"Table press", "Table release"}));

  auto& own = plate.AddComponent<PointerRecorder>();  // a plate that listens keeps its taps
  own.Journal = &journal;
  EXPECT_EQ(tap(), std::make_pair(std::string("Plate"), Lines{"Plate press", "Plate release"}));
  own.Enabled = false;  // a switched-off listener does not hold the tap back
  EXPECT_EQ(tap(), std::make_pair(std::string("Table"), Lines{"Table press", "Table release"}));

  table.GetComponent<PointerRecorder>()->Enabled = false;  // nobody up the chain listens
  // With no listener found, the plate that was hit still counts as the pressed object, but no
  // callback is recorded.
  EXPECT_EQ(tap(), std::make_pair(std::string("Plate"), Lines{}));
}

TEST_F(InputTest, PressAndReleaseInOneFrameCountOnce) {
  Clickable("Button", {0, 0}, {1, 1});
  // The whole tap is queued before a step. Both edges must show in that one frame, with held
  // already false at its end, or a quick tap would be lost.
  Down(Pixel(0, 0));
  input.FeedPointerMove(Pixel(0.1f, 0).x, Pixel(0.1f, 0).y);
  Up(Pixel(0.1f, 0));
  EXPECT_FALSE(input.PointerPressedThisFrame());  // fed input waits for the next frame
  Frame();
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_TRUE(input.PointerReleasedThisFrame());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(Take(), (Lines{"Button press", "Button release"}));
  Frame();
  EXPECT_FALSE(input.PointerPressedThisFrame());
  EXPECT_FALSE(input.PointerReleasedThisFrame());
  EXPECT_TRUE(Take().empty());

  Down(Pixel(0, 0));
  Frame();
  EXPECT_TRUE(input.PointerHeld());
  // The pointer is still held from the frame before, so this repeat must not give a second press
  // edge or callback.
  Down(Pixel(0, 0));  // a second down while held is no new press
  Frame();
  EXPECT_FALSE(input.PointerPressedThisFrame());
  EXPECT_EQ(Take(), (Lines{"Button press"}));
}

// Claims the pointer from its OnFrameBegin, as a UI system running after Input would.
class ClaimingSystem : public WorldSystem {
 public:
  explicit ClaimingSystem(Input& in) : input(in) {}
  // One place after Input, so the edges read in OnFrameBegin below are already those of the
  // current frame.
  int Order() const override { return Input::kOrder + 1; }
  void OnFrameBegin(World&) override {
    if (Claim && input.PointerPressedThisFrame()) input.ClaimPointer();
  }
  bool Claim = false;

 private:
  Input& input;
};

TEST_F(InputTest, UiClaimKeepsThePressAndItsReleaseFromTheWorld) {
  Clickable("Table", {0, 0}, {4, 4});
  Vec2 asked{-1, -1};
  // Its address is the key by which the claimer is later removed; the value is never read.
  int owner = 0;
  bool overButton = true;
  // Captures by reference, so the test can change the answer through overButton and see in asked
  // which position was passed in.
  input.AddPointerClaimer(&owner, [&](Vec2 p) {
    asked = p;
    return overButton;
  });
  Down(Pixel(1, 1));
  Frame();
  EXPECT_EQ(asked.x, Pixel(1, 1).x);
  EXPECT_EQ(asked.y, Pixel(1, 1).y);
  EXPECT_TRUE(input.IsPointerClaimed());
  EXPECT_TRUE(input.PointerPressedThisFrame());  // the raw pointer still tells the truth
  // ... and the world's pointer holds nothing: the gesture is the UI's.
  EXPECT_FALSE(input.WorldPointerPressedThisFrame());
  EXPECT_FALSE(input.WorldPointerHeld());
  // The claimer would now say no, yet the claim taken at the press has to last through the
  // release; otherwise the table would get a release without its press.
  overButton = false;                            // the release is the UI's too
  Up(Pixel(1, 1));
  Frame();
  EXPECT_TRUE(input.IsPointerClaimed());  // until the frame after the release
  EXPECT_FALSE(input.WorldPointerReleasedThisFrame());
  EXPECT_TRUE(Take().empty());
  Frame();
  EXPECT_FALSE(input.IsPointerClaimed());

  // The claimer is still registered but answers no, so this press reaches the table as usual.
  Down(Pixel(1, 1));
  Up(Pixel(1, 1));
  Frame();
  EXPECT_EQ(Take(), (Lines{"Table press", "Table release"}));
  EXPECT_TRUE(input.WorldPointerPressedThisFrame());
  EXPECT_TRUE(input.WorldPointerReleasedThisFrame());
  input.RemovePointerClaimers(&owner);

  // No claimer is left here, so the claim comes from a system's frame hook instead. It must still
  // arrive before the callbacks are sent, and it covers a press and release that fall in the same
  // frame.
  auto& claiming = world.AddSystem(std::make_unique<ClaimingSystem>(input));
  claiming.Claim = true;
  Down(Pixel(1, 1));
  Up(Pixel(1, 1));
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(InputTest, ScreenToWorldThroughTheMainCamera) {
  Screen::Of(world).SetSize(800, 600);  // 600 pixels show 10 units: 60 a unit
  world.FindByPath("Camera")->LocalPosition = {10, -2, -10};
  struct Case {
    Vec2 pixels;
    Vec3 world;
  };
  // Pixel (460, 240) is 60 right of and 60 above the centre, so one unit each way from (10, -2)
  // gives (11, -1). Pixel (0, 600) is the bottom left corner: 400 / 60 units left and 5 units
  // down.
  const Case cases[] = {{{400, 300}, {10, -2}}, {{460, 240}, {11, -1}}, {{0, 600}, {10 - 400.0f / 60, -7}}};
  for (const auto& c : cases) {
    input.FeedPointerMove(c.pixels.x, c.pixels.y);
    Frame();
    const Vec3 p = input.PointerWorldPosition();
    EXPECT_NEAR(p.x, c.world.x, 1e-4f) << c.pixels.x << "," << c.pixels.y;
    EXPECT_NEAR(p.y, c.world.y, 1e-4f) << c.pixels.x << "," << c.pixels.y;
    EXPECT_EQ(input.PointerScreenPosition().x, c.pixels.x);
  }
  // Routing uses the same mapping.
  Clickable("Sign", {11, -1}, {0.2f, 0.2f});
  // The sign is 0.2 units, or 12 pixels, across, so a mapping more than 6 pixels off would miss
  // it.
  Down({460, 240});
  Frame();
  EXPECT_EQ(Take(), (Lines{"Sign press"}));
}

TEST_F(InputTest, AxesFollowArrowsAndWasd) {
  struct Case {
    std::vector<std::string> held;
    float horizontal;
    float vertical;
  };
  // Opposite keys cancel to 0, even when one is an arrow and the other a letter, and two keys for
  // the same direction still give 1, not 2. Letters count in either case.
  const Case cases[] = {
      {{}, 0, 0},
      {{"Right"}, 1, 0},
      {{"d"}, 1, 0},
      {{"Left"}, -1, 0},
      {{"A", "Up"}, -1, 1},
      {{"Left", "Right"}, 0, 0},
      {{"D", "Right"}, 1, 0},
      {{"W", "Down"}, 0, 0},
      {{"S"}, 0, -1},
      {{"Space", "Return"}, 0, 0},
  };
  for (const auto& c : cases) {
    for (const auto& key : c.held) input.FeedKeyDown(key);
    Frame();
    EXPECT_EQ(input.Axis("Horizontal"), c.horizontal) << ::testing::PrintToString(c.held);
    EXPECT_EQ(input.Axis("Vertical"), c.vertical) << ::testing::PrintToString(c.held);
    // Lets go of the held keys before the next case, so that none carries over into its sums.
    input.FeedReleaseAll();
    Frame();
    EXPECT_EQ(input.Axis("Horizontal"), 0.0f);
  }
}

TEST_F(InputTest, KeysPressedHeldAndReleasedByFrame) {
  input.FeedKeyDown("Space");
  EXPECT_FALSE(input.KeyHeld("Space"));
  Frame();
  EXPECT_TRUE(input.KeyPressedThisFrame("Space"));
  // Fed as "Space" and asked for as "space": key names match whatever their case.
  EXPECT_TRUE(input.KeyHeld("space"));
  // The key is already down, so the repeat keeps it held without a new press edge.
  input.FeedKeyDown("Space");  // auto-repeat
  Frame();
  EXPECT_FALSE(input.KeyPressedThisFrame("Space"));
  EXPECT_TRUE(input.KeyHeld("Space"));
  input.FeedKeyUp("Space");
  Frame();
  EXPECT_TRUE(input.KeyReleasedThisFrame("Space"));
  EXPECT_FALSE(input.KeyHeld("Space"));
  Frame();
  EXPECT_FALSE(input.KeyReleasedThisFrame("Space"));

  // As with the pointer, a key tapped within one frame shows both edges and is not held
  // afterwards.
  input.FeedKeyDown("Escape");
  input.FeedKeyUp("Escape");
  Frame();
  EXPECT_TRUE(input.KeyPressedThisFrame("Escape"));
  EXPECT_TRUE(input.KeyReleasedThisFrame("Escape"));
  EXPECT_FALSE(input.KeyHeld("Escape"));
  EXPECT_FALSE(input.KeyPressedThisFrame("F11"));

  // Focus loss releases what is held, including the pointer (its release is still routed).
  input.FeedKeyDown("F11");
  Down({0, 0});
  // The key and pointer went down in this same batch, so the presses are still reported, but
  // neither is left held once the frame has run.
  input.FeedReleaseAll();
  Frame();
  EXPECT_TRUE(input.KeyPressedThisFrame("F11"));
  EXPECT_FALSE(input.KeyHeld("F11"));
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_TRUE(input.PointerReleasedThisFrame());
}

}  // namespace
}  // namespace platform
