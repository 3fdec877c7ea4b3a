// A collision area: a 2D box in world units attached to its scene object. The box follows the
// object's world position, rotation and scale (Size and Offset are in the object's local units,
// so a scaled object has a scaled box). A collider on an object without a Body is a static body
// that follows the transform when code or tweens move the object.
//
// IsTrigger makes it a trigger area: overlaps are reported (OnTriggerEnter / Stay / Exit, see
// physics_system.h) but nothing is pushed. Solid colliders collide and report OnContact / Stay
// / Exit.
// Triggers are also clickable areas for pointer routing (input.h).
//
// Fields (scene files): "Size" [w, h] (default [1, 1]), "Offset" [x, y] (default [0, 0]),
// "IsTrigger" (default false), "CollisionGroup" (default 0: none; colliders sharing a group
// above 0 never touch each other, neither pushing nor reporting: a thrower and what it throws). Fields may change at run time; the change is picked up before the
// next physics step or query. Setting Enabled = false takes the box out of contacts (they
// report exits after the next step), rays and point queries (physics_queries.h).
//
// Needs a PhysicsSystem in the world before the component is created.
#pragma once

#include <cstdint>

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

class b2Fixture;

namespace platform {

class BoxCollider : public Component {
  PLATFORM_COMPONENT(BoxCollider)
 public:
  Vec2 Size = {1.0f, 1.0f};
  Vec2 Offset;
  bool IsTrigger = false;
  int CollisionGroup = 0;

  static void Describe(FieldList<BoxCollider>& f) {
    f.Field("Size", &BoxCollider::Size)
        .Field("Offset", &BoxCollider::Offset)
        .Field("IsTrigger", &BoxCollider::IsTrigger)
        .Field("CollisionGroup", &BoxCollider::CollisionGroup);
  }
  static void Check(const BoxCollider& collider, CheckContext& c) {
    if (collider.CollisionGroup < 0 || collider.CollisionGroup > 32767)
      c.Fail("CollisionGroup", "expected 0 (none) or a group from 1 to 32767");
  }

  void OnCreate() override;

  // Orders the colliders for queries: one created later counts as on top.
  std::uint64_t CreationSerial() const { return creationSerial; }

 private:
  friend class PhysicsSystem;
  b2Fixture* fixture = nullptr;
  std::uint64_t creationSerial = 0;
};

}  // namespace platform
