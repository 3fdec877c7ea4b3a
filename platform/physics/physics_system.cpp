#include "platform/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/assert.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Box2D asserts on degenerate polygons; a zero-sized box becomes a tiny one.
constexpr float kMinHalfExtent = 0.001f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

float ToRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
float ToDegrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

b2BodyType ToNative(BodyType type) {
  switch (type) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_staticBody;
}

BoxCollider* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<BoxCollider*>(fixture->GetUserData().pointer);
}

// Filter bits that let nothing touch a disabled collider (Box2D ends its contacts next step),
// and keep colliders of one collision group apart (Box2D's negative group index).
b2Filter FilterFor(bool enabled, int group) {
  b2Filter filter;
  filter.groupIndex = static_cast<int16>(-group);
  if (!enabled) {
    filter.categoryBits = 0;
    filter.maskBits = 0;
  }
  return filter;
}

}  // namespace

// Box2D calls this inside Step (and inside SetEnabled / DestroyBody / SetType): it only records.
class PhysicsSystem::ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(PhysicsSystem& owner) : system(owner) {}
  void BeginContact(b2Contact* contact) override { system.Record(*contact, true); }
  void EndContact(b2Contact* contact) override { system.Record(*contact, false); }

 private:
  PhysicsSystem& system;
};

struct PhysicsSystem::Entry {
  struct Shape {
    BoxCollider* Collider;
    b2Vec2 Half;
    b2Vec2 Center;
    bool Trigger;
    bool Enabled;
    int Group;
  };
  SceneObject* Object = nullptr;
  b2Body* Native = nullptr;
  Body* BodyComponent = nullptr;
  std::vector<Shape> Shapes;
  // The poses both sides agreed on at the last sync; a difference means someone moved it.
  b2Vec2 ObjectPosition{0.0f, 0.0f};
  float ObjectAngle = 0.0f;
  b2Vec2 BodyPosition{0.0f, 0.0f};
  float BodyAngle = 0.0f;
  bool Moving = false;  // MovePosition velocity in use for this step
  bool ChosenMass = false;  // the Body's Mass was set over the shapes' weight at the last sync
  b2Vec2 VelocityBeforeMove{0.0f, 0.0f};
};

namespace {

void ShapeGeometry(const BoxCollider& collider, const SceneObject& object, b2Vec2& half, b2Vec2& center) {
  const Vec3 scale = object.WorldScale();
  half.Set(std::max(std::fabs(collider.Size.x * scale.x) * 0.5f, kMinHalfExtent),
           std::max(std::fabs(collider.Size.y * scale.y) * 0.5f, kMinHalfExtent));
  center.Set(collider.Offset.x * scale.x, collider.Offset.y * scale.y);
}

bool SameVec(const b2Vec2& a, const b2Vec2& b) { return a.x == b.x && a.y == b.y; }

bool Present(const SceneObject& object) { return object.ActiveInHierarchy() && !object.IsDestroyed(); }

}  // namespace

PhysicsSystem::PhysicsSystem(Vec2 gravity)
    : recorder(std::make_unique<ContactRecorder>(*this)), world(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))) {
  world->SetContactListener(recorder.get());
  // Sleeping bodies are not checked for contacts; the game's few bodies can stay awake.
  world->SetAllowSleeping(false);
}

PhysicsSystem::~PhysicsSystem() {
  for (auto& entry : entries) {
    if (entry->BodyComponent) entry->BodyComponent->native = nullptr;
    for (auto& shape : entry->Shapes) shape.Collider->fixture = nullptr;
  }
  // Tearing down the Box2D world must not report into a half-destroyed system.
  world->SetContactListener(nullptr);
  world.reset();
}

PhysicsSystem& PhysicsSystem::Of(World& w) {
  PhysicsSystem* system = w.GetSystem<PhysicsSystem>();
  PLATFORM_ASSERT(system != nullptr,
                  "BoxCollider and Body need a PhysicsSystem: call "
                  "world.AddSystem(std::make_unique<PhysicsSystem>()) before creating them");
  return *system;
}

Vec2 PhysicsSystem::Gravity() const {
  const b2Vec2 g = world->GetGravity();
  return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vec2 gravity) { world->SetGravity({gravity.x, gravity.y}); }

int PhysicsSystem::BodyCount() const { return world->GetBodyCount(); }

