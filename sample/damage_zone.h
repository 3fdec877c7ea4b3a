// A damage zone (thorns): while the player stays in its trigger area she loses a point every
// physics step, so in practice one at once and one each time her invincibility runs out.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace sample {

class DamageZone final : public platform::Component {
  PLATFORM_COMPONENT(DamageZone)
 public:
  static void Describe(platform::FieldList<DamageZone>&) {}

  void OnTriggerStay(platform::SceneObject& other) override;
};

}  // namespace sample
