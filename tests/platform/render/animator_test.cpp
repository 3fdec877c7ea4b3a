/*
 * Steps a world by fixed amounts of time and checks the state, frame index, sprite and log lines
 * an Animator produces, then checks how controllers are read and refused. The fixture reads one
 * controller from JSON, hands it to an animator beside a sprite renderer, and collects log lines.
 * Its tests set floats and triggers or call Play, step the world, and look at the result. Time is
 * just the seconds given to World::Step, so frame counts can be worked out by hand. The tests
 * outside the fixture build their own sprites and worlds.
 */
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/picture/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "render_test_support.h"

namespace platform {
namespace {

// Stands in for a game component whose operations a controller's OnEnd names.
class Vanisher : public Component {
  PLATFORM_COMPONENT(Vanisher)
 public:
  int Ends = 0;
  void DestroyMe() { GetWorld().Destroy(Object()); }
  void CountEnd() { ++Ends; }
  // Registered like the others but takes an argument, so a state whose OnEnd names it gets a log
  // line instead of a call.
  void Needs(int) {}
  // The strings given here are the names an OnEnd can use, alone ("DestroyMe") or after the
  // component's name ("Vanisher.CountEnd").
  static void Describe(FieldList<Vanisher>& f) {
    f.Operation("DestroyMe", &Vanisher::DestroyMe).Operation("CountEnd", &Vanisher::CountEnd).Operation("Needs", &Vanisher::Needs);
  }
};

// The tests' numbers come from this text. Idle lasts three frames and loops, as a state does when
// "Loop" is left out; Eat and Vanish play two frames once. Patience has a gap between its two
// limits: from 0.3 to 0.5 neither transition fires, so Idle stays Idle and Angry stays Angry.
constexpr const char* kCustomer = R"({
  "Floats": {"Patience": 1.0},
  "Triggers": ["Serve", "Leave"],
  "States": [
    {"Name": "Idle", "Frames": ["art/frame0.svg", "art/frame1.svg", "art/frame2.svg"], "FrameRate": 10},
    {"Name": "Eat", "Frames": ["art/frame3.svg", "art/frame2.svg"], "FrameRate": 10, "Loop": false},
    {"Name": "Angry", "Frames": ["art/frame1.svg"], "FrameRate": 10, "OnEnd": "Vanisher.CountEnd"},
    {"Name": "Vanish", "Frames": ["art/frame0.svg", "art/frame3.svg"], "FrameRate": 10, "Loop": false,
     "OnEnd": "DestroyMe"}
  ],
  "Transitions": [
    {"From": "Idle", "To": "Angry", "Float": "Patience", "Less": 0.3},
    {"From": "Angry", "To": "Idle", "Float": "Patience", "Greater": 0.5},
    {"From": "Any", "To": "Eat", "Trigger": "Serve"},
    {"From": "Eat", "To": "Idle", "AtEnd": true},
    {"From": "Any", "To": "Vanish", "Trigger": "Leave"}
  ]
})";

// One customer object with a renderer, an animator and a Vanisher, already playing Idle when a
// test body begins. Changing kCustomer's frame counts or rates shifts the step counts expected in
// the tests below.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestAssets();
    ComponentRegistry::Shared().Register<Vanisher>();
    std::string error;
    controller = ReadAnimationController(kCustomer, "anim/customer.json", sprites, &error);
    ASSERT_NE(controller, nullptr) << error;
    object = &world.CreateObject("Customer");
    renderer = &object->AddComponent<SpriteRenderer>();
    animator = &object->AddComponent<Animator>();
    vanisher = &object->AddComponent<Vanisher>();
    animator->SetController(controller.get());
    // Added after the setup work, so the exact line counts the tests check hold only what the test
    // itself caused. The sink captures this fixture, which is why TearDown has to remove it before
    // the fixture is destroyed.
    logSink = Log::AddSink([this](std::string_view line) { logged.emplace_back(line); });
    Log::SetEchoToStderr(false);
  }
  void TearDown() override {
    Log::RemoveSink(logSink);
    Log::SetEchoToStderr(true);
  }

  // 0.05 s a frame: half an animation frame at 10 frames a second.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(0.05);
  }
  // Asks the library the controller was read with, so a sprite can be compared by pointer with the
  // one the renderer shows.
  const Sprite* Frame(int i) { return sprites.Get("art/frame" + std::to_string(i) + ".svg"); }
  // The frame index after each of `count` steps.
  std::vector<int> Indices(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
      world.Step(0.05);
      out.push_back(animator->FrameIndex());
    }
    return out;
  }

  // Members are destroyed in reverse order: the world with its animator first, then the controller
  // it was given as a raw pointer, then the sprites the controller's frames point to. Keep these
  // three in this order.
  SpriteLibrary sprites;
  std::unique_ptr<AnimationController> controller;
  World world;
  SceneObject* object = nullptr;
  SpriteRenderer* renderer = nullptr;
  Animator* animator = nullptr;
  Vanisher* vanisher = nullptr;
  std::vector<std::string> logged;
  Log::SinkId logSink = 0;
};

