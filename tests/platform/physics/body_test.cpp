#include "platform/physics/body.h"

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_test_support.h"

namespace platform::testing {
namespace {

class BodyMassTest : public ::testing::Test, public PhysicsWorld {
 protected:
  // The speed one step of a 1-unit force gives the body: 1 / (mass * steps per second).
  float MassFromAPush(SceneObject& object) {
    Body& body = *object.GetComponent<Body>();
    body.SetVelocity({0, 0, 0});
    body.AddForce({1, 0, 0});
    Step();
    return world.Clock().FixedDeltaTime / body.Velocity().x;
  }
};

TEST_F(BodyMassTest, AForcePushesABodyAsItsMassOrItsCollidersArea) {
  const struct {
    const char* what;
    Vec2 size;
    float mass;
    float pushedAs;
  } cases[] = {
      {"no mass: a unit square weighs 1", {1, 1}, 0, 1},
      {"no mass: from the area", {2, 1.5f}, 0, 3},
      {"a mass: whatever the size", {1, 1}, 4, 4},
      {"a light mass on a big box", {3, 2}, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& box = Box(c.what, {0, 0}, c.size, false, BodyType::Dynamic);
    box.GetComponent<Body>()->Mass = c.mass;
    EXPECT_NEAR(MassFromAPush(box), c.pushedAs, 1e-3f);
    world.Destroy(box);
  }
}

TEST_F(BodyMassTest, AMassOutlivesChangesToItsCollidersAndBodyType) {
  SceneObject& box = Box("Crate", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  Body& body = *box.GetComponent<Body>();
  body.Mass = 4;
  EXPECT_NEAR(MassFromAPush(box), 4, 1e-3f);

  box.GetComponent<BoxCollider>()->Size = {2, 1.5f};  // Box2D weighs the new shape again
  EXPECT_NEAR(MassFromAPush(box), 4, 1e-3f);
  body.Type = BodyType::Kinematic;
  Step();
  body.Type = BodyType::Dynamic;
  Step();  // a force is only taken by a body already dynamic
  EXPECT_NEAR(MassFromAPush(box), 4, 1e-3f);

  body.Mass = 0;  // back to the area's weight
  EXPECT_NEAR(MassFromAPush(box), 3, 1e-3f);
}

}  // namespace
}  // namespace platform::testing
