/*
 * Drives a World frame by frame through Step and checks what its objects, components, services and
 * timed routines see, and when. Most tests use small components that write down their hooks or
 * progress, then compare that record with the expected order. Two rules run through them:
 * destroying only marks an object, which is freed at the end of the frame, and lookups stop
 * finding it from the mark on. Time is passed to Step by hand, so waits and physics steps can be
 * counted exactly.
 */
#include "platform/scene/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/unique_component.h"

namespace platform {
namespace {

// Points at the running test's entries and is null outside a WorldTest. It is global because
// components are created by the world and have no other way to reach the fixture.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
  PLATFORM_COMPONENT(Recorder)
 public:
  std::string Label = "r";
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* what) {
    // The null check matters for hooks that might run while the fixture's world is being torn
    // down, after TearDown has cleared the pointer.
    if (journal) journal->push_back(Label + ":" + what);
  }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &entries; }
  // Members are destroyed in reverse order, so entries goes before world. Clearing the pointer
  // here keeps a late hook from writing into a vector that no longer exists.
  void TearDown() override { journal = nullptr; }
  // Hands over the notes and leaves the list empty, so each check sees just what happened since
  // the previous Take.
  std::vector<std::string> Take() { return std::exchange(entries, {}); }
  World world;
  std::vector<std::string> entries;
};

using Lines = std::vector<std::string>;

TEST_F(WorldTest, LifecycleRunsInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  auto& object = world.CreateObject("a");
  // Create and enable run inside AddComponent, but start waits for the next Step, just before the
  // first update.
  object.AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Lines{"r:create", "r:enable"}));
  world.Step(0.1);
  EXPECT_EQ(Take(), (Lines{"r:start", "r:update"}));

  ObjectHandle handle(&object);
  world.Destroy(object);
  EXPECT_FALSE(handle.IsAlive());  // answers at once...
  EXPECT_TRUE(Take().empty());     // ...but the object goes at the end of the frame
  world.Step(0.1);
  EXPECT_EQ(Take(), (Lines{"r:disable", "r:destroy"}));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, InactiveObjectsWaitForActivationAndChildrenFollowTheirParent) {
  auto& parent = world.CreateObject("parent");
  auto& child = world.CreateObject("child", &parent);
  parent.SetActive(false);
  // The label is set after AddComponent returns, yet the notes below read "child:create". That
  // works because the hooks are held back while the parent is inactive; on an active object the
  // create note would still carry the default "r".
  child.AddComponent<Recorder>().Label = "child";
  world.Step(0.1);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  world.Step(0.1);
  EXPECT_EQ(Take(), (Lines{"child:create", "child:enable", "child:start", "child:update"}));
  parent.SetActive(false);
  EXPECT_EQ(Take(), (Lines{"child:disable"}));

  world.Destroy(parent);
  world.Step(0.1);
  // Disabling was already noted when the parent was switched off, and an object that is not
  // enabled must not be disabled again on its way out.
  EXPECT_EQ(Take(), (Lines{"child:destroy"}));  // no second disable
}

