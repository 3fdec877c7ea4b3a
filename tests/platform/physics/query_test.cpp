/*
 * Checks what rays and point queries find, how a box's shape follows its object, and how a Body
 * moves one. The ray, point and shape tests run no physics step: the queries work from the current
 * transforms, layers and active flags. The motion tests step the world at 0.02 s a step and read
 * positions or velocities back. Hits are turned into name lists, so one comparison checks both
 * which boxes were found and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "tests/platform/physics/physics_test_support.h"

namespace platform::testing {
namespace {

// A miss becomes "-", so a case can expect it like a name.
std::string NameOf(const std::optional<RaycastHit>& hit) { return hit ? hit->Object->Name : "-"; }

Lines Names(const std::vector<BoxCollider*>& colliders) {
  Lines names;
  for (auto* c : colliders) names.push_back(c->Object().Name);
  return names;
}

Lines Names(const std::vector<RaycastHit>& hits) {
  Lines names;
  for (const auto& hit : hits) names.push_back(hit.Object->Name);
  return names;
}

// Along +x from the origin: a trigger at 2, a wall on layer 3 at 5, a wall on layer 0 at 8.
class RayTest : public ::testing::Test, public PhysicsWorld {
 protected:
  // The faces that a ray from the origin meets lie half a unit before the centres: x = 1.5, 4.5
  // and 7.5.
  RayTest() {
    Box("Sensor", {2, 0}, {1, 1}, /*trigger=*/true);
    Box("Near", {5, 0}, {1, 1}).Layer = 3;
    Box("Far", {8, 0}, {1, 1});
  }
};

TEST_F(RayTest, NearestHitPerMaskDistanceAndTriggerOption) {
  struct Case {
    std::uint32_t mask;
    float maxDistance;
    Vec3 direction;
    bool hitTriggers;
    const char* expected;
    float distance;
  };
  // A mask has one bit per layer: 1u << 3 admits layer 3 alone, ~(1u << 3) all the others.
  const Case cases[] = {
      {kAllLayers, kUnlimitedDistance, {1, 0}, false, "Near", 4.5f},  // skips the sensor
      {kAllLayers, kUnlimitedDistance, {1, 0}, true, "Sensor", 1.5f},
      {kAllLayers, 100.0f, {3, 0}, false, "Near", 4.5f},  // direction length ignored
      {~(1u << 3), kUnlimitedDistance, {1, 0}, false, "Far", 7.5f},  // layer 3 masked out
      {1u << 3, kUnlimitedDistance, {1, 0}, true, "Near", 4.5f},      // the sensor is on layer 0
      {1u << 5, kUnlimitedDistance, {1, 0}, true, "-", 0},
      {kAllLayers, 4.0f, {1, 0}, false, "-", 0},  // too short
      {kAllLayers, kUnlimitedDistance, {-1, 0}, true, "-", 0},
      {kAllLayers, kUnlimitedDistance, {0, 0}, true, "-", 0},  // no direction
      {kAllLayers, 0.0f, {1, 0}, true, "-", 0},
  };
  for (const auto& c : cases) {
    const auto hit = Raycast(physics, {.Origin = {0, 0},
                                       .Direction = c.direction,
                                       .MaxDistance = c.maxDistance,
                                       .Layers = c.mask,
                                       .HitTriggers = c.hitTriggers});
    const std::string label = "mask " + std::to_string(c.mask) + " max " + std::to_string(c.maxDistance);
    EXPECT_EQ(NameOf(hit), c.expected) << label;
    // A miss has no fields to read; if a hit was expected, the name check above has already
    // failed.
    if (!hit) continue;
    // Distances are in world units, not in multiples of the direction: for {3, 0} the latter would
    // give 1.5 instead of 4.5. As the ray starts at 0 along +x, the point's x equals the distance.
    EXPECT_NEAR(hit->Distance, c.distance, 1e-3f) << label;
    EXPECT_NEAR(hit->Point.x, c.distance, 1e-3f) << label;
    EXPECT_NEAR(hit->Normal.x, -1.0f, 1e-4f) << label;
    EXPECT_EQ(hit->Collider, hit->Object->GetComponent<BoxCollider>());
  }
}

TEST_F(RayTest, AllHitsComeNearestFirstAndMovedOrInactiveBoxesCount) {
  EXPECT_EQ(Names(RaycastAll(physics, {.Origin = {0, 0}, .Direction = {1, 0}})), (Lines{"Near", "Far"}));
  EXPECT_EQ(Names(RaycastAll(physics, {.Origin = {0, 0}, .Direction = {1, 0}, .HitTriggers = true})),
            (Lines{"Sensor", "Near", "Far"}));

  // Queries see transforms set since the last step.
  auto ray = [&] { return NameOf(Raycast(physics, {.Origin = {0, 0}, .Direction = {1, 0}})); };
  // Far's front face is now at 2.5, ahead of Near's at 4.5.
  world.FindByPath("Far")->LocalPosition = {3, 0};
  EXPECT_EQ(ray(), "Far");
  world.FindByPath("Far")->SetActive(false);
  EXPECT_EQ(ray(), "Near");
  // Disabling the collider is enough to hide the box from the ray; its object stays active.
  world.FindByPath("Near")->GetComponent<BoxCollider>()->Enabled = false;
  EXPECT_EQ(ray(), "-");
}

