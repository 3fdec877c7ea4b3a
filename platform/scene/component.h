// Base of everything attached to a scene object. The world calls the virtual hooks:
//   OnCreate         once, when the component exists with its configured fields filled and its
//                    object is first active (for a loaded scene: after every object of the file
//                    exists and references are resolved)
//   OnEnable/Disable when the object becomes active or inactive in the hierarchy
//   OnStart          once, before its first OnUpdate
//   OnUpdate         every frame while active (DeltaTime() is this frame's game time)
//   OnPhysicsStep    every fixed physics step while active
//   OnPointerPress / OnPointerRelease   the primary pointer pressed over this object's collision
//                    area / released after such a press (wherever the release happens)
//   OnTriggerEnter / Stay / Exit, OnContact / Stay / Exit   from the physics world, after each step
//   OnDestroy        when the object is destroyed (deferred to the end of the frame)
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/scene/routine.h"

namespace platform {

class SceneObject;
class World;
class GameClock;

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
  World& GetWorld() const;
  const GameClock& Clock() const;
  float DeltaTime() const;

  // Active in the hierarchy and enabled (asked for every component every frame: inline).
  inline bool IsActive() const;
  bool Enabled = true;

  // Whether this component's type overrides OnPointerPress or OnPointerRelease (pointer routing
  // passes a press on to an ancestor when no component of the object does).
  bool HandlesPointer() const { return handlesPointer; }

  // A sibling component of type T on the same object, or nullptr.
  template <class T>
  T* GetSibling() const;

  // Timed routines owned by this component; they stop when its object is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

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
  return component;
}

template <class T>
T* platform::Component::GetSibling() const {
  return owner->GetComponent<T>();
}
