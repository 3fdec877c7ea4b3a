/*
 * Writes small JSON templates through the fixture, loads them and checks both the shared Template
 * and the objects copied from it into a world. Loading does the work that can fail: it merges the
 * chain of base templates, resolves references and reports problems with the file and the place
 * inside it. Instantiating then gives a separate object tree whose references point into that same
 * tree. A loaded template is cached by path, so the tests compare Template pointers to prove that
 * two ways of naming a file meet in one entry.
 */
#include "platform/scene/template.h"

#include <gtest/gtest.h>

#include "platform/scene/scene_loader.h"
#include "tests/platform/scene/scene_test_support.h"

namespace platform::scene_test {
namespace {

using TemplateTest = SceneFileTest;

// The root's Target is a path that starts below the root, so it reads "Bubble/Icon" and not
// "Customer/Bubble/Icon". Icon's Mover points back up to the Mover on the root, which gives
// references in both directions to check in each copy.
constexpr const char* kCustomer = R"({
  "name": "Customer",
  "Mover": {"Speed": 2, "Target": "Bubble/Icon", "Spawn": "Prefabs/FX/SmellyFX"},
  "children": [{"name": "Bubble", "position": [0, 1], "children": [{"name": "Icon", "Mover": {"Partner": ""}}]}]
})";

TEST_F(TemplateTest, RootComponentsAreFoundThroughTheTemplatesTheyStartFrom) {
  assets.Write("templates/base.json", R"({"name": "Base", "Mover": {"Speed": 2, "Lives": 5}, "Panel": {}})");
  assets.Write("templates/middle.json", R"({"template": "templates/base.json", "Mover": {"Speed": 3}})");
  assets.Write("templates/top.json", R"({"template": "templates/middle.json", "Mover": {"Label": "top"}})");
  const Template* top = Templates::Load("templates/top.json");
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->HasRootComponent("Panel"));  // two levels down
  EXPECT_FALSE(top->HasRootComponent("Queue"));
  // The fields come back merged from three files: Speed is 2 in base and 3 in middle, so 3 wins;
  // Lives 5 comes from base alone and Label from top.
  const auto mover = top->RootComponentFields("Mover");
  ASSERT_TRUE(mover.has_value());
  // The nearest template's value wins field by field, as a copy's component gets them.
  EXPECT_EQ((*mover)["Speed"], 3);
  EXPECT_EQ((*mover)["Lives"], 5);
  EXPECT_EQ((*mover)["Label"], "top");
  // The component on a real copy must agree with the merged fields read above, so code that
  // inspects a template sees what a copy will get.
  EXPECT_EQ(Instantiate(world, *top, {}, 0.0f).GetComponent<Mover>()->Speed, 3.0f);
  EXPECT_FALSE(top->RootComponentFields("Queue").has_value());
}

TEST_F(TemplateTest, InstantiatingTwiceGivesIndependentCopies) {
  assets.Write("templates/customer.json", kCustomer);
  assets.Write("resources/Prefabs/FX/SmellyFX.json", R"({"Mover": {"Label": "smell"}})");
  std::string error;
  const Template* customer = Templates::Load("templates/customer.json", &error);
  ASSERT_NE(customer, nullptr) << error;
  EXPECT_EQ(Templates::Load("templates/customer.json"), customer);  // cached
  EXPECT_EQ(createdCount, 0);                                       // the check ran no hook

  // Position and rotation come from the call, as the template gives its root neither.
  SceneObject& first = Instantiate(world, *customer, {1, 2, 0}, 30.0f);
  SceneObject& second = Instantiate(world, *customer, {-4, 0, 0}, 0.0f);
  EXPECT_EQ(first.Name, "Customer");
  EXPECT_EQ(first.LocalPosition, (Vec3{1, 2, 0}));
  EXPECT_EQ(first.LocalRotationDegrees, 30.0f);
  EXPECT_EQ(second.LocalPosition, (Vec3{-4, 0, 0}));

  auto* a = first.GetComponent<Mover>();
  auto* b = second.GetComponent<Mover>();
  ASSERT_TRUE(a && b && a != b);
  EXPECT_TRUE(a->created && b->created);
  // Each copy's references must lead into its own tree. If they were resolved once for the
  // template, both copies would share one Icon.
  EXPECT_EQ(a->Target.Get(), first.Find("Bubble/Icon"));
  EXPECT_EQ(b->Target.Get(), second.Find("Bubble/Icon"));
  EXPECT_EQ(first.Find("Bubble/Icon")->GetComponent<Mover>()->Partner.Get(), a);
  EXPECT_EQ(second.Find("Bubble/Icon")->GetComponent<Mover>()->Partner.Get(), b);
  // A reference to another template is different: it holds the shared cached Template, not
  // something inside the copy.
  EXPECT_EQ(a->Spawn, Templates::LoadResource("Prefabs/FX/SmellyFX"));
  a->Speed = 9;
  EXPECT_EQ(b->Speed, 2.0f);

  // Destroying one copy and letting the frame end must leave the other whole, with its Target
  // still alive.
  world.Destroy(first);
  world.Step(1.0 / 60);
  EXPECT_EQ(world.Roots().size(), 1u);
  EXPECT_EQ(b->Target.Get(), second.Find("Bubble/Icon"));
}

