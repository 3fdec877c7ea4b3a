/*
 * Writes small scene and template files into a temporary asset root, loads them into a world and
 * compares the resulting objects, or the error text, with what the files say. The tests follow a
 * load through its stages: objects and fields are built, path references are resolved, and
 * OnCreate runs last. A counter raised by the test components' OnCreate shows when that last stage
 * ran and that a refused file never reached it. The later tests cover template instances with
 * overrides and scene changes through the world's own loader, where some objects outlive the scene
 * that made them.
 */
#include "platform/scene/scene_loader.h"

#include <gtest/gtest.h>

#include "tests/platform/scene/scene_test_support.h"

namespace platform::scene_test {
namespace {

using SceneLoaderTest = SceneFileTest;

// Keeps the order of the input, so comparing the result with a list checks the order of the roots
// as well as their names. Each pointer is dereferenced, so none may be null.
std::vector<std::string> NamesOf(const std::vector<SceneObject*>& objects) {
  std::vector<std::string> names;
  for (auto* object : objects) names.push_back(object->Name);
  return names;
}

TEST_F(SceneLoaderTest, LoadsObjectsChildrenFieldsAndReferencesBeforeOnCreate) {
  // Hero stands before Sidekick but refers to it, so its Partner cannot be resolved while Hero is
  // being read. Home is inactive and carries a Panel, which separates building a component from
  // running its OnCreate.
  assets.Write("scenes/main.json", R"({"objects": [
    {"name": "Canvas", "children": [
      {"name": "Home", "tag": "Panel", "layer": 5, "active": false, "Panel": {}},
      {"name": "Title", "position": [1, 2], "rotation": 90, "scale": 2}
    ]},
    {"name": "Hero", "position": [3, 4, 5],
     "Mover": {"Speed": 4, "Target": "Canvas/Title", "Partner": "Sidekick",
               "Spots": [[1, 2], [3, 4, 5]], "Waves": [{"Count": 2}]}},
    {"name": "Sidekick", "Panel": {}, "Mover": {"Label": "side"}}
  ]})");
  const auto roots = LoadSceneFile(world, "scenes/main.json");
  EXPECT_EQ(NamesOf(roots), (std::vector<std::string>{"Canvas", "Hero", "Sidekick"}));

