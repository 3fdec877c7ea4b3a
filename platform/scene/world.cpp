/*
 * Owns the scene objects through numbered slots and drives their lifecycle and the frame.
 * Destruction has two stages: Destroy only marks a tree and queues its top, and FlushDestroyed
 * later runs the hooks, drops the raw pointers to its components and frees the slots. Components
 * pass through shared queues: attaching one either creates it or leaves it in pendingCreate,
 * creation puts it in pendingStart, and Step starts it before its update and physics hooks can
 * run.
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/core/assert.h"
#include "platform/scene/component.h"

namespace platform {
namespace {
// Bounds the physics catch-up after a long frame, so a stall does not snowball.
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

World::World() : World(EngineContext::Current()) {}

World::World(EngineContext& engineContext) : context(&engineContext) {}

World::~World() {
  const EngineContext::Scope running(*context);
  for (auto* root : std::vector<SceneObject*>(roots)) Destroy(*root);
  FlushDestroyed();
  // Cleared here, after the objects' last hooks have used them, while the context is current and
  // the clock and routines still exist. As plain members the systems would go after both.
  systems.clear();
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  // Taken only after the vector may have grown, since growth moves the slots.
  Slot& slot = slots[index];
  slot.object.reset(new SceneObject(*this, index, slot.generation));
  SceneObject& object = *slot.object;
  object.Name = std::move(name);
  roots.push_back(&object);
  if (parent) object.SetParent(parent);
  return object;
}

// A second call on a marked object does nothing, so destroyCount rises once per effective call,
// not once per object. Only the top is queued; FlushDestroyed walks down to the children again.
void World::Destroy(SceneObject& object) {
  if (object.destroyed) return;
  // Children are marked too, so handles to them stop answering at once.
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* node = stack.back();
    stack.pop_back();
    node->destroyed = true;
    for (auto* child : node->children) stack.push_back(child);
  }
  ++destroyCount;
  routines.OnObjectsMarkedDestroyed();
  pendingDestroy.push_back(&object);
}

// Scans in slot order, which is not creation order once freed slots are reused. Inactive objects
// are skipped.
SceneObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& slot : slots) {
    const SceneObject* o = slot.object.get();
    if (o && !o->destroyed && o->activeInHierarchy && o->Tag == tag) return slot.object.get();
  }
  return nullptr;
}

SceneObject* World::FindByPath(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (auto* root : roots) {
    if (root->destroyed || root->Name != rootName) continue;
    if (slash == std::string_view::npos) return root;
    // A miss below this root moves on to the next root of the same name. For "Canvas/HomePanel"
    // the slash is at 6, so "Canvas" picks the root and "HomePanel" is looked up under it.
    if (auto* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Objects marked destroyed still count until the flush frees their slots.
std::size_t World::ObjectCount() const { return slots.size() - freeSlots.size(); }

void World::KeepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent) root = root->parent;
  // LoadSceneNow looks at this flag on roots only, so it has to be set at the top of the tree.
  root->keepAcrossLoads = true;
}

void World::OnComponentAttached(Component& component, bool callCreate) {
  const EngineContext::Scope running(*context);
  // Listed even while inactive or not yet started; Step checks both before each call.
  if (component.hasUpdate) updatingComponents.push_back(&component);
  if (component.hasPhysicsStep) physicsComponents.push_back(&component);
  if (!callCreate) {
    pendingCreate.push_back(&component);
    return;
  }
  if (component.owner->activeInHierarchy) CreateComponent(component);
}

void World::CreatePendingComponents() {
  const EngineContext::Scope running(*context);
  auto batch = std::move(pendingCreate);
  pendingCreate.clear();
  for (auto* component : batch) {
    // Components of inactive objects leave the queue here uncreated; OnActiveChanged creates them
    // when the object becomes active.
    if (!component->owner->destroyed && component->owner->activeInHierarchy && !component->created)
      CreateComponent(*component);
  }
}

void World::CreateComponent(Component& component) {
  // Set before the hook, so a change of active state made inside OnCreate does not create the
  // component again.
  component.created = true;
  component.OnCreate();
  // OnCreate may have destroyed its own object, as a refused ClaimUnique does; such a component is
  // neither enabled nor started.
  if (component.owner->destroyed || !component.owner->activeInHierarchy) return;
  if (component.Enabled) component.OnEnable();
  pendingStart.push_back(&component);
}

void World::OnActiveChanged(SceneObject& object) {
  for (auto& system : systems) system->OnObjectActiveChanged(object);
  // Index loop: a hook may add components to this object.
  for (std::size_t i = 0; i < object.components.size(); ++i) {
    Component& component = *object.components[i];
    if (object.activeInHierarchy) {
      if (!component.created) {
        CreateComponent(component);
      } else {
        if (component.Enabled) component.OnEnable();
        // Step drops components that are inactive when their turn to start comes, so they are
        // queued again here. A duplicate entry is harmless because Step checks started.
        if (!component.started) pendingStart.push_back(&component);
      }
    } else if (component.created && component.Enabled) {
      component.OnDisable();
    }
    if (object.destroyed) return;
  }
}

void World::Step(double unscaledDeltaSeconds) {
  const EngineContext::Scope running(*context);
  clock.Advance(unscaledDeltaSeconds);
  for (auto& system : systems) system->OnFrameBegin(*this);

  // Start: components made active since the last frame.
  if (!pendingStart.empty()) {
    // Moved out first: components queued by an OnStart wait for the next frame.
    auto batch = std::move(pendingStart);
    pendingStart.clear();
    for (auto* component : batch) {
      if (component->started || !component->IsActive()) continue;
      component->started = true;
      component->OnStart();
    }
  }

  // In ticks: six frames at 60 Hz owe exactly five steps of 0.02 s, so every sixth frame lands
  // exactly on the threshold, where a float sum would fall a rounding to either side of it.
  const GameTicks physicsStep = ToTicks(clock.FixedDeltaTime);
  physicsTicksOwed += clock.DeltaTicks;
  int steps = 0;
  // A step that rounds to zero ticks would never reduce the debt, hence the second test. With 0.02
  // s steps and 1 s owed, eight steps run and the ninth pass drops the rest.
  while (physicsTicksOwed >= physicsStep && physicsStep > 0) {
    physicsTicksOwed -= physicsStep;
    if (++steps > kMaxPhysicsStepsPerFrame) {
      physicsTicksOwed = 0;
      break;
    }
    const std::size_t count = physicsComponents.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* component = physicsComponents[i];
      if (component->started && component->IsActive()) component->OnPhysicsStep();
    }
    for (auto& system : systems) system->OnPhysicsStep(*this, clock.FixedDeltaTime);
  }

  for (auto& system : systems) system->OnBeforeUpdate(*this);

  // The count is fixed beforehand and entries are read by index, because an OnUpdate may attach
  // components and grow the list.
  const std::size_t count = updatingComponents.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = updatingComponents[i];
    if (component->started && component->IsActive()) component->OnUpdate();
  }

  routines.Tick(clock.DeltaTicks, clock.UnscaledDeltaTicks);
  for (auto& system : systems) system->OnAfterUpdate(*this);

  FlushDestroyed();
  if (pendingScene >= 0) {
    const int scene = pendingScene;
    // Reset before loading, so a LoadScene call made during the load stays pending for the next
    // frame.
    pendingScene = -1;
    LoadSceneNow(scene);
  }
}

void World::FlushDestroyed() {
  const EngineContext::Scope running(*context);
  // Hooks below may destroy more objects; those form a new batch, handled before this call
  // returns.
  while (!pendingDestroy.empty()) {
    auto batch = std::move(pendingDestroy);
    pendingDestroy.clear();

    std::vector<SceneObject*> doomed;
    for (auto* root : batch) {
      std::vector<SceneObject*> stack{root};
      while (!stack.empty()) {
        SceneObject* node = stack.back();
        stack.pop_back();
        // A child destroyed on its own and then with its parent is reached twice but collected
        // once.
        if (node->collectedForDestruction) continue;
        node->collectedForDestruction = true;
        doomed.push_back(node);
        for (auto* child : node->children) stack.push_back(child);
      }
    }

    routines.StopAllOfDestroyedObjects();
    // Before any hook of theirs runs: OnDestroy (or a system) may raise events they listened to.
    for (auto* object : doomed)
      for (auto& component : object->components) component->listening.clear();
    for (auto& system : systems) system->OnObjectsDestroyed(doomed);
    for (auto* object : doomed) {
      for (auto& system : systems) system->OnObjectDestroyed(*object);
      for (std::size_t i = 0; i < object->components.size(); ++i) {
        Component& component = *object->components[i];
        // Components that never got OnCreate get no OnDisable or OnDestroy.
        if (component.created) {
          if (object->activeInHierarchy && component.Enabled) component.OnDisable();
          component.OnDestroy();
        }
      }
    }
    // A routine started in OnDestroy must not outlive its component either (free unless one was).
    routines.StopAllOfDestroyedObjects();

    // Tests the mark, not membership of this batch, so components of objects destroyed by the
    // hooks above leave the lists now too.
    auto isDoomed = [](Component* c) { return c->owner->destroyed; };
    for (auto* list : {&updatingComponents, &physicsComponents})
      list->erase(std::remove_if(list->begin(), list->end(), isDoomed), list->end());
    pendingStart.erase(std::remove_if(pendingStart.begin(), pendingStart.end(), isDoomed), pendingStart.end());
    pendingCreate.erase(std::remove_if(pendingCreate.begin(), pendingCreate.end(), isDoomed), pendingCreate.end());

    for (auto* root : batch) {
      if (root->parent && !root->parent->destroyed) {
        auto& siblings = root->parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), root));
      }
    }
    // One pass, so a scene unload of many roots stays linear.
    std::erase_if(roots, [](const SceneObject* root) { return root->collectedForDestruction; });
    for (auto* object : doomed) {
      Slot& slot = slots[object->index];
      // Makes old handles fail once the slot is reused: an object at index 3, generation 1 is
      // followed by one at generation 2, and Get(3, 1) returns nullptr.
      ++slot.generation;
      freeSlots.push_back(object->index);
      slot.object.reset();
    }
  }
}

void World::RemoveRoot(SceneObject& object) {
  // From the back: an object made under a parent is a root only since the line before.
  auto it = std::find(roots.rbegin(), roots.rend(), &object);
  // Turns the reverse iterator into a forward one to the same element: with roots A, B, C and B
  // found, it.base() is C and next(it).base() is B.
  if (it != roots.rend()) roots.erase(std::next(it).base());
}

// The last request before the end of the frame wins; a negative index reads as no request.
void World::LoadScene(int sceneIndex) { pendingScene = sceneIndex; }

void World::LoadSceneNow(int sceneIndex) {
  const EngineContext::Scope running(*context);
  PLATFORM_ASSERT(sceneLoader != nullptr, "no scene loader is set on the world (World::SetSceneLoader)");
  for (auto* root : std::vector<SceneObject*>(roots))
    if (!root->keepAcrossLoads) Destroy(*root);
  FlushDestroyed();
  // Changed after the flush, so OnDestroy hooks of the old scene still see its index while the
  // loader sees the new one.
  currentScene = sceneIndex;
  ++sceneLoads;
  sceneLoader(*this, sceneIndex);
}

void World::SortSystems() {
  // Stable, so systems of equal Order run in the order they were added.
  std::stable_sort(systems.begin(), systems.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

}  // namespace platform
