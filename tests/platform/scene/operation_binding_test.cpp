/*
 * Checks bindings that name a target object, one of its components and an operation, with an
 * optional argument, and call it through Invoke. Scenes and templates are written as JSON, loaded
 * into the fixture's world, and the bindings are then invoked against Panel components whose
 * presses, level and title record the calls. Bad bindings must fail while loading, with the JSON
 * path of the offending part, whereas a target destroyed later just makes Invoke return false.
 */
#include "platform/scene/operation_binding.h"

#include <gtest/gtest.h>

#include "platform/scene/scene_loader.h"
#include "tests/platform/scene/scene_test_support.h"

namespace platform::scene_test {
namespace {

using OperationBindingTest = SceneFileTest;

TEST_F(OperationBindingTest, BindingsFromAFileCallTheirOperationWhileTheTargetLives) {
  // Covers an operation without an argument, one with a number and one with a string, both as
  // elements of an array field (OnClick) and as a single field (Action). PlayButton stands outside
  // Canvas so that it outlives its target.
  assets.Write("scenes/menu.json", R"({"objects": [
    {"name": "Canvas", "children": [{"name": "Home", "active": false, "Panel": {}}]},
    {"name": "PlayButton", "Panel": {
      "OnClick": [{"target": "Canvas/Home", "component": "Panel", "operation": "Press"},
                  {"target": "Canvas/Home", "component": "Panel", "operation": "Open", "argument": 3}],
      "Action": {"target": "Canvas/Home", "component": "Panel", "operation": "Rename", "argument": "Start"}}}
  ]})");
  LoadSceneFile(world, "scenes/menu.json");
  auto* button = world.FindByPath("PlayButton")->GetComponent<Panel>();
  auto* home = world.FindByPath("Canvas/Home")->GetComponent<Panel>();
  ASSERT_EQ(button->OnClick.size(), 2u);
  EXPECT_EQ(button->OnClick[1].Target, "Canvas/Home");
  EXPECT_EQ(button->OnClick[1].Argument, 3);

  // Invoke reports whether the call was made. After the three calls Home's Panel holds one press,
  // level 3 from Open and the title "Start" from Rename.
  for (const auto& binding : button->OnClick) EXPECT_TRUE(binding.Invoke());
  EXPECT_TRUE(button->Action.Invoke());
  EXPECT_EQ(home->presses, 1);  // an inactive target is still called
  EXPECT_EQ(home->level, 3);
  EXPECT_EQ(home->title, "Start");

  // Destroys the parent, not the target itself: Home goes with Canvas. The first Invoke comes
  // while the frame is still open, the next after Step has ended it, and both must refuse.
  world.Destroy(*world.FindByPath("Canvas"));
  EXPECT_FALSE(button->OnClick[0].Invoke());  // gone at once, before the end of the frame
  world.Step(1.0 / 60);
  EXPECT_FALSE(button->Action.Invoke());
  // A binding that was never given a target refuses in the same way and does not fail.
  EXPECT_FALSE(OperationBinding().Invoke());
}