TEST_F(AnimatorTest, ALoopingStateCyclesAtItsFrameRateScaledBySpeedAndStopsWithTheClock) {
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(renderer->Sprite, Frame(0));  // the first frame shows at once
  // Eight steps of 0.05 s are 0.4 s, or four animation frames: 4 mod 3 leaves index 1. The wrap to
  // 0 comes at the sixth step, after 0.3 s.
  EXPECT_EQ(Indices(8), (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1}));
  EXPECT_EQ(renderer->Sprite, Frame(1));

  // At double speed each step is worth a whole frame, so the index moves on every step.
  animator->Speed = 2.0f;
  EXPECT_EQ(Indices(3), (std::vector<int>{2, 0, 1}));

  world.Clock().TimeScale = 0.0f;  // the pause
  EXPECT_EQ(Indices(3), (std::vector<int>{1, 1, 1}));
  animator->UnscaledTime = true;  // a menu animation keeps going
  // Speed is still 2, so one unscaled step of 0.05 s is enough to go from index 1 to 2.
  EXPECT_EQ(Indices(1), (std::vector<int>{2}));
}

TEST_F(AnimatorTest, ANonLoopingStateHoldsItsLastFrameAndAnAtEndTransitionLeavesIt) {
  animator->SetTrigger("Serve");
  world.Step(0.05);  // the trigger takes Idle -> Eat at the end of this update
  EXPECT_EQ(animator->CurrentState(), "Eat");
  EXPECT_FALSE(animator->IsTriggerSet("Serve"));  // consumed
  EXPECT_EQ(renderer->Sprite, Frame(3));
  // Eat has been entered but not advanced yet, so these steps bring it to 0.05, 0.10 and 0.15 s.
  // Its second frame lasts until 0.20 s, which is why it has not finished here.
  EXPECT_EQ(Indices(3), (std::vector<int>{0, 1, 1}));
  EXPECT_FALSE(animator->StateFinished());
  world.Step(0.05);  // two frames played: ends, and "AtEnd" goes back to Idle
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(renderer->Sprite, Frame(0));
}

TEST_F(AnimatorTest, FloatsDriveTransitionsBothWays) {
  animator->SetFloat("Patience", 0.4f);
  Frames(2);
  EXPECT_EQ(animator->CurrentState(), "Idle");  // 0.4 is not below 0.3
  animator->SetFloat("Patience", 0.2f);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Angry");
  EXPECT_FLOAT_EQ(animator->GetFloat("Patience"), 0.2f);
  // Exactly on the limit: "Greater" is strict, so 0.5 does not leave Angry.
  animator->SetFloat("Patience", 0.5f);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Angry");  // needs more than 0.5
  animator->SetFloat("Patience", 0.9f);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ATriggerWaitsForATransitionThatUsesItAndCanBeReset) {
  animator->Play("Eat");
  animator->SetTrigger("Serve");  // "Any" never leads to the state playing: it stays set
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Eat");
  EXPECT_TRUE(animator->IsTriggerSet("Serve"));
  // Without the reset the waiting trigger would fire once Eat has gone back to Idle, since "Any"
  // could then lead to Eat again.
  animator->ResetTrigger("Serve");
  Frames(4);  // Eat ends and returns to Idle, where the reset trigger does nothing
  EXPECT_EQ(animator->CurrentState(), "Idle");
  Frames(2);
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, PlayingTheStateAlreadyPlayingLeavesItRunning) {
  // Three steps are 0.15 s, halfway through the second frame. Had Play restarted Idle, the single
  // step after it would give index 0; carrying on, it reaches 0.20 s and index 2.
  Frames(3);
  EXPECT_EQ(animator->FrameIndex(), 1);
  animator->Play("Idle");
  EXPECT_EQ(animator->FrameIndex(), 1);
  EXPECT_EQ(Indices(1), (std::vector<int>{2}));

  animator->Play("Angry");
  EXPECT_EQ(animator->CurrentState(), "Angry");
  // Play puts the new state's first frame on the renderer itself, with no step in between.
  EXPECT_EQ(renderer->Sprite, Frame(1));
  animator->Play("Idle");
  EXPECT_EQ(animator->FrameIndex(), 0);  // a different state starts from its first frame
  EXPECT_EQ(renderer->Sprite, Frame(0));
  // A state entered during a frame is not advanced in that same frame.
  EXPECT_EQ(Indices(2), (std::vector<int>{0, 1}));

  // An unknown name keeps the current state and writes one line naming the controller's file.
  animator->Play("Sleep");
  EXPECT_EQ(animator->CurrentState(), "Idle");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("anim/customer.json: no state \"Sleep\""), std::string::npos) << logged[0];
}

