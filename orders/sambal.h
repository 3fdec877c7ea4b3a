// One condiment kind of the counter, edited on the scene as part of SambalManager.SambalType:
//   {"SambalId": 1, "SambalSprite": "art/game/counter/sambal_red.svg"}
// SambalId is the FoodId of the rice-with-this-condiment dish of the catalogue (the sambal
// manager's load-time check refuses an id the catalogue lacks).
#pragma once

#include <cstdint>

#include "platform/picture/sprite.h"
#include "platform/scene/field_list.h"

namespace eatery {

struct Sambal {
  // -1: no condiment dealt yet.
  std::int32_t SambalId = -1;
  // The condiment item's picture while it holds this condiment.
  const platform::Sprite* SambalSprite = nullptr;

  static void Describe(platform::FieldList<Sambal>& f) {
    f.Field("SambalId", &Sambal::SambalId).Required().Field("SambalSprite", &Sambal::SambalSprite).Required();
  }
};

}  // namespace eatery
