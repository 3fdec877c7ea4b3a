// A scroll bar: Value 0..1 places its Handle along its own UIRect and moves a Content rectangle
// through its parent (the viewport). Dragging the handle (or pressing the track, which jumps the
// handle there) sets Value; so can code (SetValue).
//
//   Value        0..1, default 0
//   HandleSize   the handle's share of the track, 0..1, default 0.2
//   HandleFitsView  HandleSize follows the content's visible share (its parent's size over its
//                size, at least 0.1) at each layout, default false
//   Direction    which end is 0: "TopToBottom" (default, a list read downwards),
//                "BottomToTop", "LeftToRight", "RightToLeft"
//   Handle       path of a child object with a UIRect; its anchors are set along the track (give
//                it Size [0, 0], or a small negative inset, to keep it inside the track)
//   Content      path of an object with a UIRect; at Value 0 it sits where the file places it, at
//                1 it has moved by (its size - its parent's size) along the axis, revealing its
//                far end (up for TopToBottom, left for LeftToRight, and so on)
//   Interactable default true
#pragma once

#include <string_view>
#include <utility>

#include "platform/core/vec.h"
#include "platform/events/event.h"
#include "platform/ui/ui_rect.h"
#include "platform/scene/component.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/field_list.h"

namespace platform {

enum class ScrollDirection { TopToBottom, BottomToTop, LeftToRight, RightToLeft };

template <>
struct EnumNames<ScrollDirection> {
  static constexpr std::pair<std::string_view, ScrollDirection> Values[] = {
      {"TopToBottom", ScrollDirection::TopToBottom},
      {"BottomToTop", ScrollDirection::BottomToTop},
      {"LeftToRight", ScrollDirection::LeftToRight},
      {"RightToLeft", ScrollDirection::RightToLeft}};
};

class UIScrollBar : public Component {
  PLATFORM_COMPONENT(UIScrollBar)
 public:
  float Value = 0.0f;
  float HandleSize = 0.2f;
  bool HandleFitsView = false;
  static constexpr float kSmallestFittedHandle = 0.1f;
  ScrollDirection Direction = ScrollDirection::TopToBottom;
  ComponentRef<UIRect> Handle;
  ComponentRef<UIRect> Content;
  bool Interactable = true;

  // Raised with the new value when it changes (by dragging or SetValue).
  Event<float> ValueChanged;

  static void Describe(FieldList<UIScrollBar>& f) {
    f.Field("Value", &UIScrollBar::Value)
        .Field("HandleSize", &UIScrollBar::HandleSize)
        .Field("HandleFitsView", &UIScrollBar::HandleFitsView)
        .Field("Direction", &UIScrollBar::Direction)
        .Field("Handle", &UIScrollBar::Handle)
        .Field("Content", &UIScrollBar::Content)
        .Field("Interactable", &UIScrollBar::Interactable)
        .Operation("SetValue", &UIScrollBar::SetValue);
  }

  void SetValue(float value);

  // Places the handle and the content for the current Value (the layout calls this before it
  // measures anything).
  void ApplyLayout(int screenWidth, int screenHeight);

  // Pointer handling, in canvas units (called by the UISystem).
  void BeginDrag(Vec2 canvasPoint, const UIBox& track);
  void Drag(Vec2 canvasPoint, const UIBox& track);

 private:
  bool Vertical() const { return Direction == ScrollDirection::TopToBottom || Direction == ScrollDirection::BottomToTop; }
  // 0..1 along the track from the end where Value is 0.
  float Along(Vec2 canvasPoint, const UIBox& track) const;

  Vec2 contentStart;
  const UIRect* contentFor = nullptr;
  float grabOffset = 0.0f;  // track fraction between the pointer and the handle's centre
};

}  // namespace platform
