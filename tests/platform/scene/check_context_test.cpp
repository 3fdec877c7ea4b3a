/*
 * Checks that a component's own rules can stop a load, with a message that names the file and the
 * exact place as a JSON pointer. The tests write a scene or template, load it and compare the
 * whole message, then use the object count, createdCount and checkCount to see what ran. A check
 * comes after references are resolved and before OnCreate, so a refused scene leaves no objects.
 * The last test drives CheckContext directly, without a world.
 */
#include "platform/scene/check_context.h"

#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "platform/scene/scene_loader.h"
#include "tests/platform/scene/scene_test_support.h"

namespace platform::scene_test {
namespace {

using CheckTest = SceneFileTest;

struct FailedCheck {
  const char* what;
  const char* objects;
  const char* expected;
};

TEST_F(CheckTest, AFailedCheckStopsTheLoadLikeABadFieldAndLeavesNothingBehind) {
  // Indexes count from 0 and the first failure ends the load: in the nested element case points 1
  // and 2 both lie below 0, yet only /Spots/1 is reported.
  const FailedCheck cases[] = {
      {"a field", R"([{"name": "A"}, {"Queue": {"Spots": [[0, 1]]}}])",
       "scenes/c.json: /objects/1/Queue/Spots: needs at least 2 points, has 1"},
      {"no fields given: the defaults are checked", R"([{"children": [{"Queue": {}}]}])",
       "scenes/c.json: /objects/0/children/0/Queue/Spots: needs at least 2 points, has 0"},
      {"a nested element", R"([{"Queue": {"Spots": [[0, 1], [0, -1], [0, -2]]}}])",
       "scenes/c.json: /objects/0/Queue/Spots/1: is below the floor"},
      {"a JSON pointer", R"([{"Queue": {"Spots": [[0, 1], [0, 2]], "NeedsExit": true}}])",
       "scenes/c.json: /objects/0/Queue/Exit: needed when NeedsExit is true"},
      {"a record in a list", R"([{"Mover": {"Waves": [{"Count": 2}, {"Count": 0}]}}])",
       "scenes/c.json: /objects/0/Mover/Waves/1/Count: must be 1 or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    assets.Write("scenes/c.json", std::string(R"({"objects": )") + c.objects + "}");
    EXPECT_EQ(ErrorOf([&] { LoadSceneFile(world, "scenes/c.json"); }), c.expected);
    // The cases share one world, so anything left over would also spoil the next case.
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(createdCount, 0);
  }
}

TEST_F(CheckTest, ChecksSeeResolvedReferencesAndRunBeforeOnCreate) {
  // The exit is a later object of the file: the check runs once it is resolved.
  assets.Write("scenes/c.json", R"({"objects": [
    {"name": "Line", "Queue": {"Spots": [[0, 1], [0, 2]], "NeedsExit": true, "Exit": "Door"}},
    {"name": "Door"}
  ]})");
  EXPECT_EQ(ErrorOf([&] { LoadSceneFile(world, "scenes/c.json"); }), "");
  EXPECT_EQ(checkCount, 1);
  EXPECT_EQ(createdCount, 1);
}

TEST_F(CheckTest, TemplatesAreCheckedAloneAsOverriddenAndForEveryCopy) {
  assets.Write("templates/line.json", R"({"name": "Line", "Queue": {"Spots": [[0, 1], [0, 2]]}})");
  assets.Write("templates/short.json", R"({"name": "Short", "Queue": {"Spots": [[0, 1]]}})");

  // A template must pass on its own: copies are made from it alone while the game runs.
  std::string error;
  EXPECT_EQ(Templates::Load("templates/short.json", &error), nullptr);
  // A template file holds one root object, so the path starts at the component and not at
  // /objects.
  EXPECT_EQ(error, "templates/short.json: /Queue/Spots: needs at least 2 points, has 1");

  // An instance's override is checked with the scene's path.
  assets.Write("scenes/c.json", R"({"objects": [{"template": "templates/line.json", "Queue": {"Spots": [[0, 1]]}}]})");
  // The template itself passes with 2 points; "has 1" shows that the override replaces the whole
  // list instead of adding to it.
  EXPECT_EQ(ErrorOf([&] { LoadSceneFile(world, "scenes/c.json"); }),
            "scenes/c.json: /objects/0/Queue/Spots: needs at least 2 points, has 1");
  EXPECT_EQ(world.ObjectCount(), 0u);

  const Template* line = Templates::Load("templates/line.json");
  ASSERT_NE(line, nullptr);
  // The loads above have run checks too, so the count restarts and the 2 below belongs to the two
  // copies alone.
  checkCount = 0;
  Instantiate(world, *line, {0, 0, 0}, 0);
  Instantiate(world, *line, {1, 0, 0}, 0);
  EXPECT_EQ(checkCount, 2);
}

TEST_F(CheckTest, TheEngineRefusesACameraWithNoViewHeight) {
  ComponentRegistry::Shared().Register<Camera>();
  assets.Write("scenes/c.json", R"({"objects": [{"name": "Main Camera", "Camera": {"OrthographicSize": 0}}]})");
  EXPECT_EQ(ErrorOf([&] { LoadSceneFile(world, "scenes/c.json"); }),
            "scenes/c.json: /objects/0/Camera/OrthographicSize: expected half the view's height, above 0");
}

TEST(CheckContextTest, NamesTheCheckedValueAFieldAPointerOrANestedElement) {
  DataLoadContext file("data/x.json");
  const CheckContext check(file, JsonPointer("/objects/3/Queue"));
  // Gives the error's text, or an empty string if nothing is thrown, so a missing throw fails the
  // comparison.
  const auto message = [](auto&& fail) {
    try {
      fail();
    } catch (const SceneLoadError& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  // An empty field means the checked value itself, a plain name is one member with its slash
  // escaped as ~1, and text that starts with a slash is a pointer appended as it is.
  EXPECT_EQ(message([&] { check.Fail("bad"); }), "data/x.json: /objects/3/Queue: bad");
  EXPECT_EQ(message([&] { check.Fail("", "bad"); }), "data/x.json: /objects/3/Queue: bad");
  EXPECT_EQ(message([&] { check.Fail("Spots", "bad"); }), "data/x.json: /objects/3/Queue/Spots: bad");
  EXPECT_EQ(message([&] { check.Fail("a/b", "bad"); }), "data/x.json: /objects/3/Queue/a~1b: bad");
  EXPECT_EQ(message([&] { check.Fail("/Spots/0", "bad"); }), "data/x.json: /objects/3/Queue/Spots/0: bad");
  // At gives a new context one step deeper and leaves `check` as it was, so the next chain starts
  // from /objects/3/Queue again.
  EXPECT_EQ(message([&] { check.At("Spots").At(0).Fail("x", "bad"); }), "data/x.json: /objects/3/Queue/Spots/0/x: bad");
  EXPECT_EQ(check.At("Spots").At(2).Where().to_string(), "/objects/3/Queue/Spots/2");
  EXPECT_EQ(check.FileName(), "data/x.json");
}

}  // namespace
}  // namespace platform::scene_test
