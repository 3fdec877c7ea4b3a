/*
 * Reads the held pointer as one of eight directions and moves the knob to match. Axes keeps no
 * state: it brings the pointer into the canvas units of the pad's box, then tests its offset from
 * the centre against the dead zone and the sectors. OnUpdate asks Axes too, so the knob follows
 * the same answer as other callers get.
 */
#include "sample/touch_pad.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace sample {
namespace {

// tan(22.5 degrees): an axis counts when the way leans within 67.5 degrees of it.
constexpr float kSectorSlope = 0.41421356f;

float AxisOf(float along, float across) {
  // With across 1, an along of 0.3 gives 0 and 0.5 gives 1.
  if (std::fabs(along) < kSectorSlope * std::fabs(across)) return 0.0f;
  return along > 0.0f ? 1.0f : -1.0f;
}

}  // namespace

platform::Vec2 TouchPad::Axes() const {
  platform::World& world = GetWorld();
  const platform::Input* input = world.GetSystem<platform::Input>();
  const platform::UISystem* ui = world.GetSystem<platform::UISystem>();
  // A press that began on another object reads as zero, even when the pointer then moves over the
  // pad.
  if (!input || !ui || !input->PointerHeld() || ui->PressedObject() != &Object()) return {};
  const platform::Screen& screen = platform::Screen::Of(world);
  const auto placement = platform::UILayout::Resolve(Object(), screen.WidthPixels(), screen.HeightPixels());
  if (!placement) return {};
  const platform::Vec2 at =
      platform::UILayout::FromScreen(*placement->Owner, input->PointerScreenPosition(), screen.WidthPixels(),
                                     screen.HeightPixels());
  const platform::UIBox& pad = placement->Drawn;
  const float dx = at.x - (pad.XMin + pad.XMax) * 0.5f;
  const float dy = at.y - (pad.YMin + pad.YMax) * 0.5f;  // canvas units, y up
  const float radius = std::fmin(pad.Width(), pad.Height()) * 0.5f;
  // Squares, not a root: plain arithmetic gives the same answer on every machine.
  const float dead = DeadZone * radius;
  if (dx * dx + dy * dy < dead * dead) return {};
  return {AxisOf(dx, dy), AxisOf(dy, dx)};
}

void TouchPad::OnUpdate() {
  if (!Knob) return;
  const platform::Vec2 axes = Axes();
  const float length = std::sqrt(axes.x * axes.x + axes.y * axes.y);  // correctly rounded everywhere
  const platform::UIRect* pad = GetSibling<platform::UIRect>();
  const float reach = 0.28f * (pad ? pad->Size.x : Knob->Size.x);
  // Dividing by the length keeps diagonals on the same circle: with a reach of 56, (1, 1) puts the
  // knob at about (39.6, 39.6).
  Knob->AnchoredPosition = length > 0.0f ? platform::Vec2{axes.x / length * reach, axes.y / length * reach}
                                         : platform::Vec2{};
}

}  // namespace sample
