/*
 * Loads scene text and checks that its fields reach components, layers and error messages. The
 * fixture registers the physics components and Reporter first, so that the loader can find them by
 * name. The tests then look objects up by path and observe the result directly, through queries,
 * or through a step and the journal.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/file_system.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "tests/platform/physics/physics_test_support.h"

namespace platform::testing {
namespace {

class SceneFieldsTest : public ::testing::Test, public PhysicsWorld {
 protected:
  SceneFieldsTest() {
    RegisterPhysicsComponents(ComponentRegistry::Shared());
    ComponentRegistry::Shared().Register<Reporter>();
  }
};

TEST_F(SceneFieldsTest, SceneFileConfiguresCollidersAndBodies) {
  LoadSceneText(world, R"({"objects": [
    {"name": "Table", "position": [0, 0], "BoxCollider": {"Size": [2, 1], "Offset": [0.5, 0], "IsTrigger": true}},
    {"name": "Customer", "position": [2.3, 0],
     "Body": {"BodyType": "Kinematic", "GravityScale": 0, "IsSimulated": false},
     "BoxCollider": {"Size": [0.5, 0.5]}, "Reporter": {}}
  ]})",
                "test.json");
  auto& customer = *world.FindByPath("Customer");
  // A Reporter loaded from a file has a null Journal and drops its notes until one is set. The
  // table has no Reporter, so its side is absent from the lines below.
  customer.GetComponent<Reporter>()->Journal = &journal;
  const Body& body = *customer.GetComponent<Body>();
  EXPECT_EQ(body.Type, BodyType::Kinematic);
  EXPECT_EQ(body.GravityScale, 0.0f);
  EXPECT_FALSE(body.IsSimulated);
  // The offset reaches x = 1.5; the customer's box starts at 2.05: nothing under 1.9 but the table.
  EXPECT_EQ(OverlapPoint(physics, {.Point = {1.4f, 0}}).size(), 1u);
  EXPECT_TRUE(OverlapPoint(physics, {.Point = {2.3f, 0}}).empty());  // out of the simulation

  customer.GetComponent<Body>()->Type = BodyType::Dynamic;  // kinematic and static never touch
  customer.GetComponent<Body>()->IsSimulated = true;
  // The customer's box now covers x 1.35 to 1.85 and overlaps the table, which ends at 1.5.
  customer.LocalPosition = {1.6f, 0};
  Step();
  EXPECT_EQ(Take(), (Lines{"Customer enter Table", "Customer stay Table"}));
}

TEST_F(SceneFieldsTest, BadBodyTypeNamesTheFileThePathAndTheChoices) {
  try {
    LoadSceneText(world, R"({"objects": [{"name": "A", "Body": {"BodyType": "Flying"}}]})", "bad.json");
    FAIL() << "no error";
  } catch (const SceneLoadError& error) {
    const std::string message = error.what();
    // The message is searched for three parts, so its other wording is free to change.
    EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
    EXPECT_NE(message.find("/objects/0/Body/BodyType"), std::string::npos) << message;
    EXPECT_NE(message.find("Static, Kinematic, Dynamic"), std::string::npos) << message;
  }
}

TEST_F(SceneFieldsTest, LayerNamesOfTheProjectPlaceObjectsAndBuildRayMasks) {
  // The asset root is shared by the whole process, so it is kept here and put back at the end.
  const auto previousRoot = FileSystem::AssetRoot();
  FileSystem::SetAssetRoot(EATERY_SOURCE_DIR "/assets");  // the project's config/layers.json
  LoadSceneText(world, R"({"objects": [
    {"name": "Guide", "layer": "NPC", "position": [1, 0], "BoxCollider": {}},
    {"name": "Crate", "layer": "Default", "position": [0.5, 0], "BoxCollider": {"Size": [0.2, 0.2]}}
  ]})",
                "adventure.json");
  const std::uint32_t npc = LayerMask({"NPC"});
  // A mask has its bit at the layer's index; Default is layer 0, hence the 1u below.
  EXPECT_EQ(npc, 1u << world.FindByPath("Guide")->Layer);
  EXPECT_EQ(LayerMask({"Default", "NPC"}), npc | 1u);
  // The talk ray passes the crate in front of the character.
  const auto hit = Raycast(physics, {.Origin = {0, 0}, .Direction = {1, 0}, .MaxDistance = 1.5f, .Layers = npc});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->Object->Name, "Guide");
  FileSystem::SetAssetRoot(previousRoot);
}

}  // namespace
}  // namespace platform::testing
