/*
 * Checks an event's subscriber list through the Connection objects that Connect returns. Handlers
 * append to a log, so its contents show who ran and in which order. Several tests change the list,
 * or destroy the event, from inside a handler while a raise is under way.
 */
#include "platform/events/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

TEST(EventTest, RaisesInConnectionOrderAndToleratesChangesDuringARaise) {
  std::vector<std::string> log;
  Event<> event("OnTest");
  // Declared ahead of the handlers, which capture these by reference and disconnect through them
  // during the raise.
  Connection a, b, c;
  a = event.Connect([&] {
    log.push_back("a");
    a.Disconnect();  // itself
  });
  b = event.Connect([&] {
    log.push_back("b");
    c.Disconnect();  // one later in this raise
  });
  c = event.Connect([&] { log.push_back("c"); });
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));  // c was removed before its turn
  log.clear();
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, RaisingWithoutSubscribersDoesNothingAndTraceSeesTheName) {
  std::vector<std::string> traced;
  EventTrace::SetHook([&](std::string_view name) { traced.emplace_back(name); });
  Event<int> event("OnNumber");
  event.Raise(3);
  // The hook outlives this scope unless cleared, and it holds a reference to the local vector.
  EventTrace::SetHook(nullptr);
  EXPECT_EQ(traced, (std::vector<std::string>{"OnNumber"}));
}

// ---- connections ------------------------------------------------------------------------------

TEST(EventTest, AConnectionCallsItsHandlerUntilItEndsByDisconnectDestructionOrAssignment) {
  Event<int> event;
  std::vector<std::string> log;
  // Each handler copies its name but refers to the shared log, so an entry such as "b2" tells both
  // the handler and the value raised.
  auto note = [&log](std::string name) { return [&log, name](int v) { log.push_back(name + std::to_string(v)); }; };
  Connection a = event.Connect(note("a"));
  Connection b = event.Connect(note("b"));
  // The optional lets reset() run the connection's destructor in the middle of the test.
  std::optional<Connection> c{event.Connect(note("c"))};
  event.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1"}));

  a.Disconnect();
  c.reset();
  Connection moved = std::move(b);  // the handler goes with the move, still connected
  EXPECT_FALSE(b.IsConnected());    // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(moved.IsConnected());
  log.clear();
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b2"}));

  moved = event.Connect(note("d"));  // assigning over ends the handler it held
  log.clear();
  event.Raise(3);
  EXPECT_EQ(log, (std::vector<std::string>{"d3"}));
  EXPECT_FALSE(a.IsConnected());
  EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, AConnectionOutlivingItsEventReadsDisconnectedAndEndsSafely) {
  // Lives outside the inner block so that the event is destroyed first.
  Connection kept;
  {
    Event<> event;
    kept = event.Connect([] {});
    EXPECT_TRUE(kept.IsConnected());
  }
  EXPECT_FALSE(kept.IsConnected());
  kept.Disconnect();
}

TEST(EventTest, AHandlerAddedDuringARaiseIsCalledFromTheNextRaiseOn) {
  Event<> event;
  std::vector<std::string> log;
  std::vector<Connection> added;
  Connection first = event.Connect([&] {
    log.push_back("first");
    // Adds on the first raise only; without this check each raise would subscribe two more
    // handlers.
    if (added.empty()) {
      added.push_back(event.Connect([&log] { log.push_back("second"); }));
      added.push_back(event.Connect([&log] { log.push_back("third"); }));
    }
  });
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  event.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(EventTest, AHandlerMayDestroyTheEventItIsCalledFromAndTheRaiseFinishes) {
  auto event = std::make_unique<Event<>>("OnGone");
  std::vector<std::string> log;
  Connection before = event->Connect([&log] { log.push_back("before"); });
  // Captures the owning pointer by reference, since it has to reset it while Raise is still
  // running on the event. The handler after it is still called, though the event is gone by then.
  Connection destroyer = event->Connect([&] {
    log.push_back("destroyer");
    event.reset();
  });
  Connection after = event->Connect([&log] { log.push_back("after"); });
  event->Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "destroyer", "after"}));
  EXPECT_FALSE(destroyer.IsConnected());
  EXPECT_FALSE(before.IsConnected());
}

}  // namespace
}  // namespace platform
