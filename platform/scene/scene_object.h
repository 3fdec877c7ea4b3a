// A node of the scene: name, tag, layer, active flag, parent and children, a 2D transform (local
// position, rotation about the screen's z axis in degrees, scale) and the components attached to
// it. Objects are created and destroyed through the World; destruction is deferred to the end of
// the frame, so nothing dangles mid-loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/vec.h"

namespace platform {

class Component;
class World;

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();
  // From one pool of slots (see SlabPool): a scene's objects are packed in creation order.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* pointer, std::size_t bytes);

  std::string Name;
  std::string Tag;
  int Layer = 0;

  World& GetWorld() const { return *world; }

  // Active flag of this object alone, and whether it and every ancestor are active.
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);

  bool IsDestroyed() const { return destroyed; }

  // Hierarchy. Setting a parent keeps the local transform (the world transform follows the parent).
  SceneObject* Parent() const { return parent; }
  const std::vector<SceneObject*>& Children() const { return children; }
  void SetParent(SceneObject* newParent, bool keepWorldPosition = false);
  // A descendant by slash-separated path of names ("Panel/Close"), or nullptr.
  SceneObject* Find(std::string_view path) const;
  // "Root/Child/Grandchild"
  std::string Path() const;

  // Transform.
  Vec3 LocalPosition;
  float LocalRotationDegrees = 0.0f;
  Vec3 LocalScale = Vec3::One();

  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 position);
  float WorldRotationDegrees() const;
  Vec3 WorldScale() const;  // lossy under rotation, as usual for 2D engines
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    // Through T: Component is not complete here, T is where this is used.
    auto component = T::template Make<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // Adds an already-made component (the scene loader's path); OnCreate follows when the world
  // says so (see World::CreateComponents).
  Component& Attach(std::unique_ptr<Component> component, bool callCreate = true);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (auto* child : children)
      if (auto* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }
  // Every component of type T on this object, in the order attached.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    AppendComponents(found);
    return found;
  }
  // Every component of type T in this object's tree: this object's first, then each child's tree
  // in turn (depth first, children in order), active or not, as GetComponentInChildren searches.
  template <class T>
  std::vector<T*> GetComponentsInChildren() const {
    std::vector<T*> found;
    AppendComponentsInChildren(found);
    return found;
  }
  Component* GetComponentByName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  std::uint32_t Index() const { return index; }
  std::uint32_t Generation() const { return generation; }

 private:
  friend class World;
  SceneObject(World& world, std::uint32_t index, std::uint32_t generation);
  void RefreshActiveInHierarchy(bool parentActive);
  template <class T>
  void AppendComponents(std::vector<T*>& found) const {
    for (auto& c : components)
      if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
  }
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& found) const {
    AppendComponents(found);
    for (auto* child : children) child->AppendComponentsInChildren(found);
  }

  World* world;
  std::uint32_t index;
  std::uint32_t generation;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool destroyed = false;
  bool keepAcrossLoads = false;
  bool collectedForDestruction = false;
  SceneObject* parent = nullptr;
  std::vector<SceneObject*> children;
  std::vector<std::unique_ptr<Component>> components;
};

}  // namespace platform