TEST_F(TemplateTest, ACopyUnderAParentIsPlacedInWorldSpace) {
  assets.Write("templates/customer.json", kCustomer);
  assets.Write("resources/Prefabs/FX/SmellyFX.json", R"({})");
  auto& parent = world.CreateObject("Queue");
  parent.LocalPosition = {10, 0, 0};
  parent.LocalRotationDegrees = 90;
  // The position and angle passed in are world values. The parent stands at (10, 0) turned by 90
  // degrees, so the world point (10, 5) lies at local (5, 0), and the local angle is 90 - 90 = 0.
  SceneObject& copy = Instantiate(world, *Templates::Load("templates/customer.json"), {10, 5, 0}, 90.0f, &parent);
  EXPECT_EQ(copy.Parent(), &parent);
  EXPECT_NEAR(copy.WorldPosition().x, 10.0f, 1e-4f);
  EXPECT_NEAR(copy.WorldPosition().y, 5.0f, 1e-4f);
  EXPECT_NEAR(copy.LocalRotationDegrees, 0.0f, 1e-4f);
  EXPECT_EQ(world.FindByPath("Queue/Customer/Bubble/Icon"), copy.Find("Bubble/Icon"));
}

TEST_F(TemplateTest, ResourcePathsNameFilesUnderResources) {
  assets.Write("resources/Prefabs/FX/SmellyFX.json", R"({"Mover": {"Label": "smell"}})");
  const Template* fx = Templates::LoadResource("Prefabs/FX/SmellyFX");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Path(), "resources/Prefabs/FX/SmellyFX.json");
  EXPECT_EQ(fx->Name(), "SmellyFX");  // no "name": named after the file
  // The resource name and the full path must reach the same cache entry, or one file would become
  // two templates that compare unequal.
  EXPECT_EQ(Templates::LoadReference("resources/Prefabs/FX/SmellyFX.json"), fx);
  EXPECT_EQ(Instantiate(world, *fx, {}, 0).GetComponent<Mover>()->Label, "smell");

  std::string error;
  EXPECT_EQ(Templates::LoadResource("Prefabs/Nope", &error), nullptr);
  EXPECT_EQ(error, "resources/Prefabs/Nope.json: cannot open file");
}

TEST_F(TemplateTest, BrokenTemplatesAreRejectedWhenFirstLoadedAndNotCached) {
  // Each row gives a broken text and the start of its message. The syntax row shows how places are
  // counted: both line and column start at 1, and the closing brace where a value was due is the
  // tenth character.
  const struct {
    const char* what;
    const char* text;
    const char* expectedPrefix;
  } cases[] = {
      {"not one object", "[]", "templates/t.json: expected one object"},
      {"syntax", "{\"name\": }", "templates/t.json: line 1, column 10: /name: syntax error"},
      {"reference outside the template", R"({"children": [{"Mover": {"Target": "Elsewhere"}}]})",
       R"(templates/t.json: /children/0/Mover/Target: no object "Elsewhere")"},
      {"root by name is not a template path", R"({"name": "T", "Mover": {"Target": "T"}})",
       R"(templates/t.json: /Mover/Target: no object "T")"},
      {"unknown component", R"({"children": [{}, {"Ghost": {}}]})",
       R"(templates/t.json: /children/1/Ghost: unknown component type "Ghost")"},
      {"includes itself", R"({"template": "templates/t.json"})",
       R"(templates/t.json: /template: template "templates/t.json" includes itself)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Templates::Clear();
    assets.Write("templates/t.json", c.text);
    std::string error;
    EXPECT_EQ(Templates::Load("templates/t.json", &error), nullptr);
    // rfind with position 0 can match only at the very start, so this tests for a prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(error.rfind(c.expectedPrefix, 0), 0u) << error;
  }
  // Checking references and component types must not run OnCreate on anything.
  EXPECT_EQ(createdCount, 0);
  // Failures are not remembered: once the file is mended it loads.
  assets.Write("templates/t.json", R"({"Mover": {"Target": "."}})");
  // "." names the root itself, which is why this loads while the root's own name "T" was refused
  // above.
  EXPECT_NE(Templates::Load("templates/t.json"), nullptr);
}

TEST_F(TemplateTest, ATemplateMayReferToItselfThroughAFieldAndBuildOnAnother) {
  // Naming itself in a field is allowed, because Spawn just points at the cached template. Only
  // the "template" key, which would have to merge the file into itself, is refused as a cycle.
  assets.Write("templates/bubble.json", R"({"name": "Bubble", "Mover": {"Spawn": "templates/bubble.json", "Lives": 1}})");
  // A variant: the bubble with its own name and one field changed.
  assets.Write("templates/big_bubble.json", R"({"template": "templates/bubble.json", "Mover": {"Speed": 8}})");
  std::string error;
  const Template* bubble = Templates::Load("templates/bubble.json", &error);
  ASSERT_NE(bubble, nullptr) << error;
  EXPECT_EQ(Instantiate(world, *bubble, {}, 0).GetComponent<Mover>()->Spawn, bubble);

  const Template* big = Templates::Load("templates/big_bubble.json", &error);
  ASSERT_NE(big, nullptr) << error;
  SceneObject& copy = Instantiate(world, *big, {}, 0);
  // The base's name "Bubble" is not inherited: a variant without a name takes that of its file,
  // while unchanged fields such as Lives still come through.
  EXPECT_EQ(copy.Name, "big_bubble");
  EXPECT_EQ(copy.GetComponent<Mover>()->Speed, 8.0f);
  EXPECT_EQ(copy.GetComponent<Mover>()->Lives, 1);
  EXPECT_EQ(copy.GetComponent<Mover>()->Spawn, bubble);
}

}  // namespace
}  // namespace platform::scene_test
