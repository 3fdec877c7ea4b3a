#include "platform/events/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  Event<>* event = nullptr;
  Listener* victim = nullptr;
  void Hear() { log->push_back(name); }
  void HearAndLeave() {
    log->push_back(name);
    event->Unsubscribe(this, &Listener::HearAndLeave);
  }
  void HearAndRemoveOther() {
    log->push_back(name);
    event->Unsubscribe(victim, &Listener::Hear);
  }
};

TEST(EventTest, RaisesInSubscriptionOrderAndToleratesChangesDuringARaise) {
  std::vector<std::string> log;
  Event<> event("OnTest");
  Listener a{&log, "a", &event}, b{&log, "b", &event}, c{&log, "c", &event};
  b.victim = &c;
  event.Subscribe(&a, &Listener::HearAndLeave);
  event.Subscribe(&b, &Listener::HearAndRemoveOther);
  event.Subscribe(&c, &Listener::Hear);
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
  EventTrace::SetHook(nullptr);
  EXPECT_EQ(traced, (std::vector<std::string>{"OnNumber"}));
}

TEST(EventTest, PassesArgumentsAndUnsubscribesByHandler) {
  struct Sink {
    int total = 0;
    void Add(int v) { total += v; }
    void Twice(int v) { total += 2 * v; }
  } sink;
  Event<int> event;
  event.Subscribe(&sink, &Sink::Add);
  event.Subscribe(&sink, &Sink::Twice);
  event.Raise(1);
  event.Unsubscribe(&sink, &Sink::Add);  // only that handler goes
  event.Raise(1);
  EXPECT_EQ(sink.total, 5);
}

}  // namespace
}  // namespace platform