TEST_F(RayTest, ARayStartingInsideABoxHitsItAtTheOrigin) {
  for (const Vec3 origin : {Vec3{5.2f, 0.3f}, Vec3{4.5f, 0}, Vec3{5.5f, 0}}) {  // inside, and on either edge
    const auto hits = RaycastAll(physics, {.Origin = origin, .Direction = {2, 0}});
    ASSERT_EQ(Names(hits), (Lines{"Near", "Far"})) << origin.x;
    EXPECT_EQ(hits[0].Distance, 0.0f);
    EXPECT_EQ(hits[0].Point.x, origin.x);
    EXPECT_EQ(hits[0].Point.y, origin.y);
    EXPECT_EQ(hits[0].Normal.x, -1.0f);  // back along the ray
    // The second hit is measured from the ray's own origin: from 5.2 to the face at 7.5 is 2.3.
    EXPECT_NEAR(hits[1].Distance, 7.5f - origin.x, 1e-3f);
  }
  // Leaving a box backwards: only the box it starts in.
  EXPECT_EQ(Names(RaycastAll(physics, {.Origin = {5.2f, 0}, .Direction = {-1, 0}, .MaxDistance = 2})), (Lines{"Near"}));
}

// The pointer over a plate lying on a table: the table's area is a trigger, the plate solid or
// a trigger, and the ray straight down over 0.1 units starts inside both.
TEST(RayUnderThePointer, FindsTheTableUnderAPlateAmongTheHits) {
  for (const bool plateIsTrigger : {false, true}) {
    PhysicsWorld w;
    w.Box("Table", {0, 0}, {3, 2}, /*trigger=*/true);
    // The plate covers x 0.1 to 0.7 and y -0.1 to 0.3, which includes the ray's origin (0.5, 0.2).
    w.Box("Plate", {0.4f, 0.1f}, {0.6f, 0.4f}, plateIsTrigger);
    const Ray down{.Origin = {0.5f, 0.2f}, .Direction = {0, -1}, .MaxDistance = 0.1f, .HitTriggers = true};
    const auto hits = RaycastAll(w.physics, down);
    EXPECT_EQ(Names(hits), (Lines{"Plate", "Table"})) << plateIsTrigger;  // same distance: topmost first
    for (const auto& hit : hits) EXPECT_EQ(hit.Distance, 0.0f);
    EXPECT_EQ(NameOf(Raycast(w.physics, down)), "Plate");
    // Without trigger areas the table is not there.
    EXPECT_EQ(Names(RaycastAll(w.physics, {.Origin = {0.5f, 0.2f}, .Direction = {0, -1}, .MaxDistance = 0.1f})),
              plateIsTrigger ? Lines{} : Lines{"Plate"});
  }
}

TEST(OverlapPoint, LatestCreatedIsTopmostAndTriggersCountUnlessLeftOut) {
  PhysicsWorld w;
  w.Box("Floor", {0, 0}, {10, 10});
  w.Box("Table", {1, 0}, {2, 2}, /*trigger=*/true).Layer = 2;
  auto& dish = w.Box("Dish", {1, 0}, {0.5f, 0.5f});
  // HitTriggers keeps its default here and the table is found: point queries include triggers
  // unless told otherwise, while the rays above have to ask for them.
  auto at = [&](Vec3 p) { return Names(OverlapPoint(w.physics, {.Point = p})); };
  EXPECT_EQ(at({1, 0}), (Lines{"Dish", "Table", "Floor"}));
  // Inside the table (x 0 to 2, y -1 to 1) but outside the dish (x 0.75 to 1.25).
  EXPECT_EQ(at({1.9f, 0.9f}), (Lines{"Table", "Floor"}));
  EXPECT_TRUE(at({20, 0}).empty());
  EXPECT_EQ(Names(OverlapPoint(w.physics, {.Point = {1, 0}, .HitTriggers = false})), (Lines{"Dish", "Floor"}));
  EXPECT_EQ(Names(OverlapPoint(w.physics, {.Point = {1, 0}, .Layers = 1u << 2})), (Lines{"Table"}));
  dish.SetActive(false);
  EXPECT_EQ(at({1, 0}), (Lines{"Table", "Floor"}));
  // A destroyed object is gone from the queries at once, before any step.
  w.world.Destroy(*w.world.FindByPath("Table"));
  EXPECT_EQ(at({1, 0}), (Lines{"Floor"}));
}