PhysicsSystem::Entry& PhysicsSystem::EntryFor(SceneObject& object) {
  auto found = entryByObject.find(&object);
  if (found != entryByObject.end()) return *found->second;

  auto entry = std::make_unique<Entry>();
  entry->Object = &object;
  // The Body's fields are configured before any OnCreate runs, so the body starts as what it
  // will be even when a collider is created first.
  entry->BodyComponent = object.GetComponent<Body>();
  const Vec3 position = object.WorldPosition();
  const float angle = ToRadians(object.WorldRotationDegrees());

  b2BodyDef def;
  def.position.Set(position.x, position.y);
  def.angle = angle;
  def.userData.pointer = reinterpret_cast<uintptr_t>(entry.get());
  if (Body* body = entry->BodyComponent) {
    def.type = ToNative(body->Type);
    def.gravityScale = body->GravityScale;
    def.fixedRotation = body->FixedRotation;
    def.linearDamping = body->LinearDamping;
    def.enabled = body->IsSimulated;
    body->native = nullptr;  // set by AddBody
  } else {
    def.type = b2_staticBody;
  }
  def.enabled = def.enabled && object.ActiveInHierarchy() && !object.IsDestroyed();
  PLATFORM_ASSERT(!world->IsLocked(), "physics bodies cannot be created inside the physics step");
  entry->Native = world->CreateBody(&def);
  entry->ObjectPosition = entry->BodyPosition = def.position;
  entry->ObjectAngle = entry->BodyAngle = angle;

  Entry& ref = *entry;
  entryByObject[&object] = &ref;
  entries.push_back(std::move(entry));
  return ref;
}

void PhysicsSystem::AddCollider(BoxCollider& collider) {
  if (collider.fixture) return;
  Entry& entry = EntryFor(collider.Object());
  Entry::Shape shape{&collider, {}, {}, collider.IsTrigger, collider.Enabled, collider.CollisionGroup};
  ShapeGeometry(collider, collider.Object(), shape.Half, shape.Center);

  b2PolygonShape box;
  box.SetAsBox(shape.Half.x, shape.Half.y, shape.Center, 0.0f);
  b2FixtureDef def;
  def.shape = &box;
  def.density = 1.0f;
  def.isSensor = collider.IsTrigger;
  def.filter = FilterFor(collider.Enabled, collider.CollisionGroup);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture = entry.Native->CreateFixture(&def);
  collider.creationSerial = nextSerial++;
  entry.Shapes.push_back(shape);
}

void PhysicsSystem::AddBody(Body& body) {
  Entry& entry = EntryFor(body.Object());
  // A Body added after the object's colliders takes over their static body.
  if (entry.BodyComponent == nullptr) entry.BodyComponent = &body;
  PLATFORM_ASSERT(entry.BodyComponent == &body, "an object can have only one Body");
  if (body.native) return;
  body.native = entry.Native;
  ApplyBodySettings(entry);
  ApplyActivity(entry);
  const Vec3 v = body.velocityBeforeCreate;
  if (v.x != 0.0f || v.y != 0.0f) entry.Native->SetLinearVelocity({v.x, v.y});
}

void PhysicsSystem::ApplyActivity(Entry& entry) {
  const SceneObject& object = *entry.Object;
  const bool simulated = entry.BodyComponent == nullptr || entry.BodyComponent->IsSimulated;
  const bool wanted = simulated && object.ActiveInHierarchy() && !object.IsDestroyed();
  if (entry.Native->IsEnabled() == wanted) return;
  // Box2D ends contacts inside SetEnabled(false); our recorder only queues them.
  PLATFORM_ASSERT(!world->IsLocked(), "bodies cannot be enabled or disabled inside the physics step");
  entry.Native->SetEnabled(wanted);
  if (wanted) {
    entry.Native->SetAwake(true);
    // Makes the next step look for its pairs, so the enter comes after one step.
    entry.Native->SetTransform(entry.Native->GetPosition(), entry.Native->GetAngle());
  }
}

void PhysicsSystem::ApplyBodySettings(Entry& entry) {
  Body* body = entry.BodyComponent;
  if (!body) return;
  b2Body& native = *entry.Native;
  const b2BodyType type = ToNative(body->Type);
  if (native.GetType() != type) native.SetType(type);
  if (native.GetGravityScale() != body->GravityScale) native.SetGravityScale(body->GravityScale);
  if (native.IsFixedRotation() != body->FixedRotation) native.SetFixedRotation(body->FixedRotation);
  if (native.GetLinearDamping() != body->LinearDamping) native.SetLinearDamping(body->LinearDamping);
}