  SceneObject* title = world.FindByPath("Canvas/Title");
  SceneObject* home = world.FindByPath("Canvas/Home");
  // Stops the test here if a path was not found, because the lines below dereference both
  // pointers.
  ASSERT_TRUE(title && home);
  // A two-number position leaves z at 0: [1, 2] becomes {1, 2, 0}.
  EXPECT_EQ(title->LocalPosition, (Vec3{1, 2, 0}));
  EXPECT_EQ(title->LocalRotationDegrees, 90.0f);
  // A single number scales x and y only: 2 becomes {2, 2, 1}, with z left at 1.
  EXPECT_EQ(title->LocalScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(home->Tag, "Panel");
  EXPECT_EQ(home->Layer, 5);
  EXPECT_FALSE(home->ActiveSelf());

  auto* hero = world.FindByPath("Hero")->GetComponent<Mover>();
  auto* side = world.FindByPath("Sidekick")->GetComponent<Mover>();
  ASSERT_TRUE(hero && side);
  EXPECT_EQ(world.FindByPath("Hero")->LocalPosition, (Vec3{3, 4, 5}));
  EXPECT_EQ(hero->Speed, 4.0f);
  EXPECT_EQ(hero->Lives, 3);  // left out: the constructor's value
  EXPECT_EQ(hero->Label, "none");
  // The reference is a full path from the scene root, not a path relative to Hero.
  EXPECT_EQ(hero->Target.Get(), title);
  EXPECT_EQ(hero->Partner.Get(), side);  // a later object of the file
  // Points of two and of three numbers may be mixed in one array; the short one gets z = 0.
  EXPECT_EQ(hero->Spots, (std::vector<Vec3>{{1, 2, 0}, {3, 4, 5}}));
  ASSERT_EQ(hero->Waves.size(), 1u);
  EXPECT_EQ(hero->Waves[0].Count, 2);
  // The file gives only Count for this wave, so the delay keeps the default of the Wave record,
  // just as a left-out component field does.
  EXPECT_EQ(hero->Waves[0].DelaySeconds, 0.5f);
  // OnCreate ran after the fixups; the inactive Home's Panel waits for activation.
  EXPECT_TRUE(hero->created);
  // This pointer was copied inside OnCreate. The checks on Target and Partner above would also
  // pass if references were filled in after OnCreate; this one and the next would not.
  EXPECT_EQ(hero->targetAtCreate, title);
  EXPECT_EQ(hero->partnerAtCreate, side);
  // Hero's Mover, Sidekick's Panel and Sidekick's Mover make three.
  EXPECT_EQ(createdCount, 3);
  // Components in file order, not sorted by name.
  const auto& sideComponents = world.FindByPath("Sidekick")->Components();
  ASSERT_EQ(sideComponents.size(), 2u);
  // Sorted keys would put Mover first, so this fails if the JSON is read into a container that
  // orders its keys.
  EXPECT_EQ(sideComponents[0]->TypeName(), "Panel");
  // Activating Home runs the OnCreate that was held back, taking the count from 3 to 4.
  home->SetActive(true);
  EXPECT_EQ(createdCount, 4);
}

// One refused scene: a label for the test output, the whole text of the file, and the start of the
// error it must give. Only the start is compared, so a case may leave out the tail of a long
// message.
struct BrokenFile {
  const char* what;
  const char* text;
  const char* expectedPrefix;
};

TEST_F(SceneLoaderTest, RawReferencesReachTheirHolderAndItsChildren) {
  // Paths start at the scene root even when the target lies below the holder, hence
  // Cart/Axle/Wheel and not Axle/Wheel.
  assets.Write("scenes/rig.json", R"({"objects": [
    {"name": "Cart", "Mover": {}, "Rig": {"Part": "Cart/Axle/Wheel", "Motor": "Cart"},
     "children": [{"name": "Axle", "children": [{"name": "Wheel"}]}]}
  ]})");
  LoadSceneFile(world, "scenes/rig.json");
  const Rig* rig = world.FindByPath("Cart")->GetComponent<Rig>();
  EXPECT_EQ(rig->Part, world.FindByPath("Cart/Axle/Wheel"));
  // The holder counts as part of its own subtree, and a path to an object yields the component of
  // the field's type on it.
  EXPECT_EQ(rig->Motor, world.FindByPath("Cart")->GetComponent<Mover>());
}

