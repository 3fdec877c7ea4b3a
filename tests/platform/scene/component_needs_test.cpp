// A component type's declared needs: checked once every object of a scene file or template copy
// exists, wherever the manager stands in the file and also when it was kept from an earlier
// scene; a missing one refuses the load with the file, the object and the manager, and leaves
// nothing of the load behind.
#include "platform/scene/component_needs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template.h"
#include "platform/scene/unique_component.h"
#include "tests/platform/scene/scene_test_support.h"

namespace platform::scene_test {
namespace {

class Provider final : public Component, public UniqueComponent<Provider> {
  PLATFORM_COMPONENT(Provider)
 public:
  void OnCreate() override { ClaimUnique(); }
  int Calls = 0;
};

class NeedyTable final : public Component {
  PLATFORM_COMPONENT(NeedyTable)
 public:
  using Needs = platform::Needs<Provider>;
  void OnStart() override { ++Needed<Provider>().Calls; }
};

class NeedsTest : public SceneFileTest {
 protected:
  void SetUp() override {
    SceneFileTest::SetUp();
    ComponentRegistry::Shared().Register<Provider>();
    ComponentRegistry::Shared().Register<NeedyTable>();
  }
};

TEST_F(NeedsTest, AManagerAnywhereInTheFileOrKeptFromAnEarlierSceneMeetsTheNeed) {
  // After the needing object, as a child: file order does not matter.
  assets.Write("scenes/scenes.json", R"(["scenes/late.json", "scenes/next.json"])");
  assets.Write("scenes/late.json", R"({"objects": [
    {"name": "Table", "children": [{"name": "Top", "NeedyTable": {}}]},
    {"name": "Managers", "children": [{"name": "Provider", "Provider": {}}]}
  ]})");
  world.SetSceneLoader(SceneLoader());
  EXPECT_EQ(TryLoadSceneNow(world, 0), "");
  world.Step(1.0 / 60);
  ASSERT_NE(Provider::Of(world), nullptr);
  EXPECT_EQ(Provider::Of(world)->Calls, 1);

  // The next scene has no manager of its own: the kept one serves it, and a template copy too.
  assets.Write("scenes/next.json", R"({"objects": [{"name": "Table", "NeedyTable": {}}]})");
  assets.Write("templates/needy_table.json", R"({"name": "Copy", "NeedyTable": {}})");
  EXPECT_EQ(TryLoadSceneNow(world, 1), "");
  EXPECT_EQ(world.FindByPath("Managers/Provider"), &Provider::Of(world)->Object());
  std::string error;
  const Template* copy = Templates::Load("templates/needy_table.json", &error);
  ASSERT_NE(copy, nullptr) << error;
  Instantiate(world, *copy, {}, 0.0f);
  world.Step(1.0 / 60);
  EXPECT_EQ(Provider::Of(world)->Calls, 3);
}

TEST_F(NeedsTest, AMissingManagerRefusesTheLoadNamingTheFileTheObjectAndTheManager) {
  assets.Write("scenes/alone.json", R"({"objects": [
    {"name": "Room", "children": [{"name": "Table", "NeedyTable": {}}]},
    {"name": "Lamp"}
  ]})");
  EXPECT_EQ(ErrorOf([&] { LoadSceneFile(world, "scenes/alone.json"); }),
            "scenes/alone.json: object \"Room/Table\": NeedyTable needs a Provider, and no object of this file or kept from an "
            "earlier scene has one");
  EXPECT_EQ(world.ObjectCount(), 0u);

  assets.Write("templates/needy_table.json", R"({"name": "Copy", "NeedyTable": {}})");
  std::string error;
  const Template* copy = Templates::Load("templates/needy_table.json", &error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_EQ(ErrorOf([&] { Instantiate(world, *copy, {}, 0.0f); }),
            "templates/needy_table.json: object \"Copy\": NeedyTable needs a Provider, and no object of this file or kept from an "
            "earlier scene has one");
  world.FlushDestroyed();
  EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
}  // namespace platform::scene_test
