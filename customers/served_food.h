// A dish left on a table by TableBehavior::PutFood: its plate's sprite shows the dish until the
// customer has eaten (EmptyPlate), then the empty plate pulses (scale +0.15 over 0.5 s, out-sine,
// there and back, endless) and, 6 s of game time later, grows the smell cloud (the template
// resource "Prefabs/FX/SmellyFX", a child of the plate at (0.18, 1, 0)). The pulse and the rot
// routine end with the plate, so a plate cleaned away within the 6 s never grows the cloud.
#pragma once

#include "platform/picture/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/routine.h"

namespace eatery {

class ServedFood final : public platform::Component {
  PLATFORM_COMPONENT(ServedFood)
 public:
  static constexpr const char* kSmellyFXResource = "Prefabs/FX/SmellyFX";
  static constexpr float kRottenAfterSeconds = 6.0f;

  // The plate's own sprite, taken when the component becomes enabled.
  platform::SpriteRenderer* PlateRenderer = nullptr;
  const platform::Sprite* EmptyPlateSprite = nullptr;
  platform::RoutineHandle RottenCoroutine;

  static void Describe(platform::FieldList<ServedFood>&) {}

  void OnCreate() override;
  void OnEnable() override;

  void EmptyPlate();
  platform::Routine Rotten();

  bool IsEmptied() const { return isEmptied; }

 private:
  bool isEmptied = false;
};

}  // namespace eatery
