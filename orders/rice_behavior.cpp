/*
 * Puts plain rice on the combo plate when the rice item is tapped. OnPointerRelease filters the
 * tap by position and game phase, then SetCombo writes the plate's picture and state together. The
 * IsRiceReady flag set here is what SambalBehavior tests before it adds a condiment.
 */
#include "orders/rice_behavior.h"

#include "game_state/game_manager.h"
#include "orders/counter_tap.h"
#include "orders/food_behavior.h"
#include "orders/order_manager.h"
#include "platform/scene/check_context.h"
#include "platform/scene/scene_object.h"

namespace eatery {
namespace {

// The catalogue entry the combo plate holds once rice is on it.
constexpr std::int32_t kPlainRiceId = 0;

}  // namespace

void RiceBehavior::Describe(platform::FieldList<RiceBehavior>& f) {
  f.Field("ComboSprite", &RiceBehavior::ComboSprite).Field("TargetPlate", &RiceBehavior::TargetPlate);
}

void RiceBehavior::Check(const RiceBehavior& rice, platform::CheckContext& context) {
  const platform::SpriteRenderer* plate = rice.TargetPlate.Get();
  if (!plate) context.Fail("TargetPlate", "needs the combo plate");
  if (!plate->GetSibling<FoodBehavior>())
    context.Fail("TargetPlate", "object \"" + plate->Object().Path() + "\" has no FoodBehavior");
}

void RiceBehavior::OnCreate() { TapSound = GetSibling<platform::AudioSource>(); }

void RiceBehavior::OnPointerRelease() {
  // Tested before the phase, so a release elsewhere ends silently instead of being refused.
  if (!counter::IsReleasedOver(*this)) return;
  if (!counter::IsGuessing(Needed<GameManager>())) {
    counter::Refuse(*this);
    return;
  }
  counter::PlayTapSound(TapSound);
  SetCombo();
}

void RiceBehavior::SetCombo() {
  platform::SpriteRenderer* renderer = TargetPlate.Get();
  // TargetPlate refers to the renderer; the plate's state is in the FoodBehavior on the same
  // object, so both must be found before anything is changed.
  FoodBehavior* plate = renderer ? renderer->GetSibling<FoodBehavior>() : nullptr;
  if (!plate) return;
  renderer->Sprite = ComboSprite;
  plate->IsRiceReady = true;
  plate->FoodDetail = Needed<OrderManager>().GetFood(kPlainRiceId);
  plate->Squash();
}

}  // namespace eatery