void PhysicsSystem::SyncEntry(Entry& entry) {
  SceneObject& object = *entry.Object;
  b2Body& native = *entry.Native;

  ApplyBodySettings(entry);
  bool resynchronize = false;
  bool massChanged = false;
  for (auto& shape : entry.Shapes) {
    BoxCollider& collider = *shape.Collider;
    b2Vec2 half;
    b2Vec2 center;
    ShapeGeometry(collider, object, half, center);
    if (!SameVec(half, shape.Half) || !SameVec(center, shape.Center)) {
      // Reshaping in place keeps the contacts (no false exit and enter while a tween scales).
      static_cast<b2PolygonShape*>(collider.fixture->GetShape())->SetAsBox(half.x, half.y, center, 0.0f);
      shape.Half = half;
      shape.Center = center;
      resynchronize = true;
      massChanged = true;
    }
    if (collider.IsTrigger != shape.Trigger) {
      collider.fixture->SetSensor(collider.IsTrigger);
      shape.Trigger = collider.IsTrigger;
    }
    if (collider.Enabled != shape.Enabled || collider.CollisionGroup != shape.Group) {
      collider.fixture->SetFilterData(FilterFor(collider.Enabled, collider.CollisionGroup));
      shape.Enabled = collider.Enabled;
      shape.Group = collider.CollisionGroup;
      resynchronize = true;  // Box2D looks for the new pairs at the next step only after a move
    }
  }

  const Vec3 position = object.WorldPosition();
  const b2Vec2 objectPosition(position.x, position.y);
  const float objectAngle = ToRadians(object.WorldRotationDegrees());
  if (!SameVec(objectPosition, entry.ObjectPosition) || objectAngle != entry.ObjectAngle) {
    entry.ObjectPosition = entry.BodyPosition = objectPosition;
    entry.ObjectAngle = entry.BodyAngle = objectAngle;
    native.SetTransform(objectPosition, objectAngle);
    native.SetAwake(true);
  } else if (resynchronize) {
    native.SetTransform(native.GetPosition(), native.GetAngle());  // refreshes bounds and pairs
  }
  Body* body = entry.BodyComponent;
  const bool chosenMass = body && body->Mass > 0.0f;
  if (massChanged || (entry.ChosenMass && !chosenMass)) native.ResetMassData();  // a cleared Mass weighs the shapes again
  entry.ChosenMass = chosenMass;
  // After any reset above (and the one Box2D makes when a collider is added).
  if (chosenMass && native.GetType() == b2_dynamicBody && native.GetMass() != body->Mass) {
    b2MassData mass;
    native.GetMassData(&mass);
    mass.I = mass.mass > 0.0f ? mass.I * body->Mass / mass.mass : 0.0f;
    mass.mass = body->Mass;
    native.SetMassData(&mass);
  }

  ApplyActivity(entry);
}

void PhysicsSystem::SyncFromScene() {
  if (world->IsLocked()) return;
  for (auto& entry : entries) SyncEntry(*entry);
}

void PhysicsSystem::PrepareMoves(float stepSeconds) {
  for (auto& entry : entries) {
    Body* body = entry->BodyComponent;
    if (!body || !body->hasMoveTarget) continue;
    body->hasMoveTarget = false;
    b2Body& native = *entry->Native;
    if (native.GetType() == b2_staticBody || !native.IsEnabled() || stepSeconds <= 0.0f) continue;
    const b2Vec2 target(body->moveTarget.x, body->moveTarget.y);
    entry->Moving = true;
    entry->VelocityBeforeMove = native.GetLinearVelocity();
    if ((target - native.GetPosition()).Length() > 0.99f * b2_maxTranslation) {
      // Box2D caps travel per step; a longer move is a jump (resting for this step), so the
      // promise "there after the next step" still holds.
      native.SetTransform(target, native.GetAngle());
      native.SetLinearVelocity(b2Vec2_zero);
    } else {
      native.SetLinearVelocity((1.0f / stepSeconds) * (target - native.GetPosition()));
    }
    native.SetAwake(true);
  }
}

void PhysicsSystem::WriteBack() {
  for (auto& entry : entries) {
    b2Body& native = *entry->Native;
    if (entry->Moving) {
      native.SetLinearVelocity(entry->VelocityBeforeMove);
      entry->Moving = false;
    }
    if (native.GetType() == b2_staticBody || !native.IsEnabled()) continue;
    const b2Vec2 position = native.GetPosition();
    const float angle = native.GetAngle();
    if (SameVec(position, entry->BodyPosition) && angle == entry->BodyAngle) continue;
    SceneObject& object = *entry->Object;
    const float z = object.WorldPosition().z;
    object.SetWorldPosition({position.x, position.y, z});
    if (angle != entry->BodyAngle) {
      const float parentDegrees = object.Parent() ? object.Parent()->WorldRotationDegrees() : 0.0f;
      object.LocalRotationDegrees = ToDegrees(angle) - parentDegrees;
    }
    entry->BodyPosition = position;
    entry->BodyAngle = angle;
    // Read back what the transform now says, so rounding through parents is not taken for a move.
    const Vec3 now = object.WorldPosition();
    entry->ObjectPosition.Set(now.x, now.y);
    entry->ObjectAngle = ToRadians(object.WorldRotationDegrees());
  }
}