TEST_F(SceneLoaderTest, BrokenFilesStopTheLoadNamingFileAndPathAndLeaveNothingBehind) {
  // The misspelt field sits on a child of the template, so the error has to carry two locations:
  // the place in the scene that uses the template, then the place inside the template.
  assets.Write("templates/broken_tree.json",
               R"({"name": "Tree", "children": [{"name": "Leaf", "Mover": {"Sped": 1}}]})");
  assets.Write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "templates/loop.json"}]})");
  const BrokenFile cases[] = {
      {"syntax", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
       "scenes/broken.json: line 3, column 18: /objects/0: syntax error"},
      {"empty file", "", "scenes/broken.json: line 1, column 1: syntax error"},
      {"number too large", "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"rotation\": -1e400}]}",
       "scenes/broken.json: line 3, column 16: /objects/1/rotation: number too large: -1e400"},
      {"not an object", "[]", R"(scenes/broken.json: expected {"objects": [...]})"},
      {"no objects", "{}", R"(scenes/broken.json: expected {"objects": [...]})"},
      {"unknown top key", R"({"objects": [], "extra": 1})", R"(scenes/broken.json: /extra: unknown key "extra")"},
      {"object not an object", R"({"objects": [3]})", "scenes/broken.json: /objects/0: expected an object"},
      {"name type", R"({"objects": [{"name": 5}]})", "scenes/broken.json: /objects/0/name: expected a string"},
      {"position", R"({"objects": [{"position": [1]}]})",
       "scenes/broken.json: /objects/0/position: expected [x, y] or [x, y, z]"},
      {"scale", R"({"objects": [{"scale": "big"}]})", "scenes/broken.json: /objects/0/scale: expected a number"},
      {"active", R"({"objects": [{"active": 1}]})", "scenes/broken.json: /objects/0/active: expected true or false"},
      {"unknown component", R"({"objects": [{}, {"Nope": {}}]})",
       R"(scenes/broken.json: /objects/1/Nope: unknown component type "Nope")"},
      {"misspelt object key", R"({"objects": [{"positon": [1, 2]}]})",
       R"(scenes/broken.json: /objects/0/positon: unknown key "positon")"},
      {"component not an object", R"({"objects": [{"children": [{}, {"Mover": 1}]}]})",
       "scenes/broken.json: /objects/0/children/1/Mover: expected an object of Mover fields"},
      {"unknown field", R"({"objects": [{}, {"Mover": {"Speed": 2, "Sped": 1}}]})",
       R"(scenes/broken.json: /objects/1/Mover/Sped: unknown field "Sped")"},
      {"field type", R"({"objects": [{"Mover": {"Lives": 1.5}}]})",
       "scenes/broken.json: /objects/0/Mover/Lives: expected an integer"},
      {"record field", R"({"objects": [{"Mover": {"Waves": [{"Count": 1}, {"Cnt": 2}]}}]})",
       R"(scenes/broken.json: /objects/0/Mover/Waves/1/Cnt: unknown field "Cnt")"},
      {"dangling reference", R"({"objects": [{"name": "Canvas"}, {"Mover": {"Target": "Canvas/Nobody"}}]})",
       R"(scenes/broken.json: /objects/1/Mover/Target: no object "Canvas/Nobody" ("Canvas" has no child "Nobody"))"},
      {"missing root", R"({"objects": [{"Mover": {"Target": "Nowhere"}}]})",
       R"(scenes/broken.json: /objects/0/Mover/Target: no object "Nowhere")"},
      {"component missing", R"({"objects": [{"name": "Canvas"}, {"Mover": {"Partner": "Canvas"}}]})",
       R"(scenes/broken.json: /objects/1/Mover/Partner: object "Canvas" has no Mover)"},
      {"ambiguous", R"({"objects": [{"name": "Twin"}, {"name": "Twin"}, {"Mover": {"Target": "Twin"}}]})",
       R"(scenes/broken.json: /objects/2/Mover/Target: object path "Twin" is ambiguous)"},
      {"duplicate key", R"({"objects": [{"Mover": {"Speed": 1, "Speed": 2}}]})",
       R"(scenes/broken.json: /objects/0/Mover: duplicate key "Speed")"},
      {"children type", R"({"objects": [{"children": {}}]})",
       "scenes/broken.json: /objects/0/children: expected an array of objects"},
      {"missing template", R"({"objects": [{"template": "templates/missing.json"}]})",
       "scenes/broken.json: /objects/0/template: cannot load template: templates/missing.json: cannot open file"},
      {"broken template", R"({"objects": [{"name": "Ok", "Mover": {}}, {"template": "templates/broken_tree.json"}]})",
       R"(scenes/broken.json: /objects/1/template: cannot load template: templates/broken_tree.json: /children/0/Mover/Sped: unknown field "Sped")"},
      {"broken template field", R"({"objects": [{"Mover": {"Spawn": "templates/broken_tree.json"}}]})",
       "scenes/broken.json: /objects/0/Mover/Spawn: cannot load template: templates/broken_tree.json: /children/0/"},
      {"raw object reference to a sibling", R"({"objects": [{"name": "Door"}, {"name": "Line", "Rig": {"Part": "Door"}}]})",
       R"(scenes/broken.json: /objects/1/Rig/Part: object "Door" is outside "Line" and its children: a reference there must be an ObjectHandle or a ComponentRef)"},
      {"raw component reference to the parent",
       R"({"objects": [{"name": "Cart", "Mover": {}, "children": [{"name": "Wheel", "Rig": {"Motor": "Cart"}}]}]})",
       R"(scenes/broken.json: /objects/0/children/0/Rig/Motor: object "Cart" is outside "Cart/Wheel" and its children)"},
      {"template including itself", R"({"objects": [{"template": "templates/loop.json"}]})",
       R"(scenes/broken.json: /objects/0/template: cannot load template: templates/loop.json: /children/0/template: template "templates/loop.json" includes itself)"},
  };

  // An object that was there before the loads: a failed load has to remove what it built itself
  // and nothing else.
  auto& survivor = world.CreateObject("Survivor");
  survivor.AddComponent<Mover>();
  // Clears whatever adding the survivor's Mover counted, so that the check in the loop sees only
  // the loads.
  createdCount = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same path, which is why all the expected messages start with the
    // same file name.
    assets.Write("scenes/broken.json", c.text);
    const std::string message = ErrorOf([&] { LoadSceneFile(world, "scenes/broken.json"); });
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test. A load that throws nothing gives an empty message and fails here, as no
    // expected prefix is empty.
    EXPECT_EQ(message.rfind(c.expectedPrefix, 0), 0u) << message;
    // Only Survivor may remain. Several cases put a valid object before the broken one, so objects
    // already built must be taken back.
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(world.Roots().size(), 1u);
    EXPECT_EQ(createdCount, 0);
  }
  EXPECT_FALSE(survivor.IsDestroyed());
}

