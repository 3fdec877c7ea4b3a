/*
 * Turns a scroll bar's Value into handle anchors and a content position, and turns pointer
 * positions back into a Value. Pointer calls go through SetValue and move nothing themselves: the
 * handle and content follow at the next ApplyLayout. BeginDrag has to come before Drag, because it
 * records where the handle was grabbed.
 */
#include "platform/ui/ui_scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_layout.h"
#include "platform/scene/scene_object.h"

namespace platform {

void UIScrollBar::SetValue(float value) {
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  // Compared after clamping, so pushing further past an end raises no event.
  if (clamped == Value) return;
  Value = clamped;
  ValueChanged.Raise(Value);
}

void UIScrollBar::ApplyLayout(int screenWidth, int screenHeight) {
  Value = std::clamp(Value, 0.0f, 1.0f);
  // The starting position is read once per Content, because the end of this method overwrites
  // AnchoredPosition; reading it at each layout would add the scroll offset again and again.
  if (Content != contentFor) {
    contentFor = Content.Get();
    if (Content) contentStart = Content->AnchoredPosition;
  }

  // The content first: a handle that fits the view takes its size from it.
  float travel = 0.0f;
  const SceneObject* viewport = Content ? Content->Object().Parent() : nullptr;
  const auto parent = viewport ? UILayout::Resolve(*viewport, screenWidth, screenHeight) : std::nullopt;
  if (parent) {
    const UIBox contentBox = Content->LayoutIn(parent->ChildBox, parent->Portrait);
    const float shown = Vertical() ? parent->ChildBox.Height() : parent->ChildBox.Width();
    const float whole = Vertical() ? contentBox.Height() : contentBox.Width();
    // Content 1000 high in a viewport of 400 travels 600; a fitted handle takes 0.4 of the track.
    // At Value 0.5 the handle then spans 0.3 to 0.7 and the content has moved 300.
    travel = std::max(0.0f, whole - shown);
    if (HandleFitsView && whole > 0.0f) HandleSize = std::clamp(shown / whole, kSmallestFittedHandle, 1.0f);
  }

  const float size = std::clamp(HandleSize, 0.0f, 1.0f);
  const float start = Value * (1.0f - size);
  const float end = start + size;
  if (Handle) {
    switch (Direction) {
      case ScrollDirection::TopToBottom:
        // Anchors count from the bottom, so a bar whose 0 is at the top mirrors start and end.
        Handle->AnchorMin = {0.0f, 1.0f - end};
        Handle->AnchorMax = {1.0f, 1.0f - start};
        break;
      case ScrollDirection::BottomToTop:
        Handle->AnchorMin = {0.0f, start};
        Handle->AnchorMax = {1.0f, end};
        break;
      case ScrollDirection::LeftToRight:
        Handle->AnchorMin = {start, 0.0f};
        Handle->AnchorMax = {end, 1.0f};
        break;
      case ScrollDirection::RightToLeft:
        Handle->AnchorMin = {1.0f - end, 0.0f};
        Handle->AnchorMax = {1.0f - start, 1.0f};
        break;
    }
  }

  if (!parent) return;
  Vec2 position = contentStart;
  switch (Direction) {
    case ScrollDirection::TopToBottom: position.y += Value * travel; break;
    case ScrollDirection::BottomToTop: position.y -= Value * travel; break;
    case ScrollDirection::LeftToRight: position.x -= Value * travel; break;
    case ScrollDirection::RightToLeft: position.x += Value * travel; break;
  }
  Content->AnchoredPosition = position;
}

float UIScrollBar::Along(Vec2 p, const UIBox& track) const {
  // A track without length yields 0 instead of a division by zero.
  auto ratio = [](float a, float b) { return b > 0.0f ? a / b : 0.0f; };
  switch (Direction) {
    case ScrollDirection::TopToBottom: return ratio(track.YMax - p.y, track.Height());
    case ScrollDirection::BottomToTop: return ratio(p.y - track.YMin, track.Height());
    case ScrollDirection::LeftToRight: return ratio(p.x - track.XMin, track.Width());
    case ScrollDirection::RightToLeft: return ratio(track.XMax - p.x, track.Width());
  }
  return 0.0f;
}

void UIScrollBar::BeginDrag(Vec2 canvasPoint, const UIBox& track) {
  const float size = std::clamp(HandleSize, 0.0f, 1.0f);
  const float centre = Value * (1.0f - size) + size * 0.5f;
  const float at = Along(canvasPoint, track);
  // Grabbing the handle keeps it under the finger where it was taken; pressing the track
  // brings the handle's centre to the finger.
  grabOffset = std::abs(at - centre) <= size * 0.5f ? at - centre : 0.0f;
  Drag(canvasPoint, track);
}

void UIScrollBar::Drag(Vec2 canvasPoint, const UIBox& track) {
  const float size = std::clamp(HandleSize, 0.0f, 1.0f);
  // A handle filling the track has nowhere to go, and the division below would be by zero.
  if (size >= 1.0f) return;
  const float centre = Along(canvasPoint, track) - grabOffset;
  // Inverts the start computed in ApplyLayout: with size 0.2, a centre at 0.5 gives 0.4 / 0.8 =
  // 0.5. Points beyond the track's ends are clamped by SetValue.
  SetValue((centre - size * 0.5f) / (1.0f - size));
}

}  // namespace platform
