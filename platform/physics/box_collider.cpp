/*
 * Registers each new collider with the PhysicsSystem of its world.
 */
#include "platform/physics/box_collider.h"

#include "platform/physics/physics_system.h"

namespace platform {

void BoxCollider::OnCreate() { PhysicsSystem::Of(GetWorld()).AddCollider(*this); }

}  // namespace platform