TEST_F(SceneLoaderTest, NestingTooDeepIsRefused) {
  std::string text = R"({"objects": [)";
  // Each round opens an object and an array, so 60 rounds nest 120 levels inside the outer two.
  // The loop below closes them all, leaving depth as the only thing wrong with the text.
  for (int i = 0; i < 60; ++i) text += R"({"children": [)";
  for (int i = 0; i < 60; ++i) text += "]}";
  text += "]}";
  assets.Write("scenes/deep.json", text);
  // The limit itself is not spelled out, so it can change without touching this test as long as it
  // stays below the depth built here.
  EXPECT_NE(ErrorOf([&] { LoadSceneFile(world, "scenes/deep.json"); }).find("nested deeper than"), std::string::npos);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(SceneLoaderTest, TemplateInstancesTakeTheFilesOverridesOnTheirRoot) {
  // References in a template are written from the template's root: Seat means the child of
  // whichever instance is being made.
  assets.Write("templates/table.json", R"({
    "name": "Table", "tag": "Table", "position": [9, 9], "active": true,
    "Mover": {"Speed": 2, "Label": "table", "Target": "Seat", "Spots": [[1, 1]], "Waves": [{"Count": 4}]},
    "children": [{"name": "Seat", "Mover": {"Target": ".", "Partner": ""}}]
  })");
  // Anchor points into an instance that comes later in the file, so template children must exist
  // before scene references are resolved.
  assets.Write("scenes/room.json", R"({"objects": [
    {"name": "Anchor", "Mover": {"Target": "Table2/Seat"}},
    {"template": "templates/table.json", "name": "Table2", "position": [1, 0],
     "Mover": {"Speed": 7, "Partner": "Anchor", "Spots": [[5, 5], [6, 6]]},
     "Panel": {},
     "children": [{"name": "Lamp"}]},
    {"template": "templates/table.json", "name": "Table3", "active": false}
  ]})");
  LoadSceneFile(world, "scenes/room.json");

  SceneObject* table2 = world.FindByPath("Table2");
  SceneObject* table3 = world.FindByPath("Table3");
  ASSERT_TRUE(table2 && table3);
  auto* mover = table2->GetComponent<Mover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(table2->Tag, "Table");                      // kept from the template
  EXPECT_EQ(table2->LocalPosition, (Vec3{1, 0, 0}));    // replaced
  EXPECT_EQ(mover->Speed, 7.0f);                        // field replaced
  EXPECT_EQ(mover->Label, "table");                     // not given: the template's value
  EXPECT_EQ(mover->Spots.size(), 2u);                   // an array is replaced whole
  ASSERT_EQ(mover->Waves.size(), 1u);
  EXPECT_EQ(mover->Waves[0].Count, 4);
  EXPECT_EQ(mover->Partner.Get(), world.FindByPath("Anchor")->GetComponent<Mover>());  // a scene path
  EXPECT_EQ(mover->Target.Get(), world.FindByPath("Table2/Seat"));                       // a template path
  EXPECT_NE(table2->GetComponent<Panel>(), nullptr);                               // added to the root
  // The file's children are added after the template's: Seat first, then Lamp.
  ASSERT_EQ(table2->Children().size(), 2u);
  EXPECT_EQ(table2->Children()[1]->Name, "Lamp");

  auto* seat = world.FindByPath("Table2/Seat")->GetComponent<Mover>();
  // Both references of the seat lead back to the root of its own copy, whatever name the scene
  // gave that root.
  EXPECT_EQ(seat->Target.Get(), table2);
  EXPECT_EQ(seat->Partner.Get(), mover);
  // From the scene, an instance is reached by its overriding name, Table2, and not by the
  // template's name, Table.
  EXPECT_EQ(world.FindByPath("Anchor")->GetComponent<Mover>()->Target.Get(), world.FindByPath("Table2/Seat"));

  // The other copy resolves inside itself, and its "active" beat the template's before any
  // component could be created.
  EXPECT_FALSE(table3->ActiveSelf());
  EXPECT_EQ(table3->GetComponent<Mover>()->Target.Get(), world.FindByPath("Table3/Seat"));
  EXPECT_EQ(table3->LocalPosition, (Vec3{9, 9, 0}));
  EXPECT_FALSE(table3->GetComponent<Mover>()->created);
  // Table3 adds nothing: its root is inactive, which holds back the seat's Mover below it too.
  EXPECT_EQ(createdCount, 1 + 2 + 1);  // Anchor, Table2 and its seat, Table2's Panel
}

