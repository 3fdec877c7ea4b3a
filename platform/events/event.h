// An event type per signature. Raising calls the handlers synchronously in the order they were
// connected; raising with no handler does nothing. A handler may connect, disconnect (itself or
// others) or destroy objects during a raise: one removed mid-raise is not called, one added
// mid-raise is called from the next raise on. A handler may even destroy the event it is called
// from: the raise finishes on the handler list it started with.
//
// To listen, a component calls Component::Listen, which ends the subscription with its object:
//   Listen(GameManager::OnStartGame, &OrderBehavior::StartGame);
// Anything else holds the Connection that Connect returns; the handler is called until the
// Connection is destroyed or disconnected, and the Connection stays safe when the event dies first:
//   Connection heard = OnStartGame.Connect([this] { Begin(); });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/engine_context.h"

namespace platform {

// Sees every raise (the headless trace writes one line per raised event): the hook of the engine
// context current on the raising thread (engine_context.h).
class EventTrace {
 public:
  using Hook = std::function<void(std::string_view eventName)>;
  static void SetHook(Hook hook) { HookRef() = std::move(hook); }
  static void Notify(std::string_view name) {
    if (HookRef()) HookRef()(name);
  }

 private:
  struct Slot {
    Hook hook;
  };
  static Hook& HookRef() { return EngineContext::Current().Get<Slot>().hook; }
};

namespace detail {

// What a Connection asks of the handler list of its event, whatever the event's arguments.
class HandlerListBase {
 public:
  virtual ~HandlerListBase() = default;
  virtual void Drop(std::uint64_t id) = 0;
  virtual bool Holds(std::uint64_t id) const = 0;
};

}  // namespace detail

// One handler added with Event::Connect. Move-only; the handler stays connected while the
// Connection lives, and goes when it is destroyed, assigned over or disconnected. Outliving the
// event is fine: it then reads disconnected.
class Connection {
 public:
  Connection() = default;
  Connection(Connection&& other) noexcept : list(std::move(other.list)), id(std::exchange(other.id, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      list = std::move(other.list);
      id = std::exchange(other.id, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto handlers = list.lock()) handlers->Drop(id);
    list.reset();
    id = 0;
  }
  bool IsConnected() const {
    auto handlers = list.lock();
    return handlers && handlers->Holds(id);
  }

 private:
  template <class... Args>
  friend class Event;
  Connection(std::weak_ptr<detail::HandlerListBase> handlers, std::uint64_t handlerId)
      : list(std::move(handlers)), id(handlerId) {}

  std::weak_ptr<detail::HandlerListBase> list;
  std::uint64_t id = 0;
};

template <class... Args>
class Event {
 public:
  explicit Event(std::string eventName = {}) : name(std::move(eventName)) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  const std::string& Name() const { return name; }

  // Adds any callable taking the event's arguments; it is called until the Connection ends.
  template <class F>
  [[nodiscard]] Connection Connect(F&& handler) {
    static_assert(std::is_invocable_v<F&, Args...>, "the handler must take the event's arguments");
    const std::uint64_t id = List().Add(std::function<void(Args...)>(std::forward<F>(handler)));
    return Connection(list, id);
  }

  void Raise(Args... args) {
    if (!name.empty()) EventTrace::Notify(name);
    if (!list) return;
    // Held for the raise: a handler may destroy this event.
    const std::shared_ptr<HandlerList> handlers = list;
    handlers->Raise(args...);
  }

  // Handlers connected now.
  std::size_t SubscriberCount() const { return list ? list->LiveCount() : 0; }

 private:
  struct Handler {
    std::uint64_t id;
    std::function<void(Args...)> call;
    bool live;
  };

  // Shared with the connections (weakly), so they outlive the event safely. Handlers are held
  // by pointer so the one being called stays put while others are added; removed ones are only
  // marked until no raise is running.
  class HandlerList final : public detail::HandlerListBase {
   public:
    std::uint64_t Add(std::function<void(Args...)> call) {
      const std::uint64_t id = nextId++;
      handlers.push_back(std::make_unique<Handler>(Handler{id, std::move(call), true}));
      return id;
    }
    void Drop(std::uint64_t id) override {
      for (auto& h : handlers)
        if (h->id == id) h->live = false;
      Compact();
    }
    bool Holds(std::uint64_t id) const override {
      for (const auto& h : handlers)
        if (h->id == id) return h->live;
      return false;
    }
    void Raise(Args&... args) {
      ++raising;
      const std::size_t count = handlers.size();
      for (std::size_t i = 0; i < count; ++i) {
        Handler* h = handlers[i].get();
        if (h->live) h->call(args...);
      }
      --raising;
      Compact();
    }
    std::size_t LiveCount() const {
      std::size_t n = 0;
      for (const auto& h : handlers) n += h->live ? 1 : 0;
      return n;
    }

   private:
    void Compact() {
      if (raising > 0) return;
      std::erase_if(handlers, [](const std::unique_ptr<Handler>& h) { return !h->live; });
    }

    std::vector<std::unique_ptr<Handler>> handlers;
    std::uint64_t nextId = 1;
    int raising = 0;
  };

  // Made at the first connection, so an event nobody listens to costs no allocation.
  HandlerList& List() {
    if (!list) list = std::make_shared<HandlerList>();
    return *list;
  }

  std::string name;
  std::shared_ptr<HandlerList> list;
};

}  // namespace platform
