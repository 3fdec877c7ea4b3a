// A thrown projectile: pushed once by Launch, it repairs the first enemy it touches, and goes on
// its first contact with anything, or once it is 1000 units from the world's origin.
// Its object needs a Dynamic Body (gravity scale 0) and a solid BoxCollider.
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {
class Body;
}

namespace sample {

class Projectile final : public platform::Component {
  PLATFORM_COMPONENT(Projectile)
 public:
  static constexpr float kMaxDistanceFromOrigin = 1000.0f;

  static void Describe(platform::FieldList<Projectile>&) {}

  void OnCreate() override;
  void OnUpdate() override;
  void OnContact(platform::SceneObject& other) override;

  // A force of direction * force for the next physics step.
  void Launch(platform::Vec2 direction, float force);

 private:
  platform::Body* rigidbody2d = nullptr;
  bool spent = false;  // its first contact came: later ones in the same dispatch do nothing
};

}  // namespace sample
