/*
 * Launch gives the body its one push, and from then on either OnContact or the distance test in
 * OnUpdate destroys the object.
 */
#include "sample/projectile.h"

#include "platform/physics/body.h"
#include "platform/scene/world.h"
#include "sample/enemy.h"

namespace sample {

void Projectile::OnCreate() { rigidbody2d = GetSibling<platform::Body>(); }

void Projectile::Launch(platform::Vec2 direction, float force) {
  if (rigidbody2d) rigidbody2d->AddForce({direction.x * force, direction.y * force, 0.0f});
}

void Projectile::OnUpdate() {
  if (Object().WorldPosition().Length() > kMaxDistanceFromOrigin) GetWorld().Destroy(Object());
}

void Projectile::OnContact(platform::SceneObject& other) {
  if (spent) return;
  // Set before the repair, so a second contact in the same dispatch cannot repair another enemy.
  spent = true;
  if (auto* enemy = other.GetComponent<Enemy>()) enemy->Fix();
  GetWorld().Destroy(Object());
}

}  // namespace sample
