/*
 * Checks how long the states held by an engine context live and which context a thread sees as
 * current. Two small state types write to a shared journal from their destructors, so the order of
 * teardown can be compared as a list of strings. The second test nests scopes on one thread and
 * looks from another while both are open.
 */
#include "platform/core/engine_context.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Must point at a live list whenever a state below is destroyed, since the destructors write
// through it unchecked.
std::vector<std::string>* destroyed = nullptr;

struct Sprites {
  ~Sprites() { destroyed->push_back("sprites"); }
  int Made = 0;
};

// Made from the context, from another module's state (as the animation library is from the
// sprite library's): it must go first.
struct Animations {
  // Get makes the sprites while this constructor is still running, so they are finished first and,
  // torn down in reverse, outlive the animations.
  explicit Animations(EngineContext& context) : sprites(context.Get<Sprites>()) { ++sprites.Made; }
  ~Animations() { destroyed->push_back(sprites.Made == 1 ? "animations, sprites still there" : "?"); }
  Sprites& sprites;
};

TEST(EngineContext, EachStateIsMadeOnceAndGoesBeforeWhatItWasMadeFrom) {
  std::vector<std::string> order;
  destroyed = &order;
  {
    EngineContext context;
    Animations& animations = context.Get<Animations>();
    EXPECT_EQ(&context.Get<Animations>(), &animations);
    EXPECT_EQ(&context.Get<Sprites>(), &animations.sprites);
    EngineContext other;
    EXPECT_NE(&other.Get<Sprites>(), &animations.sprites) << "each context has its own";  // goes first
  }
  // The other context, declared last, dies first and gives the first entry; then context drops its
  // animations while Made still reads 1, and its sprites last.
  EXPECT_EQ(order, (std::vector<std::string>{"sprites", "animations, sprites still there", "sprites"}));
  destroyed = nullptr;
}

TEST(EngineContext, ScopesNestAndEachThreadStartsWithItsOwn) {
  EngineContext& own = EngineContext::Current();
  EXPECT_EQ(&EngineContext::Current(), &own) << "the same one each time";
  EngineContext outer;
  EngineContext inner;
  {
    const EngineContext::Scope a(outer);
    EXPECT_EQ(&EngineContext::Current(), &outer);
    {
      const EngineContext::Scope b(inner);
      EXPECT_EQ(&EngineContext::Current(), &inner);
      EngineContext* seenOnAnotherThread = nullptr;
      std::thread other([&] { seenOnAnotherThread = &EngineContext::Current(); });
      other.join();
      EXPECT_NE(seenOnAnotherThread, &inner) << "a scope is this thread's only";
      EXPECT_NE(seenOnAnotherThread, &own);
    }
    EXPECT_EQ(&EngineContext::Current(), &outer);
  }
  EXPECT_EQ(&EngineContext::Current(), &own);
}

}  // namespace
}  // namespace platform