TEST_F(AnimatorTest, TheEndOperationRunsEveryCycleOfALoopAndOnceForANonLoop) {
  animator->Play("Angry");  // one frame at 10 a second, looping, counting its ends
  // Patience starts at 1.0, which is above 0.5 and would send Angry back to Idle on the first
  // step. At zero the state stays put and its loop ends can be counted.
  animator->SetFloat("Patience", 0.0f);
  Frames(6);  // 0.3 s: three cycles
  EXPECT_EQ(vanisher->Ends, 3);

  // Taken while the object lives: after DestroyMe the fixture's raw pointers to it and its
  // components dangle, and only the handle can still be asked.
  ObjectHandle handle(object);
  animator->SetTrigger("Leave");
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Vanish");
  // Vanish plays two frames, 0.2 s or four steps. After three the object must still be there; the
  // fourth reaches the end and runs the operation.
  Frames(3);
  EXPECT_TRUE(handle.IsAlive());
  Frames(1);  // two frames done: "DestroyMe" on the Vanisher
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_TRUE(logged.empty());
}

TEST_F(AnimatorTest, AnEndOperationNoComponentHasIsLoggedOnceAndIgnored) {
  const std::string text = R"({"States": [
      {"Name": "Puff", "Frames": ["art/frame0.svg"], "Loop": false, "OnEnd": "Explode"},
      {"Name": "Wants", "Frames": ["art/frame0.svg"], "OnEnd": "Needs"}]})";
  std::string error;
  auto puff = ReadAnimationController(text, "anim/puff.json", sprites, &error);
  ASSERT_NE(puff, nullptr) << error;
  animator->SetController(puff.get());
  // Puff's single frame is over after two steps. It does not loop, so the other two add no further
  // end to report.
  Frames(4);
  animator->Play("Wants");
  // Wants loops, so four steps reach its end twice, yet it adds just one line: two in all with
  // Puff's.
  Frames(4);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("anim/puff.json: state \"Puff\": OnEnd \"Explode\": no component on \"Customer\""),
            std::string::npos)
      << logged[0];
  EXPECT_NE(logged[1].find("takes an argument"), std::string::npos) << logged[1];
}

TEST_F(AnimatorTest, TheSameStepsGiveTheSameFrames) {
  // Each run has a fresh world and animator but shares the fixture's controller, so the second run
  // would also differ if playing changed the controller.
  auto run = [this] {
    World other;
    auto& o = other.CreateObject("C");
    o.AddComponent<SpriteRenderer>();
    auto& a = o.AddComponent<Animator>();
    a.SetController(controller.get());
    std::vector<std::string> trace;
    for (int i = 0; i < 40; ++i) {
      // The trigger, the low Patience and the later change of speed take the run through Idle, Eat
      // and Angry. The uneven step lengths make frame changes fall at different points within a
      // step.
      if (i == 7) a.SetTrigger("Serve");
      if (i == 20) a.SetFloat("Patience", 0.1f);
      a.Speed = i < 30 ? 1.0f : 1.7f;
      other.Step(i % 3 == 0 ? 0.031 : 0.017);
      trace.push_back(a.CurrentState() + std::to_string(a.FrameIndex()));
    }
    return trace;
  };
  EXPECT_EQ(run(), run());
}