TEST(ColliderShape, FollowsParentPositionRotationScaleAndOffset) {
  PhysicsWorld w;
  auto& parent = w.world.CreateObject("Parent");
  auto& child = w.Box("Child", {0, 0}, {2, 0.2f});
  child.SetParent(&parent);
  auto hits = [&](Vec3 p) { return !OverlapPoint(w.physics, {.Point = p}).empty(); };

  EXPECT_TRUE(hits({0.9f, 0}));
  EXPECT_FALSE(hits({0, 0.5f}));
  parent.LocalRotationDegrees = 90;  // now 0.2 wide and 2 tall
  EXPECT_TRUE(hits({0, 0.9f}));
  EXPECT_FALSE(hits({0.9f, 0}));
  parent.LocalRotationDegrees = 0;
  parent.LocalScale = {1, 2, 1};  // 2 x 0.4
  EXPECT_TRUE(hits({0, 0.15f}));
  EXPECT_FALSE(hits({0, 0.25f}));
  parent.LocalPosition = {10, 0};
  EXPECT_TRUE(hits({10.9f, 0}));
  EXPECT_FALSE(hits({0, 0}));
  // The box's centre moves to (10, 2) and it covers y 1.8 to 2.2, so the old centre is free.
  child.GetComponent<BoxCollider>()->Offset = {0, 1};  // scaled by the parent: 2 up
  EXPECT_TRUE(hits({10, 2}));
  EXPECT_FALSE(hits({10, 0}));
}

TEST(BodyMotion, VelocityMovePositionAndForcesMoveTheObject) {
  PhysicsWorld w;
  auto& mover = w.Box("Mover", {0, 0, 7}, {1, 1}, false, BodyType::Dynamic);
  Body& body = *mover.GetComponent<Body>();
  body.SetVelocity({1, 0});
  w.Run(50);  // one second
  EXPECT_NEAR(mover.LocalPosition.x, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(mover.LocalPosition.z, 7.0f);  // physics leaves depth alone

  for (Vec3 target : {Vec3{2, 0.5f}, Vec3{-20, 5}}) {  // a sweep, and a jump beyond Box2D's step limit
    // One step has to cover the whole way, and the speed needed for it must not remain, or the
    // body would drift on past the target.
    body.MovePosition(target);
    w.Step();
    EXPECT_NEAR(mover.LocalPosition.x, target.x, 1e-3f);
    EXPECT_NEAR(mover.LocalPosition.y, target.y, 1e-3f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);  // back to its own velocity
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);
    // After a step at rest the velocity is set to 1 again, because the next round checks that the
    // move gives it back.
    body.SetVelocity({0, 0});
    w.Step();
    body.SetVelocity({1, 0});
  }

  body.SetVelocity({0, 0});
  body.AddImpulse({0, 1});  // mass 1 (a 1 x 1 box of density 1): 1 unit/s
  // An impulse changes the velocity at once, before a step; the force below acts during the step.
  EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-4f);
  body.AddForce({0, -50});  // one step of 0.02 s: -1 unit/s
  w.Step();
  EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);
  // Were the force kept, this second step would bring the velocity to -1.
  w.Step();
  EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);  // forces last one step
}

TEST(BodyMotion, GravityScaleAndStaticType) {
  PhysicsWorld w;
  w.physics.SetGravity({0, -10});
  auto& falling = w.Box("Falling", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  falling.GetComponent<Body>()->GravityScale = 1.0f;
  auto& floating = w.Box("Floating", {5, 0}, {1, 1}, false, BodyType::Dynamic);
  auto& fixed = w.Box("Fixed", {10, 0}, {1, 1}, false, BodyType::Static);
  // In 0.2 s at 10 units/s² a body falls about 0.2 units, so the limit of -0.1 leaves room for how
  // the steps are integrated. Floating stays up because Box() sets GravityScale to 0.
  w.Run(10);
  EXPECT_LT(falling.LocalPosition.y, -0.1f);
  EXPECT_FLOAT_EQ(floating.LocalPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(fixed.LocalPosition.y, 0.0f);
  // A changed Type has to reach the running simulation. The scale is raised as well, since with
  // the 0 from Box() even a dynamic body would hover.
  fixed.GetComponent<Body>()->Type = BodyType::Dynamic;
  fixed.GetComponent<Body>()->GravityScale = 1.0f;
  w.Run(10);
  EXPECT_LT(fixed.LocalPosition.y, -0.1f);
}

TEST(BodyMotion, BodyAddedLaterTakesOverTheCollidersStaticBody) {
  PhysicsWorld w;
  auto& crate = w.Box("Crate", {0, 0}, {1, 1});
  // Lets physics take in the lone collider before the Body component exists.
  w.Step();
  auto& body = crate.AddComponent<Body>();
  body.SetVelocity({2, 0});
  w.Run(50);
  // Only x is compared: this Body was not made by Box(), so its GravityScale was not set to 0.
  EXPECT_NEAR(crate.LocalPosition.x, 2.0f, 1e-3f);
  // The collider's static body is replaced, not joined by a second one.
  EXPECT_EQ(w.physics.BodyCount(), 1);
}

}  // namespace
}  // namespace platform::testing