void PhysicsSystem::CollectStays() {
  for (b2Contact* contact = world->GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const ReportKind kind = a->IsSensor() || b->IsSensor() ? ReportKind::TriggerStay : ReportKind::ContactStay;
    reports.push_back({kind, &ColliderOf(a)->Object(), &ColliderOf(b)->Object()});
  }
}

void PhysicsSystem::Record(b2Contact& contact, bool begin) {
  b2Fixture* a = contact.GetFixtureA();
  b2Fixture* b = contact.GetFixtureB();
  const bool trigger = a->IsSensor() || b->IsSensor();
  ReportKind kind;
  if (trigger) {
    kind = begin ? ReportKind::TriggerEnter : ReportKind::TriggerExit;
  } else {
    kind = begin ? ReportKind::Contact : ReportKind::ContactExit;
  }
  reports.push_back({kind, &ColliderOf(a)->Object(), &ColliderOf(b)->Object()});
}

void PhysicsSystem::Dispatch() {
  if (dispatching) return;  // the outer loop picks up reports queued by handlers
  dispatching = true;
  // Index loop: handlers may queue more reports (deactivating an object ends its contacts).
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const Report report = reports[i];
    if (report.Kind == ReportKind::None) continue;
    // A handler may have sent one side away since the step: it no longer stays.
    const bool stay = report.Kind == ReportKind::TriggerStay || report.Kind == ReportKind::ContactStay;
    if (stay && (!Present(*report.A) || !Present(*report.B))) continue;
    Deliver(report.Kind, *report.A, *report.B);
    Deliver(report.Kind, *report.B, *report.A);
  }
  reports.clear();
  dispatching = false;
}

void PhysicsSystem::Deliver(ReportKind kind, SceneObject& receiver, SceneObject& other) {
  const auto& components = receiver.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    if (!component.IsActive()) continue;
    switch (kind) {
      case ReportKind::TriggerEnter: component.OnTriggerEnter(other); break;
      case ReportKind::TriggerStay: component.OnTriggerStay(other); break;
      case ReportKind::TriggerExit: component.OnTriggerExit(other); break;
      case ReportKind::Contact: component.OnContact(other); break;
      case ReportKind::ContactStay: component.OnContactStay(other); break;
      case ReportKind::ContactExit: component.OnContactExit(other); break;
      case ReportKind::None: break;
    }
  }
}

void PhysicsSystem::OnPhysicsStep(World& /*world*/, float stepSeconds) {
  SyncFromScene();
  PrepareMoves(stepSeconds);
  world->Step(stepSeconds, kVelocityIterations, kPositionIterations);
  WriteBack();
  CollectStays();
  Dispatch();
}

void PhysicsSystem::OnBeforeUpdate(World& /*world*/) { Dispatch(); }

void PhysicsSystem::OnObjectActiveChanged(SceneObject& object) {
  auto found = entryByObject.find(&object);
  if (found != entryByObject.end()) ApplyActivity(*found->second);
}

void PhysicsSystem::OnObjectDestroyed(SceneObject& object) {
  auto found = entryByObject.find(&object);
  if (found == entryByObject.end()) return;
  Entry* entry = found->second;
  PLATFORM_ASSERT(!world->IsLocked(), "objects with bodies cannot be removed inside the physics step");
  if (entry->BodyComponent) entry->BodyComponent->native = nullptr;
  for (auto& shape : entry->Shapes) shape.Collider->fixture = nullptr;
  world->DestroyBody(entry->Native);  // queues the exits of its touching triggers
  entryByObject.erase(found);
  entries.erase(std::find_if(entries.begin(), entries.end(), [entry](const auto& e) { return e.get() == entry; }));

  // The object's memory goes once the world is done with it: deliver what names it now.
  Dispatch();
  for (auto& report : reports)
    if (report.A == &object || report.B == &object) report.Kind = ReportKind::None;
}

b2World& PhysicsSystem::SyncedWorld() {
  PLATFORM_ASSERT(!world->IsLocked(), "physics queries cannot run inside the physics step");
  SyncFromScene();
  return *world;
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>();
  registry.Register<Body>();
}

}  // namespace platform
