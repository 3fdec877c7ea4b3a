/*
 * Hands a body's motion requests to Box2D. Until the native body exists, velocity is kept in a
 * local field and forces and impulses are dropped.
 */
#include "platform/physics/body.h"

#include <box2d/box2d.h>

#include "platform/physics/physics_system.h"
#include "platform/scene/scene_object.h"

namespace platform {

void Body::OnCreate() { PhysicsSystem::Of(GetWorld()).AddBody(*this); }

void Body::MovePosition(Vec3 worldPosition) {
  if (Type == BodyType::Static) {
    Object().SetWorldPosition({worldPosition.x, worldPosition.y, Object().WorldPosition().z});
    return;
  }
  // Only records the target, so a second call before it is consumed replaces the first.
  hasMoveTarget = true;
  moveTarget = worldPosition;
}

Vec3 Body::Velocity() const {
  if (!native) return velocityBeforeCreate;
  const b2Vec2 v = native->GetLinearVelocity();
  return {v.x, v.y, 0.0f};
}

void Body::SetVelocity(Vec3 unitsPerSecond) {
  if (!native) {
    velocityBeforeCreate = {unitsPerSecond.x, unitsPerSecond.y, 0.0f};
    return;
  }
  native->SetLinearVelocity({unitsPerSecond.x, unitsPerSecond.y});
}

void Body::AddForce(Vec3 force) {
  // The final true wakes a sleeping body, which would otherwise not respond to the force.
  if (native && native->IsEnabled()) native->ApplyForceToCenter({force.x, force.y}, true);
}

void Body::AddImpulse(Vec3 impulse) {
  if (native && native->IsEnabled()) native->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

}  // namespace platform
