// The 2D physics world: a Box2D world behind the engine's BoxCollider and Body components, with
// trigger areas and contacts. Top-down by default (no gravity). Rays and point queries are in
// physics_queries.h.
//
// Each fixed physics step (World::Step phase 3, after the components' OnPhysicsStep):
//   1. scene to physics: bodies follow objects moved by code or tweens; collider sizes, offsets,
//      trigger flags and scale changes, body settings and activity are applied
//   2. the Box2D world steps; a contact listener only records begin and end of touching
//   3. physics to scene: Kinematic and Dynamic bodies write their pose back to their objects
//   4. every pair still touching records a Stay (a walk of the contact list)
//   5. the recorded reports are dispatched, in order, to the active components of BOTH objects:
//        a pair with a trigger: OnTriggerEnter(other), OnTriggerStay(other), OnTriggerExit(other)
//        two solid colliders:   OnContact(other),      OnContactStay(other), OnContactExit(other)
//      when the pair starts touching / keeps touching / stops touching. The stay comes every
//      physics step while touching, including the step it started (so a stay handler alone sees
//      every step of the touch). No game code runs inside the Box2D step. Reports are per pair
//      of colliders.
//
// Leaving: an object that is deactivated or destroyed, a Body taken out of the simulation
// (IsSimulated = false) and a collider with Enabled = false end their contacts. Each pair that
// was touching reports its exit (OnTriggerExit or OnContactExit) to the side that is still
// active; the side that left hears nothing when it is inactive or destroyed (a Body merely taken
// out of the simulation is still active, so both sides hear it). When the exit is delivered:
//   - deactivation: the body leaves at once (raycasts miss it from then on); the exit arrives at
//     the next dispatch point (after the next physics step, or in OnBeforeUpdate of the next
//     frame when no step runs, as in a pause);
//   - IsSimulated / Enabled changes: picked up before the next step, exit after that step;
//   - destruction: at the end of the frame, while the world removes the object; the destroyed
//     object is passed as `other` and is still readable (Tag, Name, IsDestroyed() true).
// Reactivating an object or putting its body back reports the start (OnTriggerEnter or
// OnContact) again after the next step. Components of inactive or destroyed objects never receive reports, and a Stay is dropped
// once either side is inactive or destroyed (a handler sent it away after the step).
// Colliders belong to the Body on their own object; a child object's collider is its own body.
//
// Boxes have Box2D's skin of about 0.01 units per side: boxes closer than ~0.02 count as
// touching.
#pragma once

#include <cstdint>
#include <memory>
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

class PhysicsSystem : public WorldSystem {
 public:
  static constexpr int kOrder = -500;

  // Gravity in world units per second squared; none for the top-down game.
  explicit PhysicsSystem(Vec2 gravity = {});
  ~PhysicsSystem() override;

  int Order() const override { return kOrder; }

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  // The Box2D world with every body brought up to date with the scene, for the queries of
  // physics_queries.h. Not inside the physics step.
  b2World& SyncedWorld();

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
  enum class ReportKind { None, TriggerEnter, TriggerStay, TriggerExit, Contact, ContactStay, ContactExit };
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
