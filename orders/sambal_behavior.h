// One condiment item of the food counter. The sambal manager deals it a condiment kind
// (SambalType) and UpdateSambal shows that kind's picture. Tapped (released over it) in phase
// Guess, it plays its tap sound and, when the combo plate holds a dish (FoodId 0 or more),
// SetCombo finishes rice on the plate into the rice-with-this-condiment dish (FoodId = SambalId),
// which can then be taken. On a plate without rice it changes nothing.
//
// The item's object carries a SpriteRenderer, a trigger-area BoxCollider and an AudioSource; the
// renderer and the source are taken when the item is created, so the deal (at the manager's
// start) always finds them. Load-time check: TargetPlate is set and its object carries a
// FoodBehavior.
#pragma once

#include "orders/sambal.h"
#include "platform/audio/audio_source.h"
#include "platform/core/vec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/component_needs.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"

namespace platform {
class CheckContext;
}

namespace eatery {

class FoodBehavior;
class GameManager;
class OrderManager;

class SambalBehavior final : public platform::Component {
  PLATFORM_COMPONENT(SambalBehavior)
 public:
  using Needs = platform::Needs<OrderManager, GameManager>;

  // The condiment dealt to this item (a copy of the manager's record; SambalId -1 before the deal).
  Sambal SambalType;
  // Kept for the scene; nothing reads them.
  bool IsDragging = false;
  bool CanBeDragged = true;
  platform::Vec3 DefaultPosition;
  platform::Vec3 DefaultScale;
  // The combo plate's picture; its object carries the plate's FoodBehavior.
  platform::ComponentRef<platform::SpriteRenderer> TargetPlate;
  platform::SpriteRenderer* FoodRenderer = nullptr;
  platform::AudioSource* TapSound = nullptr;

  static void Describe(platform::FieldList<SambalBehavior>& f);
  static void Check(const SambalBehavior& item, platform::CheckContext& context);

  void OnCreate() override;
  void OnPointerRelease() override;

  void UpdateSambal();
  void SetCombo();
};

}  // namespace eatery
