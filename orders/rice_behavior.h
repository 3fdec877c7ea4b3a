// The rice item of the food counter (the rice pot). Tapped (released over it) in phase Guess, it
// plays its tap sound and SetCombo puts plain rice (FoodId 0) on the combo plate, whatever the
// plate held: the plate can then be finished with a condiment. An emptied combo plate stays
// untakeable until a condiment is added (IsFinalDish is left alone).
//
// The item's object carries a trigger-area BoxCollider and an AudioSource (taken when it is
// created). Load-time check: TargetPlate is set and its object carries a FoodBehavior.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/picture/sprite.h"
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

class RiceBehavior final : public platform::Component {
  PLATFORM_COMPONENT(RiceBehavior)
 public:
  using Needs = platform::Needs<OrderManager, GameManager>;

  // Rice on the combo plate.
  const platform::Sprite* ComboSprite = nullptr;
  // The combo plate's picture; its object carries the plate's FoodBehavior.
  platform::ComponentRef<platform::SpriteRenderer> TargetPlate;
  platform::AudioSource* TapSound = nullptr;

  static void Describe(platform::FieldList<RiceBehavior>& f);
  static void Check(const RiceBehavior& rice, platform::CheckContext& context);

  void OnCreate() override;
  void OnPointerRelease() override;

  void SetCombo();
};

}  // namespace eatery
