// An event type per signature. Raising calls the handlers synchronously in subscription order;
// raising with no subscriber does nothing. A handler may subscribe, unsubscribe (itself or
// others) or destroy objects during a raise: a handler removed mid-raise is not called, one added
// mid-raise is called from the next raise on.
//
//   static Event<> OnStartGame{"OnStartGame"};
//   OnStartGame.Subscribe(this, &OrderBehavior::StartGame);    // in OnCreate / OnEnable
//   OnStartGame.Unsubscribe(this, &OrderBehavior::StartGame);  // in OnDestroy
//   OnStartGame.Raise();
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Sees every raise (the headless trace writes one line per raised event).
class EventTrace {
 public:
  using Hook = std::function<void(std::string_view eventName)>;
  static void SetHook(Hook hook) { HookRef() = std::move(hook); }
  static void Notify(std::string_view name) {
    if (HookRef()) HookRef()(name);
  }

 private:
  static Hook& HookRef() {
    static Hook hook;
    return hook;
  }
};

template <class... Args>
class Event {
 public:
  explicit Event(std::string eventName = {}) : name(std::move(eventName)) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  const std::string& Name() const { return name; }

  // Subscribes a member function of `target`. Subscribing the same pair twice calls it twice,
  // as a delegate list would.
  template <class T>
  void Subscribe(T* target, void (T::*method)(Args...)) {
    handlers.push_back({target, KeyOf(method), [target, method](Args... args) { (target->*method)(args...); }, true});
  }
  // Removes the latest subscription of this pair, if any.
  template <class T>
  void Unsubscribe(T* target, void (T::*method)(Args...)) {
    const auto key = KeyOf(method);
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
      if (it->live && it->target == target && it->key == key) {
        it->live = false;
        break;
      }
    }
    Compact();
  }
  // Removes every subscription of `target` (for objects that go away).
  void UnsubscribeAll(const void* target) {
    for (auto& h : handlers)
      if (h.target == target) h.live = false;
    Compact();
  }

  void Raise(Args... args) {
    if (!name.empty()) EventTrace::Notify(name);
    ++raising;
    const std::size_t count = handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!handlers[i].live) continue;
      auto call = handlers[i].call;  // the list may grow while this runs
      call(args...);
    }
    --raising;
    Compact();
  }

  std::size_t SubscriberCount() const {
    std::size_t n = 0;
    for (const auto& h : handlers) n += h.live ? 1 : 0;
    return n;
  }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class M>
  static Key KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member function pointer larger than expected");
    Key key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  void Compact() {
    if (raising > 0) return;
    std::erase_if(handlers, [](const Handler& h) { return !h.live; });
  }

  struct Handler {
    const void* target;
    Key key;
    std::function<void(Args...)> call;
    bool live;
  };
  std::string name;
  std::vector<Handler> handlers;
  int raising = 0;
};

}  // namespace platform
