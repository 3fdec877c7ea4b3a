// The root of a UI: drawn over the world, after every sprite, and hit-tested before the world
// gets the pointer. UI objects are its descendants and carry a UIRect.
//
// Layout is in reference units, y up from the canvas's bottom left. The canvas covers the whole
// screen and always holds at least ReferenceResolution: it scales by whichever side of the screen
// is short relative to ReferenceResolution, and the other side gets the extra room. With the
// default 1440 x 1080 (4:3, the narrowest landscape a layout is drawn for) the canvas is
// 1920 x 1080 at 16:9, 2520 x 1080 at 21:9, 1440 x 1152 at 5:4, 1440 x 1440 square and
// 1440 x 2560 on a 9:16 phone held upright. A canvas at least as tall as wide is in portrait,
// and objects with a UIPortraitRect take its layout there (ui_portrait_rect.h).
// Canvases are drawn by SortingOrder (higher in front), ties in creation order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class CanvasRegistry;

class Canvas : public Component {
  PLATFORM_COMPONENT(Canvas)
 public:
  Canvas();
  ~Canvas() override;

  Vec2 ReferenceResolution = {1440.0f, 1080.0f};
  int SortingOrder = 0;

  static void Describe(FieldList<Canvas>& f) {
    f.Field("ReferenceResolution", &Canvas::ReferenceResolution).Field("SortingOrder", &Canvas::SortingOrder);
  }

  // Screen pixels per reference unit, and the canvas size in reference units, for a screen.
  float PixelsPerUnit(int screenWidthPixels, int screenHeightPixels) const;
  Vec2 SizeInUnits(int screenWidthPixels, int screenHeightPixels) const;

  std::uint64_t CreationSerial() const { return serial; }

  // Joins its world's CanvasRegistry (leaves it when destroyed).
  void OnCreate() override;

 private:
  friend class CanvasRegistry;
  std::uint64_t serial;
  CanvasRegistry* registry = nullptr;
  std::size_t registryIndex = 0;
};

}  // namespace platform
