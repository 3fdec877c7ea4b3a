#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "tests/platform/physics/physics_test_support.h"

namespace platform::testing {
namespace {

std::string NameOf(const std::optional<RaycastHit>& hit) { return hit ? hit->Object->Name : "-"; }

std::vector<std::string> Names(const std::vector<BoxCollider*>& colliders) {
  std::vector<std::string> names;
  for (auto* c : colliders) names.push_back(c->Object().Name);
  return names;
}

// Along +x from the origin: a trigger at 2, a wall on layer 3 at 5, a wall on layer 0 at 8.
class RayTest : public ::testing::Test, public PhysicsWorld {
 protected:
  RayTest() {
    Box("Sensor", {2, 0}, {1, 1}, /*trigger=*/true);
    Box("Near", {5, 0}, {1, 1}).Layer = 3;
    Box("Far", {8, 0}, {1, 1});
  }
};

TEST_F(RayTest, NearestSolidHitPerMaskAndDistance) {
  struct Case {
    std::uint32_t mask;
    float maxDistance;
    Vec3 direction;
    const char* expected;
    float distance;
  };
  const Case cases[] = {
      {PhysicsSystem::kAllLayers, PhysicsSystem::kUnlimited, {1, 0}, "Near", 4.5f},  // skips the sensor
      {PhysicsSystem::kAllLayers, 100.0f, {3, 0}, "Near", 4.5f},                      // direction length ignored
      {~(1u << 3), PhysicsSystem::kUnlimited, {1, 0}, "Far", 7.5f},                   // layer 3 masked out
      {1u << 3, PhysicsSystem::kUnlimited, {1, 0}, "Near", 4.5f},
      {1u << 5, PhysicsSystem::kUnlimited, {1, 0}, "-", 0},
      {PhysicsSystem::kAllLayers, 4.0f, {1, 0}, "-", 0},  // too short
      {PhysicsSystem::kAllLayers, PhysicsSystem::kUnlimited, {-1, 0}, "-", 0},
      {PhysicsSystem::kAllLayers, PhysicsSystem::kUnlimited, {0, 0}, "-", 0},  // no direction
      {PhysicsSystem::kAllLayers, 0.0f, {1, 0}, "-", 0},
  };
  for (const auto& c : cases) {
    const auto hit = physics.Raycast({0, 0}, c.direction, c.maxDistance, c.mask);
    EXPECT_EQ(NameOf(hit), c.expected) << "mask " << c.mask << " max " << c.maxDistance;
    if (!hit) continue;
    EXPECT_NEAR(hit->Distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->Point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->Normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit->Collider, hit->Object->GetComponent<BoxCollider>());
  }
}

TEST_F(RayTest, AllHitsComeNearestFirstAndMovedOrInactiveBoxesCount) {
  auto all = physics.RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Object->Name, "Near");
  EXPECT_EQ(all[1].Object->Name, "Far");

  // Queries see transforms set since the last step.
  world.FindByPath("Far")->LocalPosition = {3, 0};
  EXPECT_EQ(NameOf(physics.Raycast({0, 0}, {1, 0})), "Far");
  world.FindByPath("Far")->SetActive(false);
  EXPECT_EQ(NameOf(physics.Raycast({0, 0}, {1, 0})), "Near");
  world.FindByPath("Near")->GetComponent<BoxCollider>()->Enabled = false;
  EXPECT_EQ(NameOf(physics.Raycast({0, 0}, {1, 0})), "-");
}

TEST(OverlapPoint, LatestCreatedIsTopmostAndTriggersCount) {
  PhysicsWorld w;
  w.Box("Floor", {0, 0}, {10, 10});
  w.Box("Table", {1, 0}, {2, 2}, /*trigger=*/true);
  auto& dish = w.Box("Dish", {1, 0}, {0.5f, 0.5f});
  EXPECT_EQ(Names(w.physics.OverlapPoint({1, 0})), (std::vector<std::string>{"Dish", "Table", "Floor"}));
  EXPECT_EQ(Names(w.physics.OverlapPoint({1.9f, 0.9f})), (std::vector<std::string>{"Table", "Floor"}));
  EXPECT_TRUE(w.physics.OverlapPoint({20, 0}).empty());
  dish.SetActive(false);
  EXPECT_EQ(Names(w.physics.OverlapPoint({1, 0})), (std::vector<std::string>{"Table", "Floor"}));
  w.world.Destroy(*w.world.FindByPath("Table"));
  EXPECT_EQ(Names(w.physics.OverlapPoint({1, 0})), (std::vector<std::string>{"Floor"}));
}

TEST(ColliderShape, FollowsParentPositionRotationScaleAndOffset) {
  PhysicsWorld w;
  auto& parent = w.world.CreateObject("Parent");
  auto& child = w.Box("Child", {0, 0}, {2, 0.2f});
  child.SetParent(&parent);
  auto hits = [&](Vec3 p) { return !w.physics.OverlapPoint(p).empty(); };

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
    body.MovePosition(target);
    w.Step();
    EXPECT_NEAR(mover.LocalPosition.x, target.x, 1e-3f);
    EXPECT_NEAR(mover.LocalPosition.y, target.y, 1e-3f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);  // back to its own velocity
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);
    body.SetVelocity({0, 0});
    w.Step();
    body.SetVelocity({1, 0});
  }

  body.SetVelocity({0, 0});
  body.AddImpulse({0, 1});  // mass 1 (a 1 x 1 box of density 1): 1 unit/s
  EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-4f);
  body.AddForce({0, -50});  // one step of 0.02 s: -1 unit/s
  w.Step();
  EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);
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
  w.Run(10);
  EXPECT_LT(falling.LocalPosition.y, -0.1f);
  EXPECT_FLOAT_EQ(floating.LocalPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(fixed.LocalPosition.y, 0.0f);
  fixed.GetComponent<Body>()->Type = BodyType::Dynamic;
  fixed.GetComponent<Body>()->GravityScale = 1.0f;
  w.Run(10);
  EXPECT_LT(fixed.LocalPosition.y, -0.1f);
}

TEST(BodyMotion, BodyAddedLaterTakesOverTheCollidersStaticBody) {
  PhysicsWorld w;
  auto& crate = w.Box("Crate", {0, 0}, {1, 1});
  w.Step();
  auto& body = crate.AddComponent<Body>();
  body.SetVelocity({2, 0});
  w.Run(50);
  EXPECT_NEAR(crate.LocalPosition.x, 2.0f, 1e-3f);
  EXPECT_EQ(w.physics.BodyCount(), 1);
}

}  // namespace
}  // namespace platform::testing
