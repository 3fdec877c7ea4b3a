/*
 * Checks the reports that touching boxes send: enter, stay and exit for triggers, contact,
 * contact-stay and contact-exit for solid boxes. The tests change transforms, flags or components,
 * run steps, and compare the journal written since the last Take(). A meeting is reported to both
 * sides, and the step in which it starts also brings the first stay. Exits arrive in the step
 * after the change that ended the touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/scene/scene_object.h"
#include "tests/platform/physics/physics_test_support.h"

namespace platform::testing {
namespace {

// For tests in which the number of reports matters but not their order.
int Count(const Lines& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A visitor box (Dynamic, as the pitfall note says triggers need) and a table-sized trigger.
struct TriggerScene : PhysicsWorld {
  // Members are initialised in declaration order after the PhysicsWorld base, so the world exists
  // by now and the table is created before the visitor. Both lie at the origin and touch from the
  // first step.
  SceneObject& table = Box("Table", {0, 0}, {2, 1}, /*trigger=*/true);
  SceneObject& visitor = Box("Box", {0, 0}, {0.5f, 0.5f}, false, BodyType::Dynamic);
};

class TriggerTest : public ::testing::Test, public TriggerScene {};

TEST_F(TriggerTest, BoxMovedStepByStepEntersStaysEveryStepAndExits) {
  visitor.Tag = "Customer";
  // Just the table writes tags: its lines call the visitor "Customer", while the visitor's own
  // lines still begin with its name, "Box".
  table.GetComponent<Reporter>()->WithTag = true;
  std::vector<Lines> perStep;
  // Touching while |x| < 1.25 (+ skin): x = -1.1 .. 1.15, ten steps.
  for (int k = 0; k <= 24; ++k) {
    // The limit 1.25 is half of both widths, 1 + 0.25. Step 7 gives x = -1.35 (apart), step 8 -1.1
    // (touching), step 17 1.15 (touching) and step 18 1.4 (apart).
    visitor.LocalPosition = {-3.1f + 0.25f * static_cast<float>(k), 0.0f, 0.0f};
    Step();
    perStep.push_back(Take());
  }
  for (int k = 0; k <= 24; ++k) {
    Lines expected;
    // The enter and the first stay share step 8; step 18 has the exit and no stay.
    if (k == 8) expected = {"Table enter Customer", "Box enter Table"};
    if (k >= 8 && k <= 17) {
      expected.push_back("Table stay Customer");
      expected.push_back("Box stay Table");
    }
    if (k == 18) expected = {"Table exit Customer", "Box exit Table"};
    EXPECT_EQ(perStep[k], expected) << "step " << k;
  }
  // The body followed the transform only: nothing pushed the box.
  EXPECT_FLOAT_EQ(visitor.LocalPosition.y, 0.0f);
}

