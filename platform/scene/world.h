// The running game: every scene object, the clock, the timed routines and the engine systems,
// and the frame. One World per run (tests make their own). There is no global current world:
// components reach theirs through GetWorld(), and the engine and tests hold theirs. A world
// belongs to one engine context (its engine's: asset root, caches, log and trace sinks).
//
// A frame (Step):
//   1. the clock advances; systems' OnFrameBegin (input)
//   2. components created since the last frame get OnStart
//   3. fixed physics steps for the game time accumulated: components' OnPhysicsStep, then
//      systems' OnPhysicsStep (the physics world steps and reports triggers and contacts)
//   4. systems' OnBeforeUpdate (pointer press and release routing)
//   5. components' OnUpdate, in creation order
//   6. timed routines whose wait is over resume
//   7. systems' OnAfterUpdate (tweens)
//   8. objects destroyed during the frame go; a requested scene load happens
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/random.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world_system.h"

namespace platform {

class Component;

class World {
 public:
  // In the engine context current on this thread, or in `context` (which outlives the world).
  World();
  explicit World(EngineContext& context);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Marks the object and its children destroyed now and removes them at the end of the frame.
  void Destroy(SceneObject& object);
  // How many calls to Destroy have marked objects so far. While it stays the same no object has
  // been destroyed, so a system holding object pointers need not look at each one again.
  std::uint64_t DestroyCount() const { return destroyCount; }
  SceneObject* Get(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots.size()) return nullptr;
    const Slot& slot = slots[index];
    if (slot.generation != generation || !slot.object || slot.object->destroyed) return nullptr;
    return slot.object.get();
  }
  SceneObject* FindWithTag(std::string_view tag) const;
  // A root object by path of names ("Canvas/HomePanel"), or nullptr.
  SceneObject* FindByPath(std::string_view path) const;
  const std::vector<SceneObject*>& Roots() const { return roots; }
  std::size_t ObjectCount() const;
  // The root of this object's tree survives scene loads.
  void KeepAcrossLoads(SceneObject& object);

  // Calls OnCreate on components attached without it (the scene loader creates a whole file's
  // objects first, then calls this once).
  void CreatePendingComponents();

  // The engine context this world belongs to. The world makes it current on the calling thread
  // while it steps, loads, makes, creates and destroys (so whoever drives it, its components read
  // its engine's assets and write to its engine's log and trace).
  EngineContext& Context() const { return *context; }

  // Time and routines.
  GameClock& Clock() { return clock; }
  const GameClock& Clock() const { return clock; }
  RoutineScheduler& Routines() { return routines; }

  // The game's random source: every draw of this world's game comes from it (seed 1 unless the
  // program or a test seeds it).
  Random& RandomSource() { return random; }

  // The frame.
  void Step(double unscaledDeltaSeconds);
  // Runs the end-of-frame work now (tests and tools that build objects outside a frame).
  void FlushDestroyed();

  // Scenes. Loading is deferred to the end of the frame; the loader is set by the scene module.
  using SceneLoader = std::function<void(World&, int sceneIndex)>;
  void SetSceneLoader(SceneLoader loader) { sceneLoader = std::move(loader); }
  void LoadScene(int sceneIndex);
  // Unloads everything not kept across loads and loads the scene now (between frames only).
  void LoadSceneNow(int sceneIndex);
  int CurrentSceneIndex() const { return currentScene; }
  // Scenes loaded so far (a drawer tells a new scene from the last one by it, even the same one).
  std::uint64_t SceneLoadCount() const { return sceneLoads; }

  // Systems, found by type.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systemsByType[std::type_index(typeid(T))] = system.get();
    systems.push_back(std::move(system));
    SortSystems();
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemsByType.find(std::type_index(typeid(T)));
    return it == systemsByType.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Per-world state of an engine module that takes no part in the frame (the screen, the
  // drawing registries): one default-made T per world, made on first use (safe inside any hook,
  // unlike AddSystem) and destroyed after every object.
  template <class T>
  T& State() {
    const std::type_index type(typeid(T));
    auto it = states.find(type);
    if (it == states.end())
      it = states.emplace(type, StatePtr(new T(), [](void* state) { delete static_cast<T*>(state); })).first;
    return *static_cast<T*>(it->second.get());
  }

  // Services: at most one T per world, found by type (the save store, the game services, the
  // world's unique components, what one manager offers another). A plain registration reads as set
  // until it is replaced or cleared; one held by a scene object reads empty from the moment that
  // object is destroyed (World::Destroy marks it), so nobody reaches a component on its way out.
  //
  //   world.SetService<SaveStore>(&store);                   // the engine, or a test
  //   world.SetService<QueueControl>(*this, Object());       // a component, for as long as it lives
  //   if (SaveStore* store = world.Service<SaveStore>()) ...
  template <class T>
  T* Service() const {
    const std::size_t slot = ServiceSlot<T>();
    if (slot >= services.size()) return nullptr;
    const RegisteredService& service = services[slot];
    if (service.held && !service.holder.IsAlive()) return nullptr;
    return static_cast<T*>(service.pointer);
  }
  template <class T>
  void SetService(T* service) {
    RegisteredService& registered = ServiceEntry(ServiceSlot<T>());
    registered = RegisteredService{static_cast<void*>(service), ObjectHandle(), false};
  }
  template <class T>
  void SetService(T& service, const SceneObject& holder) {
    RegisteredService& registered = ServiceEntry(ServiceSlot<T>());
    registered = RegisteredService{static_cast<void*>(&service), ObjectHandle(&holder), true};
  }

  // Hooks for the object and component lifecycle (used by SceneObject).
  void OnComponentAttached(Component& component, bool callCreate);
  void OnActiveChanged(SceneObject& object);

 private:
  struct Slot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 1;
  };
  void RemoveRoot(SceneObject& object);
  void SortSystems();
  void CreateComponent(Component& component);

  struct RegisteredService {
    void* pointer = nullptr;
    ObjectHandle holder;
    bool held = false;
  };
  // A small number per service type, the same in every world (so a lookup is an index, not a hash).
  static inline std::atomic<std::size_t> nextServiceSlot{0};
  template <class T>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = nextServiceSlot++;
    return slot;
  }
  RegisteredService& ServiceEntry(std::size_t slot) {
    if (slot >= services.size()) services.resize(slot + 1);
    return services[slot];
  }

  friend class SceneObject;
  EngineContext* context;
  using StatePtr = std::unique_ptr<void, void (*)(void*)>;
  // First, so it goes last: components unregister from these states as they go.
  std::unordered_map<std::type_index, StatePtr> states;
  std::vector<RegisteredService> services;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<SceneObject*> roots;
  // Live components that override OnUpdate / OnPhysicsStep, in creation order: the rest would
  // only be visited to call an empty hook.
  std::vector<Component*> updatingComponents;
  std::vector<Component*> physicsComponents;
  std::vector<Component*> pendingCreate;
  std::vector<Component*> pendingStart;
  std::vector<SceneObject*> pendingDestroy;
  std::vector<std::unique_ptr<WorldSystem>> systems;
  std::unordered_map<std::type_index, WorldSystem*> systemsByType;
  GameClock clock;
  RoutineScheduler routines;
  Random random;
  std::uint64_t destroyCount = 0;
  GameTicks physicsTicksOwed = 0;  // game time not yet taken as physics steps
  SceneLoader sceneLoader;
  int pendingScene = -1;
  int currentScene = -1;
  std::uint64_t sceneLoads = 0;
  bool componentsRemoved = false;
};

}  // namespace platform
