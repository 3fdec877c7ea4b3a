// Scrolling a view by its content: put it on the viewport, the object whose rectangle shows part
// of a larger content (the Content of its ScrollBar). Pressing anywhere in the viewport and
// dragging moves the content with the pointer; the mouse wheel over it moves the content by
// WheelStepUnits a notch (positive notches towards the start: the top of a list read downwards).
// Both go through the scroll bar's Value, so its handle follows and its ValueChanged is raised.
// The UISystem does the handling; a button inside the content still takes its own presses.
//
//   ScrollBar       path of the UIScrollBar that moves the content; without one nothing scrolls
//   WheelStepUnits  reference units of content a wheel notch moves, default 120
//   Interactable    default true
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"
#include "platform/ui/ui_scroll_bar.h"

namespace platform {

class UIScrollView : public Component {
  PLATFORM_COMPONENT(UIScrollView)
 public:
  ComponentRef<UIScrollBar> ScrollBar;
  float WheelStepUnits = 120.0f;
  bool Interactable = true;

  static void Describe(FieldList<UIScrollView>& f) {
    f.Field("ScrollBar", &UIScrollView::ScrollBar)
        .Field("WheelStepUnits", &UIScrollView::WheelStepUnits)
        .Field("Interactable", &UIScrollView::Interactable);
  }

  // How far the content can travel, in canvas units, as laid out for the screen (0 when it fits
  // or there is no scroll bar with a content).
  float TravelCanvasUnits(int screenWidth, int screenHeight) const;

  // Pointer handling in canvas units (called by the UISystem).
  void BeginDrag(Vec2 canvasPoint);
  void Drag(Vec2 canvasPoint, int screenWidth, int screenHeight);
  void Wheel(float steps, int screenWidth, int screenHeight);

 private:
  // Moves the content as a pointer moving by `canvasDelta` would carry it.
  void MoveBy(Vec2 canvasDelta, float fromValue, int screenWidth, int screenHeight);

  Vec2 dragStart;
  float dragStartValue = 0.0f;
};

}  // namespace platform
