/*
 * Converts pointer drags and wheel notches into a new Value for the linked scroll bar; the content
 * itself moves when that bar is next laid out. Drag and Wheel both end in MoveBy, which divides a
 * distance by the content's travel. Drag relies on the start point and value stored by BeginDrag.
 */
#include "platform/ui/ui_scroll_view.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/ui/ui_layout.h"

namespace platform {

float UIScrollView::TravelCanvasUnits(int screenWidth, int screenHeight) const {
  if (!ScrollBar || !ScrollBar->Content) return 0.0f;
  const SceneObject* viewport = ScrollBar->Content->Object().Parent();
  // Drawn rectangles are compared because the pointer's movement, which is divided by this travel,
  // is in canvas units too.
  const auto content = UILayout::Resolve(ScrollBar->Content->Object(), screenWidth, screenHeight);
  const auto shown = viewport ? UILayout::Resolve(*viewport, screenWidth, screenHeight) : std::nullopt;
  if (!content || !shown) return 0.0f;
  const bool vertical = ScrollBar->Direction == ScrollDirection::TopToBottom ||
                        ScrollBar->Direction == ScrollDirection::BottomToTop;
  return vertical ? std::max(0.0f, content->Drawn.Height() - shown->Drawn.Height())
                  : std::max(0.0f, content->Drawn.Width() - shown->Drawn.Width());
}

void UIScrollView::BeginDrag(Vec2 canvasPoint) {
  dragStart = canvasPoint;
  dragStartValue = ScrollBar ? ScrollBar->Value : 0.0f;
}

void UIScrollView::Drag(Vec2 canvasPoint, int screenWidth, int screenHeight) {
  // Measured from the start of the drag, not from the last frame, so after overshooting an end the
  // content meets the pointer again where it left it.
  MoveBy({canvasPoint.x - dragStart.x, canvasPoint.y - dragStart.y}, dragStartValue, screenWidth, screenHeight);
}

void UIScrollView::Wheel(float steps, int screenWidth, int screenHeight) {
  if (!ScrollBar) return;
  // A notch towards the start moves the content as a finger pulling it down (or right) would.
  const auto placement = UILayout::Resolve(Object(), screenWidth, screenHeight);
  // The placement's scale turns reference units into canvas units, to match the travel.
  const float units = WheelStepUnits * steps * (placement ? placement->Scale.y : 1.0f);
  const bool vertical = ScrollBar->Direction == ScrollDirection::TopToBottom ||
                        ScrollBar->Direction == ScrollDirection::BottomToTop;
  MoveBy(vertical ? Vec2{0.0f, -units} : Vec2{units, 0.0f}, ScrollBar->Value, screenWidth, screenHeight);
}

void UIScrollView::MoveBy(Vec2 delta, float fromValue, int screenWidth, int screenHeight) {
  if (!ScrollBar || !Interactable) return;
  const float travel = TravelCanvasUnits(screenWidth, screenHeight);
  // Content that fits has no travel to divide by.
  if (travel <= 0.0f) return;
  // The sign that makes the content follow the pointer (see UIScrollBar::ApplyLayout).
  float along = 0.0f;
  switch (ScrollBar->Direction) {
    case ScrollDirection::TopToBottom: along = delta.y; break;
    case ScrollDirection::BottomToTop: along = -delta.y; break;
    case ScrollDirection::LeftToRight: along = -delta.x; break;
    case ScrollDirection::RightToLeft: along = delta.x; break;
  }
  // With a travel of 400 and TopToBottom, dragging up 100 from 0.2 gives 0.45; SetValue clamps
  // whatever goes past the ends.
  ScrollBar->SetValue(fromValue + along / travel);
}

}  // namespace platform
