/*
 * Checks ComponentRef, a reference to a component it does not own, and the order in which
 * components start up. A reference goes empty as soon as the object is marked for destruction and
 * stays empty even if a new component takes the same place. Scene files fill references by object
 * path, and a path that does not lead to the right component stops the load. Three small
 * components then show that OnStart waits until the whole scene or template copy has been created.
 */
#include "platform/scene/component_ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene_loader.h"
#include "tests/platform/scene/scene_test_support.h"

namespace platform::scene_test {
namespace {

// Refers to Movers it does not own, from a scene file, and says what it found at start-up.
class Watcher : public Component {
  PLATFORM_COMPONENT(Watcher)
 public:
  ComponentRef<Mover> Watched;
  // A null in the file stays as an empty entry, so positions match the file's list.
  std::vector<ComponentRef<Mover>> Crowd;
  static void Describe(FieldList<Watcher>& f) { f.Field("Watched", &Watcher::Watched).Field("Crowd", &Watcher::Crowd); }
};

class ComponentRefTest : public SceneFileTest {
 protected:
  void SetUp() override {
    SceneFileTest::SetUp();
    ComponentRegistry::Shared().Register<Watcher>();
  }
};

TEST_F(ComponentRefTest, ReadsEmptyFromTheMomentItsObjectIsDestroyedAndNeverFindsAReusedSlot) {
  Mover& mover = world.CreateObject("mover").AddComponent<Mover>();
  ComponentRef<Mover> ref = &mover;
  const ComponentRef<Mover> same(&mover);
  EXPECT_EQ(ref.Get(), &mover);
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref, same);
  EXPECT_EQ(ref, &mover);
  EXPECT_EQ(&ref->Object(), &mover.Object());

  world.Destroy(mover.Object());
  EXPECT_EQ(ref.Get(), nullptr);  // before the end of the frame
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref, nullptr);
  world.FlushDestroyed();
  Mover& next = world.CreateObject("next").AddComponent<Mover>();  // likely the same slot, and memory
  EXPECT_EQ(ref.Get(), nullptr);
  // A reference that knew only the address or the slot could match `next` here.
  EXPECT_FALSE(ref == &next);

  ref = &next;
  EXPECT_EQ(ref.Get(), &next);
  ref.Reset();
  EXPECT_EQ(ref, ComponentRef<Mover>());
  ref = nullptr;
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ComponentRefTest, UsingAnEmptyReferenceStopsWithAMessageSayingHowToFixIt) {
  const ComponentRef<Mover> empty;
  // EXPECT_DEATH runs the statement in a child process, so the abort does not end the tests, and
  // looks for the text in what the child wrote to stderr.
  EXPECT_DEATH((void)empty->Speed, "check it");
}

TEST_F(ComponentRefTest, SceneFilesFillItByPathLikeAComponentPointer) {
  // The watcher comes before the objects it names, so its paths can be resolved only once the
  // later objects exist.
  const auto roots = LoadSceneText(world, R"({"objects": [
    {"name": "Watcher", "Watcher": {"Watched": "Crowd/B", "Crowd": ["Crowd/A", null, "Crowd/B"]}},
    {"name": "Crowd", "children": [{"name": "A", "Mover": {}}, {"name": "B", "Mover": {"Label": "b"}}]}
  ]})", "scenes/watch.json");
  auto* watcher = world.FindByPath("Watcher")->GetComponent<Watcher>();
  Mover* a = world.FindByPath("Crowd/A")->GetComponent<Mover>();
  Mover* b = world.FindByPath("Crowd/B")->GetComponent<Mover>();
  ASSERT_TRUE(watcher && a && b);
  EXPECT_EQ(watcher->Watched, b);
  ASSERT_EQ(watcher->Crowd.size(), 3u);
  EXPECT_EQ(watcher->Crowd[0], a);
  EXPECT_EQ(watcher->Crowd[1], nullptr);
  EXPECT_EQ(watcher->Crowd[2], b);
  world.Destroy(b->Object());
  // There is no step or flush in between: a reference filled from a file empties at once too.
  EXPECT_FALSE(watcher->Watched);
}

