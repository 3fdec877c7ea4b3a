// Base of everything attached to a scene object. The world calls the virtual hooks:
//   OnCreate         once, "when created": the component exists, its configured fields are filled
//                    (references resolved) and its object is active for the first time
//                    (AddComponent on an active object: at once). A loaded scene or a template
//                    copy gets its OnCreate calls once the whole file or copy exists, one
//                    component after another in file order, so other objects' OnCreate
//                    may not have run yet: do only what needs nothing of them here (register
//                    itself, ClaimUnique, Listen, take siblings).
//   OnEnable/Disable when the object becomes active or inactive in the hierarchy
//   OnStart          once, "when it first becomes active": at the start of the first frame after
//                    its OnCreate, before its first OnPhysicsStep and OnUpdate. By then every
//                    active object of the scene it was loaded with (or of the template copy it came
//                    with, even one made mid-frame) exists and has run OnCreate, so start-up work
//                    that reads other objects or the managers goes here. No behaviour may depend on
//                    the order of objects in a file.
//   OnUpdate         every frame while active (DeltaTime() is this frame's game time)
//   OnPhysicsStep    every fixed physics step while active
//   OnPointerPress / OnPointerRelease   the primary pointer pressed over this object's collision
//                    area / released after such a press (wherever the release happens)
//   OnTriggerEnter / Stay / Exit, OnContact / Stay / Exit   from the physics world, after each step
//   OnDestroy        when the object is destroyed (deferred to the end of the frame)
//
// Lifetimes are the engine's: from the moment its object is destroyed (World::Destroy marks it at
// once; it is freed at the end of the frame) no handler connected with Listen is called, no timed
// routine of it resumes, no tween made through Tweens::Of(*this) runs a callback, and every
// ComponentRef to it reads empty. At the end of the frame its connections end, then OnDisable and
// OnDestroy run, so no component needs an OnDestroy only to stop listening.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/assert.h"
#include "platform/events/event.h"
#include "platform/scene/routine.h"

namespace platform {

class SceneObject;
class World;
class GameClock;
template <class... Args>
class WorldEvent;

class Component {
 public:
  virtual ~Component();
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnPointerPress() {}
  virtual void OnPointerRelease() {}
  virtual void OnTriggerEnter(SceneObject& /*other*/) {}
  virtual void OnTriggerStay(SceneObject& /*other*/) {}
  virtual void OnTriggerExit(SceneObject& /*other*/) {}
  virtual void OnContact(SceneObject& /*other*/) {}
  virtual void OnContactStay(SceneObject& /*other*/) {}
  virtual void OnContactExit(SceneObject& /*other*/) {}
  virtual void OnDestroy() {}

  // The registered type name (as written in scene files).
  virtual std::string_view TypeName() const = 0;

  SceneObject& Object() const { return *owner; }
  // False only before the component is attached (between Make and AddComponent / Attach).
  bool HasObject() const { return owner != nullptr; }
  World& GetWorld() const;
  const GameClock& Clock() const;
  float DeltaTime() const;

  // Active in the hierarchy and enabled (asked for every component every frame: inline).
  inline bool IsActive() const;
  bool Enabled = true;

  // Whether this component's type overrides OnPointerPress or OnPointerRelease (pointer routing
  // passes a press on to an ancestor when no component of the object does).
  bool HandlesPointer() const { return handlesPointer; }

  // The one T of this world (a manager registered through UniqueComponent, or any service of
  // World::Service), or nullptr: Unique<GameManager>().
  template <class T>
  T* Unique() const;
  // The one T of this world, for a component whose type declares it needs T (component_needs.h):
  // a scene or template copy without one was refused at load. Not from OnDisable or OnDestroy.
  template <class T>
  T& Needed() const;

  // A sibling component of type T on the same object, or nullptr.
  template <class T>
  T* GetSibling() const;

  // Timed routines owned by this component; they stop when its object is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);

  // Calls `method` of this component on every raise of `event` until this component's object is
  // destroyed (not once Destroy has marked it, even within the frame). `T` is this component's own
  // type (or a base of it): Listen(GameManager::OnStartGame, &OrderBehavior::StartGame).
  template <class T, class... Args>
  void Listen(Event<Args...>& event, void (T::*method)(Args...));
  // The same for an event of which each world has its own: heard in this component's world only.
  template <class T, class... Args>
  void Listen(const WorldEvent<Args...>& event, void (T::*method)(Args...));