TEST_F(SceneLoaderTest, SceneReloadThroughTheLoaderKeepsOnlySurvivingObjects) {
  // A scene's index is its position in this list: home is 0, game is 1 and broken is 2.
  assets.Write("scenes/scenes.json", R"(["scenes/home.json", "scenes/game.json", "scenes/broken.json"])");
  assets.Write("scenes/home.json", R"({"objects": [{"name": "Services", "Keeper": {}}, {"name": "Menu"}]})");
  // Services is not in this file: the reference falls back to the surviving object.
  assets.Write("scenes/game.json", R"({"objects": [{"name": "Board", "Mover": {"Target": "Services"}}]})");
  assets.Write("scenes/broken.json", R"({"objects": [{"name": "Half", "Mover": {"Target": "Nobody"}}]})");
  world.SetSceneLoader(SceneLoader());

  world.LoadSceneNow(0);
  // A handle, not a raw pointer, so that it can still be asked whether the object lives after
  // later loads.
  ObjectHandle services(world.FindByPath("Services"));
  ASSERT_TRUE(services.IsAlive());

  world.LoadScene(1);
  // LoadScene is followed by a step before its result is checked, whereas LoadSceneNow above needs
  // none.
  world.Step(1.0 / 60);
  // Menu went with its scene; Services stays and comes before the new Board.
  EXPECT_EQ(NamesOf(world.Roots()), (std::vector<std::string>{"Services", "Board"}));
  EXPECT_EQ(world.FindByPath("Board")->GetComponent<Mover>()->Target.Get(), services.Get());
  EXPECT_EQ(world.CurrentSceneIndex(), 1);

  // Back home: the new copy of Services removes itself, the original stays.
  world.LoadScene(0);
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  EXPECT_EQ(NamesOf(world.Roots()), (std::vector<std::string>{"Services", "Menu"}));
  EXPECT_TRUE(services.IsAlive());

  // A broken scene leaves only the survivors; the error comes back as text.
  const std::string error = TryLoadSceneNow(world, 2);
  EXPECT_EQ(error.rfind(R"(scenes/broken.json: /objects/0/Mover/Target: no object "Nobody")", 0), 0u) << error;
  // Menu from the previous scene is gone as well as the unfinished Half: a failed load does not
  // bring the old scene back.
  EXPECT_EQ(NamesOf(world.Roots()), (std::vector<std::string>{"Services"}));
  // With three scenes the valid indexes are 0 to 2, and the error names the list file because no
  // scene file was chosen.
  EXPECT_EQ(TryLoadSceneNow(world, 7), "scenes/scenes.json: no scene with index 7 (the list has 3)");
  // Two failures in a row leave the world able to load a good scene, whose reference to Services
  // again needs the survivor.
  EXPECT_EQ(TryLoadSceneNow(world, 1), "");
}

}  // namespace
}  // namespace platform::scene_test