TEST_F(TriggerTest, StayIsCountedPerPhysicsStepNotPerFrame) {
  // Takes the enter reports out of the way, so the next lines come from a pair already touching.
  Step();
  Take();
  Step(3);  // one frame, three fixed steps
  const Lines lines = Take();
  EXPECT_EQ(Count(lines, "Table stay Box"), 3);
  EXPECT_EQ(Count(lines, "Table enter Box"), 0);
  world.Clock().TimeScale = 0.0f;  // paused: no steps, no stays
  // Step() passes unscaled seconds; a TimeScale of 0 leaves no time for a fixed step.
  Step(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, TweenedTableFollowsItsTransformAndScale) {
  // The visitor begins at x = 2.75 and the table ends at 1, so they are apart; scaled by 4, the
  // table ends at 4.
  visitor.LocalPosition = {3, 0};
  Step();
  EXPECT_TRUE(Take().empty());
  table.LocalScale = {4, 1, 1};  // the table's box is now 8 wide and reaches the visitor
  Step();
  EXPECT_EQ(Take(), (Lines{"Table enter Box", "Box enter Table", "Table stay Box", "Box stay Table"}));
  // The table now covers y 4.5 to 5.5, far above the visitor's top at 0.25.
  table.LocalPosition = {0, 5};
  Step();
  EXPECT_EQ(Take(), (Lines{"Table exit Box", "Box exit Table"}));
}

struct LeaveCase {
  const char* name;
  std::function<void(TriggerScene&)> leave;
  std::function<void(TriggerScene&)> comeBack;  // null: cannot come back
  Lines exits;                                 // reported in the step after leaving
};

// Runs one way of leaving in a fresh world: touch, leave, check the exits and the silence after
// them, then come back where that is possible. The ASSERT returns from this helper alone, so the
// remaining cases still run.
void RunLeaveCase(const LeaveCase& c) {
  TriggerScene t;
  t.Step();
  ASSERT_EQ(t.Take(), (Lines{"Table enter Box", "Box enter Table", "Table stay Box", "Box stay Table"}));
  c.leave(t);
  t.Step();
  EXPECT_EQ(t.Take(), c.exits) << c.name;
  t.Step(2);
  EXPECT_TRUE(t.Take().empty()) << c.name << ": no stays once it left";
  if (!c.comeBack) return;
  c.comeBack(t);
  t.Step();
  const Lines back = t.Take();
  // The enters are counted instead of comparing the whole list, which also holds the stays of that
  // step.
  EXPECT_EQ(Count(back, "Table enter Box"), 1) << c.name;
  EXPECT_EQ(Count(back, "Box enter Table"), 1) << c.name;
}

TEST(TriggerLeaving, EveryWayOfLeavingReportsExitToTheSideStillThere) {
  // An inactive or destroyed object hears nothing, so its partner alone reports. Taking a body out
  // of the simulation or disabling a collider leaves both objects active, and both report.
  const LeaveCase cases[] = {
      {"visitor deactivated", [](TriggerScene& t) { t.visitor.SetActive(false); },
       [](TriggerScene& t) { t.visitor.SetActive(true); }, {"Table exit Box"}},
      {"table deactivated", [](TriggerScene& t) { t.table.SetActive(false); },
       [](TriggerScene& t) { t.table.SetActive(true); }, {"Box exit Table"}},
      {"visitor's parent deactivated",
       [](TriggerScene& t) {
         // The visitor's own flag is not touched: the inactive parent takes it out. comeBack finds
         // this group again through Parent().
         auto& parent = t.world.CreateObject("Group");
         t.visitor.SetParent(&parent);
         parent.SetActive(false);
       },
       [](TriggerScene& t) { t.visitor.Parent()->SetActive(true); }, {"Table exit Box"}},
      {"visitor destroyed", [](TriggerScene& t) { t.world.Destroy(t.visitor); }, nullptr, {"Table exit Box"}},
      {"table destroyed", [](TriggerScene& t) { t.world.Destroy(t.table); }, nullptr, {"Box exit Table"}},
      {"visitor taken out of the simulation", [](TriggerScene& t) { t.visitor.GetComponent<Body>()->IsSimulated = false; },
       [](TriggerScene& t) { t.visitor.GetComponent<Body>()->IsSimulated = true; }, {"Table exit Box", "Box exit Table"}},
      {"table collider disabled", [](TriggerScene& t) { t.table.GetComponent<BoxCollider>()->Enabled = false; },
       [](TriggerScene& t) { t.table.GetComponent<BoxCollider>()->Enabled = true; }, {"Table exit Box", "Box exit Table"}},
  };
  for (const auto& c : cases) RunLeaveCase(c);
}

TEST_F(TriggerTest, DeactivatedBodyLeavesAtOnceAndItsExitArrivesEvenWhilePaused) {
  Step();
  Take();
  // Created and deactivated with no step in between: the ray must miss the wall without waiting
  // for one.
  auto& wall = Box("Wall", {3, 0}, {1, 1});
  wall.SetActive(false);
  EXPECT_FALSE(Raycast(physics, {.Origin = {1, 0}, .Direction = {1, 0}}).has_value());
  visitor.SetActive(false);
  world.Clock().TimeScale = 0.0f;
  // No fixed step runs in this frame, yet the pending exit has to be delivered.
  Step();
  EXPECT_EQ(Take(), (Lines{"Table exit Box"}));
}

// Destroys the visitor when it reaches the table, as game code would.
class DestroyOnEnter : public Component {
  PLATFORM_COMPONENT(DestroyOnEnter)
 public:
  Lines* Journal = nullptr;
  // Destroys the partner while reports are still being handed out, before the partner has received
  // its own enter.
  void OnTriggerEnter(SceneObject& other) override { GetWorld().Destroy(other); }
  // The destroyed object must still be readable here, since its Tag goes into the line.
  void OnTriggerExit(SceneObject& other) override {
    Journal->push_back("exit " + other.Tag + (other.IsDestroyed() ? " (destroyed)" : ""));
  }
};

TEST_F(TriggerTest, ObjectDestroyedByAHandlerReportsItsExitAtTheEndOfThatFrame) {
  visitor.Tag = "Customer";
  // The table already has its Reporter, whose lines come before this component's.
  table.AddComponent<DestroyOnEnter>().Journal = &journal;
  Step();
  const Lines lines = Take();
  EXPECT_EQ(lines, (Lines{"Table enter Box", "Table exit Box", "exit Customer (destroyed)"}))  // no stay: it is dead
      << ::testing::PrintToString(lines);
  // The visitor's body has left the simulation with it; the table's remains.
  EXPECT_EQ(physics.BodyCount(), 1);
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST(Contacts, TwoDynamicBodiesMeetOnceAndDoNotPass) {
  PhysicsWorld w;
  auto& left = w.Box("Left", {-2, 0}, {1, 1}, false, BodyType::Dynamic);
  auto& right = w.Box("Right", {2, 0}, {1, 1}, false, BodyType::Dynamic);
  left.GetComponent<Body>()->SetVelocity({5, 0});
  right.GetComponent<Body>()->SetVelocity({-5, 0});
  // The faces start 3 units apart and close at 10 units/s, so they meet after 0.3 s of this
  // second. Without a collision the boxes would have changed sides by its end.
  w.Run(50);
  const Lines lines = w.Take();
  EXPECT_EQ(Count(lines, "Left contact Right"), 1);
  EXPECT_EQ(Count(lines, "Right contact Left"), 1);
  // The centres of touching boxes are 1 apart; 0.9 allows for a little overlap.
  EXPECT_LT(left.LocalPosition.x + 0.9f, right.LocalPosition.x);
}

// A ball thrown at a wall: the contact starts once, stays every physics step while they touch
// (from the step it started), and ends when the ball is taken away.
TEST(Contacts, StartStayEveryStepAndExitReachBothSides) {
  PhysicsWorld w;
  auto& ball = w.Box("Ball", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  w.Box("Wall", {3, 0}, {1, 1});
  ball.GetComponent<Body>()->SetVelocity({10, 0});
  int step = 0;
  Lines lines;
  // Stops at the first step that reports anything. The gap of 2 units at 10 units/s takes about 10
  // steps; 30 ends the loop if no contact comes.
  for (; step < 30 && lines.empty(); ++step) {
    w.Step();
    lines = w.Take();
  }
  EXPECT_EQ(lines, (Lines{"Ball contact Wall", "Wall contact Ball", "Ball contact-stay Wall", "Wall contact-stay Ball"}));
  w.Step(3);  // one frame, three physics steps, resting against the wall
  const Lines resting = w.Take();
  EXPECT_EQ(Count(resting, "Ball contact-stay Wall"), 3);
  EXPECT_EQ(Count(resting, "Wall contact-stay Ball"), 3);
  EXPECT_EQ(resting.size(), 6u);
  // The wall's face at 2.5 less the ball's half width of 0.5.
  EXPECT_NEAR(ball.LocalPosition.x, 2.0f, 0.05f);

  // Writing the transform moves the body out of the contact, so the next step brings the exits and
  // no stay.
  ball.LocalPosition = {-5, 0};
  w.Step();
  EXPECT_EQ(w.Take(), (Lines{"Ball contact-exit Wall", "Wall contact-exit Ball"}));
  w.Step(2);
  EXPECT_TRUE(w.Take().empty());
}

TEST(Contacts, LeavingEndsTheContactForTheSideStillThere) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& ball, SceneObject& wall)> leave;
    Lines exits;
  };
  const Case cases[] = {
      {"ball deactivated", [](SceneObject& ball, SceneObject&) { ball.SetActive(false); }, {"Wall contact-exit Ball"}},
      {"wall destroyed", [](SceneObject&, SceneObject& wall) { wall.GetWorld().Destroy(wall); }, {"Ball contact-exit Wall"}},
      {"ball out of the simulation", [](SceneObject& ball, SceneObject&) { ball.GetComponent<Body>()->IsSimulated = false; },
       {"Ball contact-exit Wall", "Wall contact-exit Ball"}},
  };
  for (const auto& c : cases) {
    PhysicsWorld w;
    // The ball's right face and the wall's left face are both at 2.5, so the contact starts
    // without any velocity.
    auto& ball = w.Box("Ball", {2.0f, 0}, {1, 1}, false, BodyType::Dynamic);  // touching the wall
    auto& wall = w.Box("Wall", {3, 0}, {1, 1});
    w.Step();
    ASSERT_EQ(Count(w.Take(), "Ball contact Wall"), 1) << c.name;
    c.leave(ball, wall);
    w.Step();
    EXPECT_EQ(w.Take(), c.exits) << c.name;
    w.Step(2);
    EXPECT_TRUE(w.Take().empty()) << c.name << ": no stays once it left";
  }
}

}  // namespace
}  // namespace platform::testing
