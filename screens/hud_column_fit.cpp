#include "screens/hud_column_fit.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace eatery {

void HudColumnFit::Fit() {
  platform::SceneObject& column = Object();
  column.LocalPosition.y = 0.0f;
  column.LocalScale = {1.0f, 1.0f, 1.0f};
  const platform::Screen& screen = platform::Screen::Of(GetWorld());
  const platform::Camera* camera = platform::Camera::Main(GetWorld());
  const auto placed = platform::UILayout::Resolve(column, screen.WidthPixels(), screen.HeightPixels());
  const bool upright = screen.WidthPixels() < screen.HeightPixels();
  if (!camera || !placed || !placed->Owner || upright) return;
  const float perUnit = placed->Owner->PixelsPerUnit(screen.WidthPixels(), screen.HeightPixels());
  if (perUnit <= 0.0f) return;
  // Canvas units, y up from the bottom, of the two world heights.
  const auto canvasY = [&](float worldY) {
    return (static_cast<float>(screen.HeightPixels()) - camera->WorldToScreen({0.0f, worldY, 0.0f}).y) / perUnit;
  };
  // A little air above and below, so the buttons never touch the door or the counter's cells.
  constexpr float kGapUnits = 10.0f;
  const float top = canvasY(AboveWorldY) - kGapUnits;
  const float bottom = canvasY(BelowWorldY) + kGapUnits;
  const float height = placed->Drawn.Height();
  if (!(top > bottom) || height <= 0.0f) return;
  const float scale = std::min(1.0f, (top - bottom) / height);
  column.LocalScale = {scale, scale, 1.0f};
  // The column's pivot is its own centre line's point on the layout; move its centre to the span's.
  const float centre = 0.5f * (placed->Drawn.YMin + placed->Drawn.YMax);
  column.LocalPosition.y = 0.5f * (top + bottom) - centre;
}

}  // namespace eatery
