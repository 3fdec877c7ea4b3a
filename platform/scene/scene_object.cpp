/*
 * Keeps the scene tree consistent: parent and child links, the active state passed down them, and
 * the conversion of points between local and world space. activeInHierarchy is cached, so a change
 * of activeSelf or parent must be followed by a refresh of the subtree. World positions, rotations
 * and scales are not cached but worked out through the ancestors at each call. The world is told
 * of active changes and attached components, and holds the list of objects without a parent.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/assert.h"
#include "platform/core/portable_math.h"
#include "platform/core/slab_pool.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Turns the x axis towards the y axis and leaves z alone: (1, 0) by 90 degrees gives about (0, 1).
// Zero degrees returns the point exactly, with no rounding.
Vec3 Rotate(Vec3 p, float degrees) {
  if (degrees == 0.0f) return p;
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = platform::Cos(radians);
  const float s = platform::Sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

SlabPool& Pool() {
  // Never destroyed: an object may outlive static destruction's order (a World held in a static).
  static SlabPool* pool = new SlabPool(sizeof(SceneObject), alignof(SceneObject));
  return *pool;
}

}  // namespace

void* SceneObject::operator new(std::size_t bytes) { return Pool().ClassNew(bytes); }

void SceneObject::operator delete(void* pointer, std::size_t bytes) { Pool().ClassDelete(pointer, bytes); }

SceneObject::SceneObject(World& world_, std::uint32_t index_, std::uint32_t generation_)
    : world(&world_), index(index_), generation(generation_) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  // The parent's cached flag already covers all ancestors, so no walk upwards is needed. Under an
  // inactive parent only activeSelf changes and the world hears nothing.
  RefreshActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf;
  if (now != activeInHierarchy) {
    // Stored before the world is told, so code reached from that call reads the new state; a
    // parent is reported before its children.
    activeInHierarchy = now;
    world->OnActiveChanged(*this);
  }
  for (auto* child : children) child->RefreshActiveInHierarchy(activeInHierarchy);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
  if (newParent == parent) return;
  // The walk starts at newParent itself, so self-parenting is caught too. A cycle would make Path
  // and the transform functions recurse without end.
  for (auto* p = newParent; p; p = p->parent) PLATFORM_ASSERT(p != this, "an object cannot be its own ancestor");
  // Taken before relinking, because it depends on the old parent. Rotation and scale stay local
  // whatever keepWorldPosition says.
  const Vec3 worldPosition = WorldPosition();
  if (parent) {
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    world->RemoveRoot(*this);
  }
  parent = newParent;
  if (parent) {
    parent->children.push_back(this);
  } else {
    world->roots.push_back(this);
  }
  if (keepWorldPosition) SetWorldPosition(worldPosition);
  RefreshActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

// An empty path gives this object. At each step the first live child with the name is taken, with
// no going back: if two children are called "A" and only the second holds "B", "A/B" finds
// nothing.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* node = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto* child : node->children) {
      if (!child->destroyed && child->Name == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(node);
}

std::string SceneObject::Path() const { return parent ? parent->Path() + "/" + Name : Name; }

// Scale, then rotate, then move, then the same in each ancestor. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec3 SceneObject::TransformPoint(Vec3 local) const {
  const Vec3 scaled = Vec3::Scale(local, LocalScale);
  const Vec3 inParent = Rotate(scaled, LocalRotationDegrees) + LocalPosition;
  return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost ancestor first: (5, 2) in that example goes back
// through (0, 2) and (2, 0) to (1, 0).
Vec3 SceneObject::InverseTransformPoint(Vec3 worldPoint) const {
  const Vec3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
  const Vec3 unrotated = Rotate(inParent - LocalPosition, -LocalRotationDegrees);
  // An axis scaled to zero has lost its coordinate, so it comes back as 0 and not as infinity or
  // NaN.
  auto safeDivide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDivide(unrotated.x, LocalScale.x), safeDivide(unrotated.y, LocalScale.y),
          safeDivide(unrotated.z, LocalScale.z)};
}

Vec3 SceneObject::WorldPosition() const { return parent ? parent->TransformPoint(LocalPosition) : LocalPosition; }

void SceneObject::SetWorldPosition(Vec3 position) {
  LocalPosition = parent ? parent->InverseTransformPoint(position) : position;
}

float SceneObject::WorldRotationDegrees() const {
  return parent ? parent->WorldRotationDegrees() + LocalRotationDegrees : LocalRotationDegrees;
}

Vec3 SceneObject::WorldScale() const { return parent ? Vec3::Scale(parent->WorldScale(), LocalScale) : LocalScale; }

Component& SceneObject::Attach(std::unique_ptr<Component> component, bool callCreate) {
  PLATFORM_ASSERT(!destroyed, "do not add components to a destroyed object");
  // Set before the world is told, so the component can already reach its object.
  component->owner = this;
  // Taken before the move; the component stays at the same address when its ownership passes to
  // the list.
  Component& ref = *component;
  components.push_back(std::move(component));
  world->OnComponentAttached(ref, callCreate);
  return ref;
}

Component* SceneObject::GetComponentByName(std::string_view typeName) const {
  for (auto& c : components)
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace platform