TEST_F(OperationBindingTest, BadBindingsAreRejectedAtLoad) {
  const struct {
    const char* what;
    const char* binding;
    // The path ends at the part that is wrong: a bad value points at its own key, such as /target
    // or /argument, while a missing one points at the binding, since there is no key to name.
    const char* expectedPrefix;
  } cases[] = {
      {"not an object", R"("Canvas/Press")", "/objects/1/Panel/Action: expected {\"target\""},
      {"unknown key", R"({"target": "Home", "component": "Panel", "operation": "Press", "arg": 1})",
       R"(/objects/1/Panel/Action/arg: unknown key "arg")"},
      {"missing operation", R"({"target": "Home", "component": "Panel"})",
       R"(/objects/1/Panel/Action: missing "operation")"},
      {"no such object", R"({"target": "Home/Nope", "component": "Panel", "operation": "Press"})",
       R"(/objects/1/Panel/Action/target: no object "Home/Nope")"},
      {"object lacks the component", R"({"target": "Bare", "component": "Panel", "operation": "Press"})",
       R"(/objects/1/Panel/Action/component: object "Bare" has no Panel)"},
      {"unregistered type", R"({"target": "Home", "component": "Ghost", "operation": "Press"})",
       R"(/objects/1/Panel/Action/component: unknown component type "Ghost")"},
      {"unknown operation", R"({"target": "Home", "component": "Panel", "operation": "Fly"})",
       R"(/objects/1/Panel/Action/operation: Panel has no operation "Fly")"},
      {"argument type", R"({"target": "Home", "component": "Panel", "operation": "Open", "argument": "three"})",
       R"(/objects/1/Panel/Action/argument: argument "three" does not fit Panel.Open)"},
      {"argument missing", R"({"target": "Home", "component": "Panel", "operation": "Open"})",
       "/objects/1/Panel/Action: Panel.Open needs an argument"},
      {"argument not taken", R"({"target": "Home", "component": "Panel", "operation": "Press", "argument": 1})",
       "/objects/1/Panel/Action/argument: Panel.Press takes no argument"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Home is object 0 and Button object 1, hence /objects/1 in each expected path. Bare comes
    // after the button, so the case that targets it also needs references to be resolved once the
    // later objects exist.
    assets.Write("scenes/menu.json", std::string(R"({"objects": [{"name": "Home", "Panel": {}}, {"name": "Button", "Panel": {"Action": )") +
                                         c.binding + R"(}}, {"name": "Bare"}]})");
    const std::string message = ErrorOf([&] { LoadSceneFile(world, "scenes/menu.json"); });
    EXPECT_EQ(message.rfind(std::string("scenes/menu.json: ") + c.expectedPrefix, 0), 0u) << message;
    // A refused load removes Home and Button too, so the next case starts from an empty world.
    EXPECT_EQ(world.ObjectCount(), 0u);
  }
  // In an array, the path names the element.
  assets.Write("scenes/menu.json", R"({"objects": [{"name": "Home", "Panel": {"OnClick": [
    {"target": "Home", "component": "Panel", "operation": "Press"},
    {"target": "Home", "component": "Panel", "operation": "Jump"}]}}]})");
  // The first element is valid and the second is not, so the index in the path must be 1.
  EXPECT_EQ(ErrorOf([&] { LoadSceneFile(world, "scenes/menu.json"); }),
            R"(scenes/menu.json: /objects/0/Panel/OnClick/1/operation: Panel has no operation "Jump")");
}

TEST_F(OperationBindingTest, TemplateBindingsTargetTheirOwnCopyAndCodeCanBindToo) {
  assets.Write("templates/dialog.json", R"({"name": "Dialog", "Panel": {},
    "children": [{"name": "Close", "Panel": {"Action": {"target": "", "component": "Panel", "operation": "Press"}}}]})");
  const Template* dialog = Templates::Load("templates/dialog.json");
  ASSERT_NE(dialog, nullptr);
  // Two copies of one template in the same world: if the binding were tied to the template or to
  // the latest copy, pressing a's Close button would not raise a's count alone.
  SceneObject& a = Instantiate(world, *dialog, {}, 0);
  SceneObject& b = Instantiate(world, *dialog, {}, 0);
  EXPECT_TRUE(a.Find("Close")->GetComponent<Panel>()->Action.Invoke());
  EXPECT_EQ(a.GetComponent<Panel>()->presses, 1);
  EXPECT_EQ(b.GetComponent<Panel>()->presses, 0);

  std::string error;
  // Make checks the component, the operation and the argument when the binding is built, as
  // loading does. It returns an empty optional on failure and puts the reason in error.
  auto made = OperationBinding::Make(b, "Panel", "Open", 2, &error);
  ASSERT_TRUE(made.has_value()) << error;
  EXPECT_TRUE(made->Invoke());
  EXPECT_EQ(b.GetComponent<Panel>()->level, 2);
  EXPECT_FALSE(OperationBinding::Make(b, "Panel", "Open", "two", &error).has_value());
  // No file or JSON path stands in front here, because this binding did not come from a file; the
  // wording after it is the same as in the load error.
  EXPECT_EQ(error, "argument \"two\" does not fit Panel.Open");
}

}  // namespace
}  // namespace platform::scene_test
