// The root of a UI: drawn over the world, after every sprite, and hit-tested before the world
// gets the pointer. UI objects are its descendants and carry a UIRect.
//
// Layout is in reference units, y up from the canvas's bottom left. The canvas is
// ReferenceResolution.y units tall whatever the screen (scaled by the screen height) and as wide
// as the screen's aspect gives: 1920 x 1080 at 16:9, 1440 x 1080 at 4:3, 2520 x 1080 at 21:9.
// ReferenceResolution.x is the width the layout was designed at; it does not change the scale.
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

  Vec2 ReferenceResolution = {1920.0f, 1080.0f};
  int SortingOrder = 0;

  static void Describe(FieldList<Canvas>& f) {
    f.Field("ReferenceResolution", &Canvas::ReferenceResolution).Field("SortingOrder", &Canvas::SortingOrder);
  }

  // Screen pixels per reference unit, and the canvas size in reference units, for a screen.
  float PixelsPerUnit(int screenHeightPixels) const;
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