  // The first world service this component's type declares it needs (component_needs.h) that its
  // world lacks, or "" (also for a type that declares none).
  std::string_view MissingNeed() const { return missingNeed && owner ? missingNeed(GetWorld()) : std::string_view(); }

  // Makes a T that knows which per-frame hooks T overrides (AddComponent<T> and the component
  // registry make components this way). The world calls OnUpdate and OnPhysicsStep only on
  // components that override them; one attached from elsewhere gets both calls, to be safe.
  template <class T, class... Args>
  static std::unique_ptr<T> Make(Args&&... args);

 private:
  friend class SceneObject;
  friend class World;
  // Whether T declares its own OnUpdate / OnPhysicsStep (or a base between T and Component does):
  // name lookup finds Component's only when none does. Unknown (not accessible here) counts as yes.
  template <class T>
  static constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::OnUpdate; }) return !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    return true;
  }
  template <class T>
  static constexpr bool OverridesPhysicsStep() {
    if constexpr (requires { &T::OnPhysicsStep; })
      return !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
    return true;
  }

  template <class T>
  static constexpr bool OverridesPointer() {
    if constexpr (requires { &T::OnPointerPress; &T::OnPointerRelease; })
      return !std::is_same_v<decltype(&T::OnPointerPress), void (Component::*)()> ||
             !std::is_same_v<decltype(&T::OnPointerRelease), void (Component::*)()>;
    return true;
  }

  SceneObject* owner = nullptr;
  std::string_view (*missingNeed)(const World& world) = nullptr;
  std::vector<Connection> listening;
  bool created = false;
  bool started = false;
  bool hasUpdate = true;
  bool hasPhysicsStep = true;
  bool handlesPointer = true;
};

// Stamps a component class with its scene-file name.
#define PLATFORM_COMPONENT(Name)                                   \
 public:                                                           \
  static constexpr std::string_view StaticTypeName = #Name;        \
  std::string_view TypeName() const override { return StaticTypeName; }

}  // namespace platform

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/scene/world_event.h"

inline bool platform::Component::IsActive() const {
  return Enabled && owner && owner->ActiveInHierarchy() && !owner->IsDestroyed();
}

template <class T, class... Args>
std::unique_ptr<T> platform::Component::Make(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->hasUpdate = OverridesUpdate<T>();
  component->hasPhysicsStep = OverridesPhysicsStep<T>();
  component->handlesPointer = OverridesPointer<T>();
  if constexpr (requires(const World& world) { T::Needs::Missing(world); }) component->missingNeed = &T::Needs::Missing;
  return component;
}

template <class T>
T* platform::Component::Unique() const {
  return owner->GetWorld().template Service<T>();
}

template <class T>
T& platform::Component::Needed() const {
  T* found = Unique<T>();
  PLATFORM_ASSERT(found != nullptr,
                  "a needed service is missing: declare it in the component type's Needs, and give the world one "
                  "(a scene's load checks the needs; AddComponent in code does not)");
  return *found;
}

template <class T>
T* platform::Component::GetSibling() const {
  return owner->GetComponent<T>();
}

template <class T, class... Args>
void platform::Component::Listen(Event<Args...>& event, void (T::*method)(Args...)) {
  static_assert(std::is_base_of_v<Component, T>, "Listen takes a member function of a component type");
  PLATFORM_ASSERT(owner != nullptr, "Listen from OnCreate or later, once the component is attached to an object");
  T* self = dynamic_cast<T*>(this);
  PLATFORM_ASSERT(self != nullptr,
                  "Listen takes a member function of the listening component's own type: call it from that component");
  const SceneObject* object = owner;
  listening.push_back(event.Connect([self, object, method](Args... args) {
    if (!object->IsDestroyed()) (self->*method)(std::forward<Args>(args)...);
  }));
}

template <class T, class... Args>
void platform::Component::Listen(const WorldEvent<Args...>& event, void (T::*method)(Args...)) {
  PLATFORM_ASSERT(owner != nullptr, "Listen from OnCreate or later, once the component is attached to an object");
  Listen(event.In(GetWorld()), method);
}
