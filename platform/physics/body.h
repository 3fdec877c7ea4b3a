// A physics body for its object (one per object; the object's BoxColliders are its shapes).
//   Static     never moved by physics; follows the transform (as a collider without a Body).
//   Kinematic  moved by velocity or by code, pushes dynamic bodies, is never pushed.
//   Dynamic    moved by velocity, forces, gravity and collisions.
// Moving the object by code or tweens (LocalPosition, SetWorldPosition, rotation) moves the body
// before the next physics step; after each step the world pose of Kinematic and Dynamic bodies
// is written back to the object (z is kept).
//
// Box2D rule that shapes scenes: a Kinematic body gets no contacts or trigger reports with
// Static or Kinematic ones. An object that code moves into trigger areas needs a Dynamic body
// (GravityScale 0 in a world with gravity; the default world has none). Such bodies are woken
// on every move, so they never miss a trigger by sleeping.
//
// Fields (scene files): "BodyType" "Static" | "Kinematic" | "Dynamic" (default Dynamic),
// "GravityScale" (default 1), "IsSimulated" (default true: false takes the body out of the
// simulation, its contacts end and report exits after the next step; true puts it back),
// "FixedRotation" (default true: collisions do not spin it; code may still rotate it),
// "LinearDamping" (default 0, per second), "Mass" (Dynamic bodies; default 0: from the
// colliders' area, 1 a square unit; above 0 sets it, so a force pushes it as that mass). Changes apply before the next physics step;
// changing BodyType at run time ends the body's contacts and starts them again (exit, enter).
//
// Needs a PhysicsSystem in the world before the component is created.
#pragma once

#include <string_view>
#include <utility>

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

class b2Body;

namespace platform {

enum class BodyType { Static, Kinematic, Dynamic };

template <>
struct EnumNames<BodyType> {
  static constexpr std::pair<std::string_view, BodyType> Values[] = {
      {"Static", BodyType::Static}, {"Kinematic", BodyType::Kinematic}, {"Dynamic", BodyType::Dynamic}};
};

class PhysicsSystem;

class Body : public Component {
  PLATFORM_COMPONENT(Body)
 public:
  BodyType Type = BodyType::Dynamic;
  float GravityScale = 1.0f;
  bool IsSimulated = true;
  bool FixedRotation = true;
  float LinearDamping = 0.0f;
  float Mass = 0.0f;

  static void Describe(FieldList<Body>& f) {
    f.Field("BodyType", &Body::Type)
        .Field("GravityScale", &Body::GravityScale)
        .Field("IsSimulated", &Body::IsSimulated)
        .Field("FixedRotation", &Body::FixedRotation)
        .Field("LinearDamping", &Body::LinearDamping)
        .Field("Mass", &Body::Mass);
  }

  void OnCreate() override;

  // Kinematic and Dynamic: travels to the world position during the next physics step (with
  // the velocity that gets it there, so it sweeps and collides), then keeps its old velocity.
  // A move longer than Box2D's 2 units per step is a jump instead (no sweep).
  // Static: the object is placed there at once. z is kept.
  void MovePosition(Vec3 worldPosition);

  // Linear velocity in world units per second (z is ignored / 0).
  Vec3 Velocity() const;
  void SetVelocity(Vec3 unitsPerSecond);
  // A force for the next physics step only (forces are cleared after every step), at the
  // centre of mass. Dynamic bodies only; dropped while the body is out of the simulation.
  void AddForce(Vec3 force);
  // An instant change of momentum (a push), at the centre of mass. Dynamic bodies only.
  void AddImpulse(Vec3 impulse);

 private:
  friend class PhysicsSystem;
  b2Body* native = nullptr;
  Vec3 velocityBeforeCreate;
  bool hasMoveTarget = false;
  Vec3 moveTarget;
};

}  // namespace platform