TEST_F(WorldTest, TransformsComposeThroughParents) {
  auto& parent = world.CreateObject("parent");
  parent.LocalPosition = {10, 0, 0};
  parent.LocalRotationDegrees = 90;
  parent.LocalScale = {2, 2, 1};
  auto& child = world.CreateObject("child", &parent);
  child.LocalPosition = {1, 0, 0};
  // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), turns by 90 degrees
  // to (0, 2) and moves to (10, 2).
  const Vec3 p = child.WorldPosition();
  EXPECT_NEAR(p.x, 10.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  // Setting a world position runs the same steps backwards: (10, 4) less (10, 0) is (0, 4), turned
  // back it is (4, 0), and divided by the scale of 2 it is (2, 0).
  child.SetWorldPosition({10, 4, 0});
  EXPECT_NEAR(child.LocalPosition.x, 2.0f, 1e-5f);
  EXPECT_NEAR(child.LocalPosition.y, 0.0f, 1e-5f);
  EXPECT_EQ(world.FindByPath("parent/child"), &child);
}

TEST_F(WorldTest, FindWithTagSkipsInactiveAndDestroyedObjects) {
  auto& a = world.CreateObject("a");
  a.Tag = "FoodSpot";
  auto& b = world.CreateObject("b");
  b.Tag = "FoodSpot";
  a.SetActive(false);
  EXPECT_EQ(world.FindWithTag("FoodSpot"), &b);
  // No Step follows, so the next lookup shows that the mark alone hides b, while a is still
  // inactive.
  world.Destroy(b);
  EXPECT_EQ(world.FindWithTag("FoodSpot"), nullptr);
}

TEST_F(WorldTest, SceneLoadKeepsOnlySurvivingObjects) {
  world.SetSceneLoader([](World& w, int index) { w.CreateObject("scene" + std::to_string(index)); });
  world.LoadSceneNow(0);
  auto& keeper = world.CreateObject("keeper");
  world.CreateObject("child", &keeper);
  world.KeepAcrossLoads(*keeper.Children()[0]);  // marks the whole tree
  // Unlike LoadSceneNow, this only asks for the load, which Step carries out. scene0 goes, the
  // kept tree stays ahead of the new objects, and scene1 is added after it.
  world.LoadScene(1);
  world.Step(0.1);
  std::vector<std::string> names;
  for (auto* root : world.Roots()) names.push_back(root->Name);
  EXPECT_EQ(names, (Lines{"keeper", "scene1"}));
  EXPECT_EQ(world.CurrentSceneIndex(), 1);
}

class Manager : public Component, public UniqueComponent<Manager> {
  PLATFORM_COMPONENT(Manager)
 public:
  // The first Manager in a world gets true. A later one gets false and its object is marked for
  // destruction.
  void OnCreate() override { claimed = ClaimUnique(); }
  bool claimed = false;
};

TEST_F(WorldTest, UniqueComponentRuleDestroysTheLaterCopy) {
  auto& first = world.CreateObject("first");
  auto& manager = first.AddComponent<Manager>();
  auto& second = world.CreateObject("second");
  auto& copy = second.AddComponent<Manager>();
  // The rejected copy can still be read here because its object is not freed before the Step
  // below.
  EXPECT_TRUE(manager.claimed);
  EXPECT_FALSE(copy.claimed);
  EXPECT_EQ(Manager::Of(world), &manager);
  // Asking through the rejected copy gives the holder, not the copy itself.
  EXPECT_EQ(copy.Unique<Manager>(), &manager);
  world.Step(0.1);
  EXPECT_EQ(world.FindByPath("second"), nullptr);

  world.Destroy(first);
  // Empty from the mark on, not only once the object is freed at the end of the frame.
  EXPECT_EQ(Manager::Of(world), nullptr);
  world.Step(0.1);
  EXPECT_EQ(Manager::Of(world), nullptr);
  auto& later = world.CreateObject("later").AddComponent<Manager>();  // a manager made later registers again
  EXPECT_TRUE(later.claimed);
  EXPECT_EQ(Manager::Of(world), &later);
}

TEST_F(WorldTest, ServicesAndUniqueComponentsBelongToTheirWorld) {
  World other;
  auto& here = world.CreateObject("here").AddComponent<Manager>();
  auto& there = other.CreateObject("there").AddComponent<Manager>();
  EXPECT_TRUE(here.claimed);
  EXPECT_TRUE(there.claimed) << "a manager of another world is no rival";
  EXPECT_EQ(Manager::Of(world), &here);
  EXPECT_EQ(Manager::Of(other), &there);

  // A service is looked up by its type, separately in each world. The world is given a pointer to
  // a Store that the test owns, and passing null clears the entry without touching the other
  // world's.
  struct Store {
    int value = 0;
  };
  Store a{1};
  Store b{2};
  EXPECT_EQ(world.Service<Store>(), nullptr);
  world.SetService<Store>(&a);
  other.SetService<Store>(&b);
  EXPECT_EQ(world.Service<Store>(), &a);
  EXPECT_EQ(other.Service<Store>(), &b);
  world.SetService<Store>(nullptr);
  EXPECT_EQ(world.Service<Store>(), nullptr);
  EXPECT_EQ(other.Service<Store>(), &b);

  // A service held by an object goes with it.
  auto& holder = world.CreateObject("holder");
  world.SetService<Store>(a, holder);
  EXPECT_EQ(world.Service<Store>(), &a);
  world.Destroy(holder);
  // The service disappears with the mark on its holder; no Step is needed first.
  EXPECT_EQ(world.Service<Store>(), nullptr);
}

// ---- per-frame hooks ------------------------------------------------------------------------

// Overrides the per-frame hooks in a base class only, which the leaf type does not repeat.
class Ticking : public Component {
 public:
  std::string Label;
  // Unlike Recorder, this writes to the journal without a null check, so it may only be stepped
  // inside a WorldTest.
  void OnUpdate() override { journal->push_back(Label + ":update"); }
  void OnPhysicsStep() override { journal->push_back(Label + ":step"); }
};
class TickingLeaf : public Ticking {
  PLATFORM_COMPONENT(TickingLeaf)
};
class Still : public Component {
  PLATFORM_COMPONENT(Still)
};

// The world has to notice per-frame hooks whether the component came from AddComponent, from a
// registry or from a plain unique_ptr, and even though TickingLeaf itself overrides nothing. The
// Still components in between must leave the order of the others undisturbed.
TEST_F(WorldTest, PerFrameHooksReachEveryOverrideInCreationOrderHoweverTheComponentWasMade) {
  ComponentRegistry registry;
  registry.Register<TickingLeaf>();
  auto& object = world.CreateObject("o");
  object.AddComponent<Still>();
  object.AddComponent<TickingLeaf>().Label = "added";
  object.AddComponent<Still>();
  // The cast is valid because the registry entry creates a TickingLeaf, which derives from
  // Ticking. The label must be set before the first Step so that the notes can be told apart.
  static_cast<Ticking&>(object.Attach(registry.Find("TickingLeaf")->Create())).Label = "registered";
  static_cast<Ticking&>(object.Attach(std::make_unique<TickingLeaf>())).Label = "attached";
  world.Step(world.Clock().FixedDeltaTime);  // starts them
  // Throws away the notes of the starting frame, so the next check covers exactly one ordinary
  // frame.
  Take();

  world.Step(world.Clock().FixedDeltaTime);  // one physics step
  // The notes are grouped by hook, not by component: the physics step runs for each component
  // before any of them updates.
  EXPECT_EQ(Take(), (Lines{"added:step", "registered:step", "attached:step", "added:update", "registered:update",
                           "attached:update"}));
}

// ---- timed routines -------------------------------------------------------------------------

class Walker : public Component {
  PLATFORM_COMPONENT(Walker)
 public:
  std::vector<std::string> log;
  // The mark is taken by value so that the suspended coroutine keeps its own copy. A reference
  // would dangle after the first wait, since the caller's temporary string dies once StartRoutine
  // returns.
  Routine WaitThenMark(float seconds, std::string mark) {
    log.push_back("begin");
    co_await WaitSeconds(seconds);
    log.push_back(mark);
    co_await NextFrame();
    log.push_back(mark + "+1");
  }
};

TEST_F(WorldTest, RoutinesWaitGameSecondsAndFramesAndStopByHandleOrWithTheirObject) {
  auto& object = world.CreateObject("walker");
  auto& walker = object.AddComponent<Walker>();
  walker.StartRoutine(walker.WaitThenMark(0.25f, "a"));
  RoutineHandle stopped = walker.StartRoutine(walker.WaitThenMark(0.1f, "never"));
  EXPECT_EQ(walker.log, (Lines{"begin", "begin"}));  // runs at once up to its first wait
  walker.StopRoutine(stopped);

  world.Clock().TimeScale = 0.0f;  // paused: game time stands still
  for (int i = 0; i < 10; ++i) world.Step(0.1);
  // Ten frames pass but no game time does, so the log still holds just the two "begin" entries.
  EXPECT_EQ(walker.log.size(), 2u);
  world.Clock().TimeScale = 1.0f;

  world.Step(0.1);
  world.Step(0.1);
  EXPECT_EQ(walker.log.size(), 2u);
  world.Step(0.1);  // 0.3 s >= 0.25 s
  // The stopped routine had the shorter wait of 0.1 s and would have written "never" by now.
  EXPECT_EQ(walker.log.back(), "a");
  world.Step(0.1);
  EXPECT_EQ(walker.log.back(), "a+1");

  walker.StartRoutine(walker.WaitThenMark(0.1f, "b"));
  world.Destroy(object);
  // Half a second is well past the 0.1 s wait, so a routine that outlived its object would have
  // had time to resume. The earlier routine has finished, which leaves none running.
  world.Step(0.5);
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

class StartsInUpdate : public Walker {
  PLATFORM_COMPONENT(StartsInUpdate)
 public:
  void OnUpdate() override {
    // The flag allows one routine in total; without it each frame would start another.
    if (!begun) StartRoutine(WaitThenMark(0.1f, "waited"));
    begun = true;
  }
  bool begun = false;
};

TEST_F(WorldTest, ARoutineStartedDuringAFrameDoesNotCountThatFramesTime) {
  auto& walker = world.CreateObject("walker").AddComponent<StartsInUpdate>();
  world.Step(0.1);  // starts here: this frame's 0.1 s is not part of its wait
  EXPECT_EQ(walker.log, (Lines{"begin"}));
  world.Step(0.1);
  EXPECT_EQ(walker.log, (Lines{"begin", "waited"}));
}

// Per-world state that components reach from their destructors, as the drawing registries do.
struct Tally {
  int members = 0;
  // The tally is gone once its world is, so its destructor writes the final count to an int that
  // the test owns.
  int* membersLeftAtTeardown = nullptr;
  ~Tally() {
    if (membersLeftAtTeardown) *membersLeftAtTeardown = members;
  }
};

class TallyMember : public Component {
  PLATFORM_COMPONENT(TallyMember)
 public:
  void OnCreate() override {
    // The address is kept for the destructor, which relies on the world's state outliving its
    // components.
    tally = &GetWorld().State<Tally>();
    ++tally->members;
  }
  ~TallyMember() override {
    // The pointer stays null when OnCreate never ran, as for a component that was never activated,
    // and then there is nothing to take off the count.
    if (tally) --tally->members;
  }

 private:
  Tally* tally = nullptr;
};

TEST(WorldStateTest, OneStatePerWorldMadeOnFirstUseAndGoneAfterEveryObject) {
  // Starts at -1 so that the final 0 proves the state's destructor ran, and not merely that
  // nothing was written.
  int leftAtTeardown = -1;
  {
    World world;
    World other;
    Tally& tally = world.State<Tally>();
    EXPECT_EQ(&world.State<Tally>(), &tally);
    EXPECT_NE(&other.State<Tally>(), &tally);
    tally.membersLeftAtTeardown = &leftAtTeardown;
    auto& parent = world.CreateObject("Parent");
    parent.AddComponent<TallyMember>();
    // A child is included so that members at different depths of a tree must also leave before the
    // state does.
    world.CreateObject("Child", &parent).AddComponent<TallyMember>();
    world.CreateObject("Other").AddComponent<TallyMember>();
    EXPECT_EQ(tally.members, 3);
    EXPECT_EQ(other.State<Tally>().members, 0);
  }
  EXPECT_EQ(leftAtTeardown, 0);  // every member left before the state went
}

class Pauser : public Walker {
  PLATFORM_COMPONENT(Pauser)
 public:
  Routine WaitUnscaled(float seconds) {
    co_await WaitSeconds(seconds, /*useUnscaledTime=*/true);
    log.push_back("unscaled");
  }
};

TEST_F(WorldTest, UnscaledWaitsRunOnWhileTheGameIsPaused) {
  auto& walker = world.CreateObject("pauser").AddComponent<Pauser>();
  walker.StartRoutine(walker.WaitUnscaled(0.25f));
  walker.StartRoutine(walker.WaitThenMark(0.25f, "scaled"));
  // The clock stops for both routines, but the one waiting on unscaled time keeps counting real
  // frame time.
  world.Clock().TimeScale = 0.0f;
  for (int i = 0; i < 3; ++i) world.Step(0.1);  // the first frame does not count: 0.2 s so far
  EXPECT_EQ(walker.log, (Lines{"begin"}));
  world.Step(0.1);  // 0.3 s of unscaled time, none of game time
  EXPECT_EQ(walker.log, (Lines{"begin", "unscaled"}));
  // Another second of paused frames still gives the scaled wait nothing.
  for (int i = 0; i < 10; ++i) world.Step(0.1);
  EXPECT_EQ(walker.log, (Lines{"begin", "unscaled"}));
}

class Counter : public Component {
  PLATFORM_COMPONENT(Counter)
 public:
  std::vector<std::int64_t> frames;
  Routine CountSeconds(int n) {
    for (int i = 0; i < n; ++i) {
      // Each wait begins in the frame in which the previous one ended, so any error in a single
      // wait would add up over the ten.
      co_await WaitSeconds(1.0f);
      frames.push_back(GetWorld().Clock().FrameCount);
    }
  }
};

TEST_F(WorldTest, WholeSecondsOnSixtiethSecondStepsResumeEverySixtyFramesWithoutDrift) {
  auto& counter = world.CreateObject("counter").AddComponent<Counter>();
  world.Step(1.0 / 60.0);
  counter.StartRoutine(counter.CountSeconds(10));
  // Ten waits of 60 frames make 600, and one more is needed because the frame in which the routine
  // starts does not count.
  for (int i = 0; i < 601; ++i) world.Step(1.0 / 60.0);
  ASSERT_EQ(counter.frames.size(), 10u);
  for (std::size_t i = 1; i < counter.frames.size(); ++i) EXPECT_EQ(counter.frames[i] - counter.frames[i - 1], 60) << i;
}

class Stepper : public Component {
  PLATFORM_COMPONENT(Stepper)
 public:
  int Steps = 0;
  void OnPhysicsStep() override { ++Steps; }
};

// Six frames of 1/60 s are exactly five steps of 0.02 s: in ticks the sixth frame's step is owed
// exactly, never a rounding short of it, so the pattern holds for as long as the game runs.
TEST_F(WorldTest, PhysicsStepsFiveTimesInEverySixFramesAtSixtyFramesASecond) {
  auto& stepper = world.CreateObject("stepper").AddComponent<Stepper>();
  // A Step of zero seconds starts the component without owing any physics time, so Steps begins at
  // 0.
  world.Step(0.0);  // starts it
  for (int sixth = 1; sixth <= 2000; ++sixth) {
    for (int i = 0; i < 6; ++i) world.Step(1.0 / 60.0);
    // ASSERT ends the test at the first wrong count instead of repeating the failure for the rest
    // of the 2000 rounds.
    ASSERT_EQ(stepper.Steps, 5 * sixth) << "after " << 6 * sixth << " frames";
  }
}

TEST_F(WorldTest, ALongFrameCatchesUpAtMostEightPhysicsStepsAndDropsTheRest) {
  auto& stepper = world.CreateObject("stepper").AddComponent<Stepper>();
  const double step = world.Clock().FixedDeltaTime;
  world.Step(0.0);  // starts it
  world.Step(step * 30);  // a stall of 30 steps
  EXPECT_EQ(stepper.Steps, 8);
  // Had the remainder been kept, this frame would run eight more steps and reach 16; it runs just
  // its own.
  world.Step(step);  // the 22 left over are not carried into the next frame
  EXPECT_EQ(stepper.Steps, 9);
}

TEST_F(WorldTest, GetComponentsListsAnObjectsOwnThenItsTreeDepthFirst) {
  auto& root = world.CreateObject("root");
  auto& a = world.CreateObject("a", &root);
  auto& a1 = world.CreateObject("a1", &a);
  auto& b = world.CreateObject("b", &root);
  b.SetActive(false);  // inactive ones count too
  auto tagged = [](SceneObject& object, const char* label) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.Label = label;
    return &recorder;
  };
  Recorder* rootFirst = tagged(root, "root1");
  root.AddComponent<Still>();
  Recorder* rootSecond = tagged(root, "root2");
  Recorder* deep = tagged(a1, "a1");
  Recorder* inB = tagged(b, "b");
  Take();
  EXPECT_EQ(root.GetComponents<Recorder>(), (std::vector<Recorder*>{rootFirst, rootSecond}));
  // An object's own components come first in the order they were added, then each child's subtree
  // in full before the next child, so a1 precedes b.
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{rootFirst, rootSecond, deep, inB}));
  EXPECT_EQ(a.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{deep}));
  EXPECT_TRUE(a.GetComponents<Recorder>().empty());
  // Asking for the base type matches the four Recorders and the one Still.
  EXPECT_EQ(root.GetComponentsInChildren<Component>().size(), 5u);
}

}  // namespace
}  // namespace platform
