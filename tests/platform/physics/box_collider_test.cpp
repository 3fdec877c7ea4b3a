/*
 * Checks how collision groups decide whether two boxes touch, and which group numbers the loader
 * accepts. The contact tests place overlapping boxes, set CollisionGroup, run a fixed step and
 * read the journal their Reporters filled. Take() empties that journal, so a comparison covers
 * what happened since the previous Take().
 */
#include "platform/physics/box_collider.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "tests/platform/physics/physics_test_support.h"

namespace platform::testing {
namespace {

class CollisionGroupTest : public ::testing::Test, public PhysicsWorld {};

// A thrower and what she throws, overlapping from the start: a dynamic box and a second box
// (solid and dynamic, or a trigger area) in the groups of each case.
TEST_F(CollisionGroupTest, CollidersOfOneGroupNeitherPushNorReportEachOther) {
  const struct {
    const char* what;
    int throwerGroup, thrownGroup;
    bool thrownIsTrigger;
    bool touch;
  } cases[] = {
      {"no groups", 0, 0, false, true},
      {"one group", 1, 1, false, false},
      {"two groups", 1, 2, false, true},
      {"only one in a group", 1, 0, false, true},
      {"one group, a trigger area", 3, 3, true, false},
      {"two groups, a trigger area", 3, 4, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& thrower = Box("Zude", {0, 0}, {1, 1}, false, BodyType::Dynamic);
    SceneObject& thrown = Box("Cog", {0.5f, 0}, {1, 1}, c.thrownIsTrigger, BodyType::Dynamic);
    thrower.GetComponent<BoxCollider>()->CollisionGroup = c.throwerGroup;
    thrown.GetComponent<BoxCollider>()->CollisionGroup = c.thrownGroup;
    Step();
    const Lines reports = Take();
    EXPECT_EQ(!reports.empty(), c.touch) << (reports.empty() ? "" : reports.front());
    // The boxes overlap from x = 0 to 0.5, so separating them drives the thrower towards negative
    // x. A trigger reports the touch without pushing.
    const bool pushedApart = thrower.LocalPosition.x < 0.0f;
    EXPECT_EQ(pushedApart, c.touch && !c.thrownIsTrigger);
    world.Destroy(thrower);
    world.Destroy(thrown);
    // The cases share one world: this step and Take() clear late reports of the destroyed pair, so
    // they cannot count for the next case.
    Step();
    Take();
  }
}

TEST_F(CollisionGroupTest, JoiningAndLeavingAGroupAtRunTimeEndsAndRestartsTheContact) {
  SceneObject& thrower = Box("Zude", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  SceneObject& area = Box("Thorns", {0.3f, 0}, {1, 1}, /*trigger=*/true);
  Step();
  EXPECT_EQ(Take(), (Lines{"Zude enter Thorns", "Thorns enter Zude", "Zude stay Thorns", "Thorns stay Zude"}));

  thrower.GetComponent<BoxCollider>()->CollisionGroup = 2;
  area.GetComponent<BoxCollider>()->CollisionGroup = 2;
  // A changed group counts from the next step, which brings the exits and no stay.
  Step();
  EXPECT_EQ(Take(), (Lines{"Zude exit Thorns", "Thorns exit Zude"}));
  Step();
  EXPECT_TRUE(Take().empty());

  // Groups 0 and 2 differ, so the contact starts anew.
  area.GetComponent<BoxCollider>()->CollisionGroup = 0;
  Step();
  EXPECT_EQ(Take(), (Lines{"Zude enter Thorns", "Thorns enter Zude", "Zude stay Thorns", "Thorns stay Zude"}));
}

TEST_F(CollisionGroupTest, AGroupOutsideTheRangeIsRefusedAtLoad) {
  RegisterPhysicsComponents(ComponentRegistry::Shared());
  // ADD_FAILURE records a missing error without leaving the loop, so the second value is still
  // tried.
  for (const int group : {-1, 32768}) {
    const std::string file =
        R"({"objects": [{"name": "Cog", "BoxCollider": {"CollisionGroup": )" + std::to_string(group) + "}}]}";
    try {
      LoadSceneText(world, file, "bad.json");
      ADD_FAILURE() << group << ": no error";
    } catch (const SceneLoadError& error) {
      EXPECT_STREQ(error.what(), "bad.json: /objects/0/BoxCollider/CollisionGroup: expected 0 (none) or a group from 1 to 32767");
    }
  }
  // The upper bound itself must load: an exception here would fail the test.
  LoadSceneText(world, R"({"objects": [{"name": "Cog", "BoxCollider": {"CollisionGroup": 32767}}]})", "good.json");
}

}  // namespace
}  // namespace platform::testing
