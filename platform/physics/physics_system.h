// The 2D physics world: a Box2D world behind the engine's BoxCollider and Body components, with
// trigger areas, contacts, rays and point queries. Top-down by default (no gravity).
//
// Each fixed physics step (World::Step phase 3, after the components' OnPhysicsStep):
//   1. scene to physics: bodies follow objects moved by code or tweens; collider sizes, offsets,
//      trigger flags and scale changes, body settings and activity are applied
//   2. the Box2D world steps; a contact listener only records begin and end of touching
//   3. physics to scene: Kinematic and Dynamic bodies write their pose back to their objects
//   4. every trigger pair still touching records a Stay (a walk of the contact list)
//   5. the recorded reports are dispatched, in order, to the active components of BOTH objects:
//        OnTriggerEnter(other), OnTriggerStay(other) (every step while touching, including the
//        step it entered), OnTriggerExit(other) when a pair with a trigger starts / keeps / stops
//        touching; OnContact(other) when two solid colliders start touching.
//      No game code runs inside the Box2D step. Reports are per pair of colliders.
//
// Leaving: an object that is deactivated or destroyed, a Body taken out of the simulation
// (IsSimulated = false) and a collider with Enabled = false end their contacts. Each trigger
// pair that was touching reports OnTriggerExit to the side that is still active; the side that
// left hears nothing when it is inactive or destroyed (a Body merely taken out of the simulation
// is still active, so both sides hear it). When the exit is delivered:
//   - deactivation: the body leaves at once (raycasts miss it from then on); the exit arrives at
//     the next dispatch point (after the next physics step, or in OnBeforeUpdate of the next
//     frame when no step runs, as in a pause);
//   - IsSimulated / Enabled changes: picked up before the next step, exit after that step;
//   - destruction: at the end of the frame, while the world removes the object; the destroyed
//     object is passed as `other` and is still readable (Tag, Name, IsDestroyed() true).
// Reactivating an object or putting its body back reports OnTriggerEnter again after the next
// step. Components of inactive or destroyed objects never receive reports, and a Stay is dropped
// once either side is inactive or destroyed (a handler sent it away after the step).
// Colliders belong to the Body on their own object; a child object's collider is its own body.
//
// Rays skip trigger areas, disabled colliders, colliders of inactive objects and colliders
// whose object's Layer bit (1 << Layer, Layer 0..31) is not in the mask. A ray that starts
// inside a box does not hit that box. Point queries include trigger areas.
//
// Boxes have Box2D's skin of about 0.01 units per side: boxes closer than ~0.02 count as
// touching.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/world_system.h"

class b2World;
class b2Body;
class b2Contact;

namespace platform {

class Body;
class BoxCollider;
class ComponentRegistry;
class SceneObject;
class World;

struct RaycastHit {
  SceneObject* Object = nullptr;
  BoxCollider* Collider = nullptr;
  Vec3 Point;   // world units
  Vec3 Normal;  // the box's surface normal at the hit
  float Distance = 0.0f;
};

class PhysicsSystem : public WorldSystem {
 public:
  static constexpr int kOrder = -500;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  // Gravity in world units per second squared; none for the top-down game.
  explicit PhysicsSystem(Vec2 gravity = {});
  ~PhysicsSystem() override;

  int Order() const override { return kOrder; }

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  // The nearest solid collider along the ray from `origin` in `direction` (any length, not
  // zero) within maxDistance world units, or nothing.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                    std::uint32_t layerMask = kAllLayers);
  // Every solid collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                     std::uint32_t layerMask = kAllLayers);
  // The active colliders (triggers included) containing the point, topmost first: the collider
  // created latest counts as topmost (scene files list back objects before front ones).
  std::vector<BoxCollider*> OverlapPoint(Vec3 worldPoint, std::uint32_t layerMask = kAllLayers);

  // Bodies in the Box2D world (one per object with a collider or Body).
  int BodyCount() const;

  // WorldSystem hooks.
  void OnPhysicsStep(World& world, float stepSeconds) override;
  void OnBeforeUpdate(World& world) override;
  void OnObjectDestroyed(SceneObject& object) override;
  void OnObjectActiveChanged(SceneObject& object) override;

  // Called by the components' OnCreate.
  void AddCollider(BoxCollider& collider);
  void AddBody(Body& body);

  // The physics system of the component's world; asserts with a hint when there is none.
  static PhysicsSystem& Of(World& world);

 private:
  class ContactRecorder;
  struct Entry;
  enum class ReportKind { None, TriggerEnter, TriggerStay, TriggerExit, Contact };
  struct Report {
    ReportKind Kind;
    SceneObject* A;  // valid until the object's OnObjectDestroyed, which flushes its reports
    SceneObject* B;
  };

  Entry& EntryFor(SceneObject& object);
  void SyncFromScene();
  void SyncEntry(Entry& entry);
  void ApplyBodySettings(Entry& entry);
  void ApplyActivity(Entry& entry);
  void PrepareMoves(float stepSeconds);
  void WriteBack();
  void CollectStays();
  void Record(b2Contact& contact, bool begin);
  void Dispatch();
  static void Deliver(ReportKind kind, SceneObject& receiver, SceneObject& other);

  std::unique_ptr<ContactRecorder> recorder;
  std::unique_ptr<b2World> world;
  std::vector<std::unique_ptr<Entry>> entries;  // creation order, for a deterministic sync
  std::unordered_map<const SceneObject*, Entry*> entryByObject;
  std::vector<Report> reports;
  std::uint64_t nextSerial = 1;
  bool dispatching = false;
};

// Adds BoxCollider and Body to a component registry (for scene files).
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace platform
