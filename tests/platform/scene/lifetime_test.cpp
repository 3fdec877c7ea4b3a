// The engine carries lifetimes: a component destroyed while it listens to an event, while a tween
// it started on another object plays, and while a long-lived component refers to it, is never
// reached again: the event raised, the tween stepped and the reference read, in the frame it is
// destroyed and after it is freed. Run under the sanitizer preset, a stray call or read fails there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/world.h"
#include "platform/scene/world_event.h"
#include "platform/tween/tweens.h"

namespace platform {
namespace {

// Every call that reached an actor, by name.
std::vector<std::string> reached;

class Actor;

// Outlives the actors, as a manager kept across scene loads does.
class Keeper : public Component {
  PLATFORM_COMPONENT(Keeper)
 public:
  static inline WorldEvent<int> OnTick{"OnTick"};
  ComponentRef<Actor> Watched;
};

class Actor : public Component {
  PLATFORM_COMPONENT(Actor)
 public:
  SceneObject* Prop = nullptr;
  int Heard = 0;
  int Moves = 0;

  void OnCreate() override {
    Listen(Keeper::OnTick, &Actor::Hear);
    const TweenMaker tweens = Tweens::Of(*this);
    tweens.MoveTo(*Prop, {5, 0, 0}, 1.0f).SetLoops(kEndlessLoops, LoopType::Yoyo).OnUpdate([this] { Note("tween"); });
    tweens.NewSequence()
        .Append(tweens.ScaleTo(*Prop, 2.0f, 0.5f))
        .AppendCallback([this] { Note("sequence"); })
        .SetLoops(kEndlessLoops);
    StartRoutine(Wander(this));
  }
  void OnDestroy() override { Keeper::OnTick.Raise(GetWorld(), -1); }  // its own handler is gone by now

 private:
  void Hear(int) { Note("event"); }
  void Note(const char* what) {
    ++Moves;  // touches the actor: a freed one would show under the sanitizers
    reached.push_back(what);
  }
  static Routine Wander(Actor* self) {
    for (;;) {
      co_await NextFrame();
      self->Note("routine");
    }
  }
};

class LifetimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reached.clear();
    keeper = &world.CreateObject("Keeper").AddComponent<Keeper>();
    prop = &world.CreateObject("Prop");
    SceneObject& actorObject = world.CreateObject("Actor");
    actorObject.SetActive(false);  // OnCreate once its fields are set
    actor = &actorObject.AddComponent<Actor>();
    actor->Prop = prop;
    actorObject.SetActive(true);
    keeper->Watched = actor;
    world.Step(0.25);
    world.Step(0.25);
    Keeper::OnTick.Raise(world, 1);
    // Alive, every path reaches it.
    for (const char* what : {"event", "tween", "sequence", "routine"})
      EXPECT_NE(std::find(reached.begin(), reached.end(), what), reached.end()) << what;
    reached.clear();
  }

  // Raises, steps and reads everything that once led to the actor.
  void ReachForTheActor() {
    Keeper::OnTick.Raise(world, 2);
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_EQ(keeper->Watched.Get(), nullptr);
    EXPECT_FALSE(keeper->Watched);
  }

  World world;
  Keeper* keeper = nullptr;
  SceneObject* prop = nullptr;
  Actor* actor = nullptr;
};

TEST_F(LifetimeTest, ADestroyedActorIsReachedByNothingInItsLastFrameNorAfterItIsFreed) {
  const Vec3 propBefore = prop->LocalPosition;
  world.Destroy(actor->Object());
  // Still in memory until the end of the frame, but already out of reach.
  Keeper::OnTick.Raise(world, 2);
  EXPECT_FALSE(keeper->Watched);
  world.FlushDestroyed();
  ReachForTheActor();
  EXPECT_TRUE(reached.empty()) << reached.front();
  EXPECT_EQ(Keeper::OnTick.In(world).SubscriberCount(), 0u);
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
  EXPECT_EQ(Tweens::Of(world).PlayingCount(), 0u);
  EXPECT_EQ(prop->LocalPosition, propBefore);  // its tweens on the prop died with it
}

TEST_F(LifetimeTest, AnActorDestroyedDuringAFrameIsNotReachedLaterInThatFrame) {
  // The keeper destroys the actor from inside the raise; the routine, the tweens and a second
  // raise come later in the same frame, before the actor is freed.
  Connection destroyer = Keeper::OnTick.In(world).Connect([this](int value) {
    if (value == 3) world.Destroy(actor->Object());
  });
  Keeper::OnTick.Raise(world, 3);
  reached.clear();  // the actor heard this raise before the destroyer ran
  Keeper::OnTick.Raise(world, 4);
  ReachForTheActor();
  EXPECT_TRUE(reached.empty()) << reached.front();
}

TEST_F(LifetimeTest, ATweenOnAnotherObjectDiesWithThatObjectWhileItsMakerLivesOn) {
  world.Destroy(*prop);
  world.Step(0.25);
  world.Step(0.25);
  EXPECT_EQ(Tweens::Of(world).PlayingCount(), 0u);
  for (const std::string& what : reached) EXPECT_TRUE(what == "routine") << what;
  EXPECT_EQ(keeper->Watched, actor);  // the actor itself lives on
  Keeper::OnTick.Raise(world, 5);
  EXPECT_EQ(reached.back(), "event");
}

}  // namespace
}  // namespace platform
