// An event of which every world has its own: a raise in one world calls only the handlers
// connected in that world, so worlds side by side in one process (tests, replays checked on
// threads) never hear each other. The WorldEvent object itself holds no handlers: it names the
// event and finds that world's Event (platform/events/event.h, with all its rules for raising,
// connecting and disconnecting), made on first use and gone with the world.
//
//   static inline WorldEvent<> OnStartGame{"OnStartGame"};                // a component's event
//   OnStartGame.Raise(GetWorld());                                        // raised in its world
//   Listen(GameManager::OnStartGame, &OrderBehavior::StartGame);          // heard in the listener's
//   Connection heard = GameManager::OnStartGame.In(world).Connect(...);   // tests, tools
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/world.h"

namespace platform {

namespace detail {

// One world's events, indexed by the slot each WorldEvent takes when it is made.
class WorldEvents {
 public:
  template <class... Args>
  Event<Args...>& Get(std::size_t slot, const std::string& name) {
    if (slot >= events.size()) events.resize(slot + 1);
    std::unique_ptr<HeldBase>& held = events[slot];
    if (!held) held = std::make_unique<Held<Args...>>(name);
    // The slot is the one WorldEvent<Args...>'s own, so the type is that one.
    return static_cast<Held<Args...>&>(*held).event;
  }

  static std::size_t NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
  }

 private:
  struct HeldBase {
    virtual ~HeldBase() = default;
  };
  template <class... Args>
  struct Held final : HeldBase {
    explicit Held(const std::string& name) : event(name) {}
    Event<Args...> event;
  };
  std::vector<std::unique_ptr<HeldBase>> events;
};

}  // namespace detail

template <class... Args>
class WorldEvent {
 public:
  explicit WorldEvent(std::string eventName) : name(std::move(eventName)), slot(detail::WorldEvents::NextSlot()) {}
  WorldEvent(const WorldEvent&) = delete;
  WorldEvent& operator=(const WorldEvent&) = delete;

  const std::string& Name() const { return name; }

  // This event in `world`: connect to it there, or ask how many listen.
  Event<Args...>& In(World& world) const {
    return world.State<detail::WorldEvents>().template Get<Args...>(slot, name);
  }

  // Calls the handlers connected in `world`, in the order they were connected.
  void Raise(World& world, Args... args) const { In(world).Raise(std::forward<Args>(args)...); }

 private:
  std::string name;
  std::size_t slot;
};

}  // namespace platform