TEST(AnimationControllerTest, BadControllersAreErrorsNamingTheFileAndThePlace) {
  test::TestAssets();
  SpriteLibrary sprites;
  // Each expected text is searched for within the error, so it may leave out the file name at the
  // front. Faults in the content are placed by JSON pointer, while broken JSON, the last case, is
  // placed by line and column.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"States": []})", "anim/c.json: /States: expected an array of at least one state"},
      {R"({"States": [{"Name": "A", "Frames": ["art/missing.svg"]}]})", "anim/c.json: /States/0/Frames/0: "},
      {R"({"States": [{"Name": "A", "Frames": ["art/frame0.svg"], "FrameRate": 0}]})",
       "/States/0/FrameRate: expected frames a second above 0"},
      {R"({"States": [{"Name": "A", "Frames": ["art/frame0.svg"]}, {"Name": "A", "Frames": ["art/frame0.svg"]}]})",
       "/States/1/Name: state \"A\" is defined twice"},
      {R"({"States": [{"Name": "A", "Frames": ["art/frame0.svg"], "Looping": true}]})", "/States/0/Looping: unknown field"},
      {R"({"States": [{"Name": "A", "Frames": ["art/frame0.svg"]}], "Transitions": [{"From": "A", "To": "B", "AtEnd": true}]})",
       "/Transitions/0/To: no state named \"B\""},
      {R"({"States": [{"Name": "A", "Frames": ["art/frame0.svg"]}], "Transitions": [{"From": "Any", "To": "A", "Trigger": "Go"}]})",
       "/Transitions/0/Trigger: \"Go\" is not in \"Triggers\""},
      {R"({"Floats": {"F": 0}, "States": [{"Name": "A", "Frames": ["art/frame0.svg"]}], "Transitions": [{"From": "A", "To": "A", "Float": "F"}]})",
       "/Transitions/0: a \"Float\" condition needs \"Greater\" or \"Less\""},
      {R"({"States": [{"Name": "A", "Frames": ["art/frame0.svg"]}], "Transitions": [{"From": "A", "To": "A"}]})",
       "/Transitions/0: a transition needs a condition"},
      {"{\"States\": [\n  {\"Name\": \"A\",]}", "anim/c.json: line 2, column"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ReadAnimationController(c.text, "anim/c.json", sprites, &error), nullptr) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

TEST(AnimationControllerTest, AControllerFieldReadsAFileThroughTheSharedLibrary) {
  const auto& root = test::TestAssets();
  test::WriteFile(root / "anim/blink.json", R"({"States": [{"Name": "On", "Frames": ["art/frame0.svg", "art/frame1.svg"]}]})");
  DataLoadContext context("scenes/test.json");
  const AnimationController* controller = nullptr;
  // The field's JSON value is just a path; the codec loads that file and sets the pointer.
  // Comparing the frame with the current context's SpriteLibrary by pointer shows that the sprites
  // came from that shared library.
  FieldCodec<const AnimationController*>::Read(Json("anim/blink.json"), controller, context, JsonPointer("/c"));
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->States[0].Frames[1], SpriteLibrary::Of(EngineContext::Current()).Get("art/frame1.svg"));
  // A missing file must throw, and the message has to name both the field's place in the scene and
  // the file it asked for. FAIL is reached only if Read returns normally.
  try {
    FieldCodec<const AnimationController*>::Read(Json("anim/none.json"), controller, context,
                                                 JsonPointer("/objects/1/Animator/Controller"));
    FAIL();
  } catch (const SceneLoadError& e) {
    EXPECT_NE(std::string(e.what()).find("/objects/1/Animator/Controller: "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("anim/none.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The cases build on each other, as one animator runs through them all: {0, 0} expects 3 only
// because the case before it turned that way. {0.7, 0.7} lies equally near [1, 0] and [0, 1] and
// takes the one listed first. {-0.6, 0.8} is nearer to [0, 1], so 2.
TEST(DirectionalStateTest, FramesFollowTheWayTheParametersPointAndKeepItWhileTheyReadZero) {
  test::TestAssets();
  SpriteLibrary sprites;
  std::string error;
  const auto controller = ReadAnimationController(R"({
    "Floats": {"X": 1, "Y": 0, "Speed": 0},
    "States": [
      {"Name": "Walk", "Direction": ["X", "Y"], "FrameRate": 10, "Directions": [
        {"Toward": [1, 0], "Frames": ["art/frame0.svg", "art/frame1.svg"]},
        {"Toward": [-1, 0], "Frames": ["art/frame2.svg", "art/frame3.svg"]},
        {"Toward": [0, 1], "Frames": ["art/frame1.svg", "art/frame2.svg"]},
        {"Toward": [0, -1], "Frames": ["art/frame3.svg", "art/frame0.svg"]}]}]})",
                                                  "anim/walk.json", sprites, &error);
  ASSERT_NE(controller, nullptr) << error;
  World world;
  auto& object = world.CreateObject("Walker");
  auto& renderer = object.AddComponent<SpriteRenderer>();
  auto& animator = object.AddComponent<Animator>();
  animator.SetController(controller.get());
  const struct {
    float x, y;
    int direction;
  } cases[] = {{1, 0, 0}, {-1, 0, 1}, {0, 1, 2}, {0.3f, -0.9f, 3}, {0, 0, 3}, {0.7f, 0.7f, 0}, {-0.6f, 0.8f, 2}};
  for (const auto& c : cases) {
    animator.SetFloat("X", c.x);
    animator.SetFloat("Y", c.y);
    world.Step(0.05);
    EXPECT_EQ(animator.DirectionIndex(), c.direction) << c.x << ", " << c.y;
  }
  // Turning keeps the frame index: the second frame of the new way.
  ASSERT_EQ(animator.FrameIndex(), 1);
  animator.SetFloat("X", 1);
  animator.SetFloat("Y", 0);
  world.Step(0.01);
  EXPECT_EQ(animator.FrameIndex(), 1);
  EXPECT_EQ(renderer.Sprite, sprites.Get("art/frame1.svg"));
}

TEST(DirectionalStateTest, BadDirectionalStatesAreRefused) {
  test::TestAssets();
  SpriteLibrary sprites;
  // Only the state differs between cases. One of them gives its directions unequal frame counts;
  // as that is refused, a frame index kept while turning exists in the new direction too.
  const struct {
    const char* state;
    const char* expected;
  } cases[] = {
      {R"({"Name": "A", "Direction": ["X", "Y"], "Directions": [{"Toward": [0, 0], "Frames": ["art/frame0.svg"]}]})",
       "/States/0/Directions/0/Toward: expected a direction other than [0, 0]"},
      {R"({"Name": "A", "Direction": ["X"], "Directions": [{"Toward": [1, 0], "Frames": ["art/frame0.svg"]}]})",
       "/States/0/Direction: expected the two float parameters"},
      {R"({"Name": "A", "Direction": ["X", "Z"], "Directions": [{"Toward": [1, 0], "Frames": ["art/frame0.svg"]}]})",
       "/States/0/Direction/1: \"Z\" is not in \"Floats\""},
      {R"({"Name": "A", "Direction": ["X", "Y"], "Directions": [{"Toward": [1, 0], "Frames": ["art/frame0.svg"]},
                                                              {"Toward": [-1, 0], "Frames": ["art/frame0.svg", "art/frame1.svg"]}]})",
       "/States/0/Directions/1/Frames: has 2 frames, the first direction 1"},
      {R"({"Name": "A", "Frames": ["art/frame0.svg"], "Direction": ["X", "Y"], "Directions": [{"Toward": [1, 0], "Frames": ["art/frame0.svg"]}]})",
       "/States/0/Frames: a state with \"Directions\" gives its frames there"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Declares X and Y around each state, so that "Z" is the one parameter name reported as
    // unknown.
    const std::string text = std::string(R"({"Floats": {"X": 0, "Y": 0}, "States": [)") + c.state + "]}";
    EXPECT_EQ(ReadAnimationController(text, "anim/d.json", sprites, &error), nullptr) << c.state;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

}  // namespace
}  // namespace platform
