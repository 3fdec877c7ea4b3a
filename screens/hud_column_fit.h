// Keeps a HUD column (the pause, hint and mute buttons on the right edge) on the room's wall
// and floor between two heights of the world, whatever the screen's shape: centred between
// AboveWorldY (the back door's lower edge) and BelowWorldY (the top of the counter's back row),
// and scaled down (never up) when the span is shorter than the column. Its own position offset
// and scale are set each frame (OnUpdate), so a resized window is followed; on an upright screen
// both are left neutral and the column's portrait layout stands (a square screen fits like a
// landscape one).
//
// Fields: "AboveWorldY", "BelowWorldY" (world units, y up; default 7.3 and -5.2).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace eatery {

class HudColumnFit : public platform::Component {
  PLATFORM_COMPONENT(HudColumnFit)
 public:
  float AboveWorldY = 7.3f;
  float BelowWorldY = -5.2f;

  static void Describe(platform::FieldList<HudColumnFit>& f) {
    f.Field("AboveWorldY", &HudColumnFit::AboveWorldY).Field("BelowWorldY", &HudColumnFit::BelowWorldY);
  }

  void OnStart() override { Fit(); }
  void OnUpdate() override { Fit(); }
  void Fit();
};

}  // namespace eatery
