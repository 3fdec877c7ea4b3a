#include "platform/core/engine_context.h"

#include <memory>

namespace platform {
namespace {

thread_local EngineContext* current = nullptr;

// The context of a thread that has made none current: made on first use, gone with the thread.
// Once it has gone (a static destroyed after the main thread's own context logs), a context that
// is never destroyed takes its place, so nothing reads a destroyed one.
struct ThreadOwnContext {
  std::unique_ptr<EngineContext> context;
  ~ThreadOwnContext();
};
thread_local bool threadOwnContextGone = false;
thread_local ThreadOwnContext threadOwn;

ThreadOwnContext::~ThreadOwnContext() {
  context.reset();
  threadOwnContextGone = true;
}

EngineContext& ThreadsOwn() {
  if (threadOwnContextGone) {
    thread_local EngineContext* late = nullptr;
    if (!late) late = new EngineContext();  // never destroyed: the thread is ending
    return *late;
  }
  if (!threadOwn.context) threadOwn.context = std::make_unique<EngineContext>();
  return *threadOwn.context;
}

}  // namespace

EngineContext::EngineContext() = default;

EngineContext::~EngineContext() {
  for (auto it = madeInOrder.rbegin(); it != madeInOrder.rend(); ++it) it->destroy(it->state);
}

EngineContext& EngineContext::Current() { return current ? *current : ThreadsOwn(); }

EngineContext::Scope::Scope(EngineContext& context) : previous(current) { current = &context; }

EngineContext::Scope::~Scope() { current = previous; }

}  // namespace platform