TEST_F(ComponentRefTest, ABadReferenceStopsTheLoadNamingTheFileAndThePath) {
  struct Case {
    // Raw JSON, so a path carries its own quotes and the 3 is a number.
    const char* watched;
    const char* error;
  };
  const Case cases[] = {
      {R"("Plain")", R"(scenes/bad.json: /objects/0/Watcher/Watched: object "Plain" has no Mover)"},
      {R"("Nobody")", R"(scenes/bad.json: /objects/0/Watcher/Watched: no object "Nobody")"},
      {"3", "scenes/bad.json: /objects/0/Watcher/Watched: expected the path of an object with a Mover"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"objects": [{"name": "W", "Watcher": {"Watched": )") + c.watched +
                             R"(}}, {"name": "Plain"}]})";
    EXPECT_EQ(ErrorOf([&] { LoadSceneText(world, text, "scenes/bad.json"); }), c.error) << c.watched;
    EXPECT_EQ(world.ObjectCount(), 0u);
  }
}

// ---- start-up order -----------------------------------------------------------------------------

// Registers itself when created, as the managers do.
class Registry : public Component {
  PLATFORM_COMPONENT(Registry)
 public:
  // Shared by all worlds: the Registry created last, or null once that one is destroyed.
  static inline Registry* Registered = nullptr;
  void OnCreate() override { Registered = this; }
  ~Registry() override {
    // A newer Registry may have taken the place, and the end of an older one must not clear it.
    if (Registered == this) Registered = nullptr;
  }
  static void Describe(FieldList<Registry>&) {}
};

// Reads the registry at start-up, as HomeUI reads the managers.
class Client : public Component {
  PLATFORM_COMPONENT(Client)
 public:
  // Stays null until OnStart has run, which is how the test sees that a fresh copy has not started
  // yet.
  Registry* seenAtStart = nullptr;
  void OnStart() override { seenAtStart = Registry::Registered; }
  static void Describe(FieldList<Client>&) {}
};

// Makes a copy of a template in its first OnUpdate, mid-frame.
class Spawner : public Component {
  PLATFORM_COMPONENT(Spawner)
 public:
  const Template* Spawn = nullptr;
  SceneObject* copy = nullptr;
  void OnUpdate() override {
    // `copy` doubles as the flag that keeps later updates from making more. Spawn must be set
    // before the first update, since it is dereferenced here.
    if (!copy) copy = &Instantiate(GetWorld(), *Spawn, {}, 0.0f);
  }
  static void Describe(FieldList<Spawner>& f) { f.Field("Spawn", &Spawner::Spawn); }
};

TEST_F(ComponentRefTest, StartUpRunsOnceTheWholeSceneOrTemplateCopyExistsWhateverTheFileOrder) {
  auto& registry = ComponentRegistry::Shared();
  registry.Register<Registry>();
  registry.Register<Client>();
  registry.Register<Spawner>();
  for (const char* text : {R"({"objects": [{"name": "C", "Client": {}}, {"name": "R", "Registry": {}}]})",
                           R"({"objects": [{"name": "R", "Registry": {}}, {"name": "C", "Client": {}}]})"}) {
    // One world per file order: its end destroys the Registry, which clears Registered before the
    // next round.
    World scene;
    LoadSceneText(scene, text, "scenes/order.json");
    scene.Step(1.0 / 60);
    EXPECT_EQ(scene.FindByPath("C")->GetComponent<Client>()->seenAtStart,
              scene.FindByPath("R")->GetComponent<Registry>())
        << text;
  }

  // Client sits on the root and Registry on its child, so a Client started as soon as its own
  // object was made would find no Registry.
  assets.Write("templates/pair.json", R"({"name": "Pair", "Client": {}, "children": [{"name": "R", "Registry": {}}]})");
  auto& spawner = world.CreateObject("spawner").AddComponent<Spawner>();
  spawner.Spawn = Templates::Load("templates/pair.json");
  ASSERT_NE(spawner.Spawn, nullptr);
  world.Step(1.0 / 60);  // the spawner starts and makes the copy in its OnUpdate
  ASSERT_NE(spawner.copy, nullptr);
  auto* client = spawner.copy->GetComponent<Client>();
  EXPECT_EQ(client->seenAtStart, nullptr);  // not started in the frame it was made
  world.Step(1.0 / 60);
  EXPECT_EQ(client->seenAtStart, spawner.copy->Find("R")->GetComponent<Registry>());
}

}  // namespace
}  // namespace platform::scene_test
