// A health pickup: the player walking into its trigger area gains a point and the pickup goes,
// even at full health (the point is then lost).
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace sample {

class HealthCollectible final : public platform::Component {
  PLATFORM_COMPONENT(HealthCollectible)
 public:
  // Played where the pickup was, once (optional).
  const platform::AudioClip* collectedSound = nullptr;

  static void Describe(platform::FieldList<HealthCollectible>& f) {
    f.Field("collectedSound", &HealthCollectible::collectedSound);
  }

  void OnTriggerEnter(platform::SceneObject& other) override;
};

}  // namespace sample
