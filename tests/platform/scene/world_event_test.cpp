// Events of which each world has its own: two worlds side by side (as replays checked on threads
// are) hear only their own raises, a listener destroyed in the middle of a raise is not called,
// and a connection outliving its world is safe. Under the sanitizer preset a stray call fails.
#include "platform/scene/world_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

class Announcer : public Component {
  PLATFORM_COMPONENT(Announcer)
 public:
  static inline WorldEvent<int> OnAnnounce{"OnAnnounce"};
};

class Hearer : public Component {
  PLATFORM_COMPONENT(Hearer)
 public:
  std::vector<int> Heard;
  void OnCreate() override { Listen(Announcer::OnAnnounce, &Hearer::Hear); }

 private:
  void Hear(int value) { Heard.push_back(value); }
};

TEST(WorldEventTest, TwoWorldsSideBySideHearOnlyTheirOwnRaises) {
  World left;
  World right;
  Hearer& leftHearer = left.CreateObject("Hearer").AddComponent<Hearer>();
  Hearer& rightHearer = right.CreateObject("Hearer").AddComponent<Hearer>();
  std::vector<std::string> connected;
  Connection leftTool = Announcer::OnAnnounce.In(left).Connect([&](int v) { connected.push_back("left " + std::to_string(v)); });

  Announcer::OnAnnounce.Raise(left, 1);
  Announcer::OnAnnounce.Raise(right, 2);
  Announcer::OnAnnounce.Raise(right, 3);

  EXPECT_EQ(leftHearer.Heard, std::vector<int>{1});
  EXPECT_EQ(rightHearer.Heard, (std::vector<int>{2, 3}));
  EXPECT_EQ(connected, std::vector<std::string>{"left 1"});
  EXPECT_EQ(Announcer::OnAnnounce.In(left).SubscriberCount(), 2u);
  EXPECT_EQ(Announcer::OnAnnounce.In(right).SubscriberCount(), 1u);
  EXPECT_EQ(Announcer::OnAnnounce.In(right).Name(), "OnAnnounce");
}

TEST(WorldEventTest, AListenerDestroyedByAnEarlierHandlerOfTheSameRaiseIsNotCalled) {
  // Marked destroyed, and also freed at once (a tool flushing mid-raise): either way the later
  // listener's handler is skipped, and the freed one's is never touched.
  for (const bool freeAtOnce : {false, true}) {
    SCOPED_TRACE(freeAtOnce ? "freed mid-raise" : "marked mid-raise");
    World world;
    Hearer* victim = nullptr;
    int destroyerCalls = 0;
    Connection destroyer = Announcer::OnAnnounce.In(world).Connect([&](int) {
      ++destroyerCalls;
      world.Destroy(victim->Object());
      if (freeAtOnce) world.FlushDestroyed();
    });
    victim = &world.CreateObject("Victim").AddComponent<Hearer>();
    Hearer& survivor = world.CreateObject("Survivor").AddComponent<Hearer>();

    Announcer::OnAnnounce.Raise(world, 7);

    EXPECT_EQ(destroyerCalls, 1);
    EXPECT_EQ(survivor.Heard, std::vector<int>{7});
    if (!freeAtOnce) {
      EXPECT_TRUE(victim->Heard.empty());
    }
    destroyer.Disconnect();
    world.FlushDestroyed();
    Announcer::OnAnnounce.Raise(world, 8);
    EXPECT_EQ(survivor.Heard, (std::vector<int>{7, 8}));
    EXPECT_EQ(Announcer::OnAnnounce.In(world).SubscriberCount(), 1u);
  }
}

TEST(WorldEventTest, AConnectionThatOutlivesItsWorldReadsDisconnected) {
  Connection kept;
  {
    auto world = std::make_unique<World>();
    kept = Announcer::OnAnnounce.In(*world).Connect([](int) {});
    EXPECT_TRUE(kept.IsConnected());
  }
  EXPECT_FALSE(kept.IsConnected());
  kept.Disconnect();
}

}  // namespace
}  // namespace platform
