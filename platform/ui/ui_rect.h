// Where a UI object sits inside its parent's rectangle, in reference units (see canvas.h).
//
//   AnchorMin, AnchorMax  0..1 inside the parent rectangle (x from the left, y from the bottom).
//                         Equal anchors pin a point (a corner, the centre); apart, the element
//                         stretches with the parent between them. Default [0.5, 0.5].
//   Pivot                 0..1 inside the element: the point placed at the anchored position, and
//                         the centre of its scale. Default [0.5, 0.5].
//   AnchoredPosition      offset of the pivot from the anchors' reference point. Default [0, 0].
//   Size                  width and height added to the anchors' span: with equal anchors, simply
//                         the element's size. Default [100, 100].
// The object's LocalPosition (x, y) adds to AnchoredPosition and its LocalScale (x, y) scales
// the element and its children about the pivot, so move and scale tweens work on UI objects too.
// Rotation is not applied to UI.
//
// Width()/Height() are the element's size in reference units inside its parent as laid out for
// its world's Screen, before the object's scale; SetWidth/SetHeight
// change Size so that the element gets that size with its current anchors (on a landscape
// canvas, or without a UIPortraitRect).
#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

// A rectangle in reference units, y up.
struct UIBox {
  float XMin = 0.0f;
  float YMin = 0.0f;
  float XMax = 0.0f;
  float YMax = 0.0f;

  float Width() const { return XMax - XMin; }
  float Height() const { return YMax - YMin; }
  bool Contains(Vec2 p) const { return p.x >= XMin && p.x < XMax && p.y >= YMin && p.y < YMax; }
};

// canvas = local * Scale + Offset
struct UITransform {
  Vec2 Scale = {1.0f, 1.0f};
  Vec2 Offset;

  Vec2 Apply(Vec2 p) const { return {p.x * Scale.x + Offset.x, p.y * Scale.y + Offset.y}; }
  UIBox Apply(const UIBox& b) const;
  // this ∘ inner: apply inner first.
  UITransform Then(const UITransform& inner) const;
};

class UIRect : public Component {
  PLATFORM_COMPONENT(UIRect)
 public:
  Vec2 AnchorMin = {0.5f, 0.5f};
  Vec2 AnchorMax = {0.5f, 0.5f};
  Vec2 Pivot = {0.5f, 0.5f};
  Vec2 AnchoredPosition;
  Vec2 Size = {100.0f, 100.0f};

  static void Describe(FieldList<UIRect>& f) {
    f.Field("AnchorMin", &UIRect::AnchorMin)
        .Field("AnchorMax", &UIRect::AnchorMax)
        .Field("Pivot", &UIRect::Pivot)
        .Field("AnchoredPosition", &UIRect::AnchoredPosition)
        .Field("Size", &UIRect::Size);
  }

  // Sets both anchors (a pinned point).
  void SetAnchor(Vec2 anchor) { AnchorMin = AnchorMax = anchor; }

  // The element's rectangle inside a parent rectangle (both in the parent's units), before the
  // object's own position offset and scale. On a portrait canvas an enabled UIPortraitRect on
  // the same object gives the values instead (ui_portrait_rect.h).
  UIBox LayoutIn(const UIBox& parent, bool portrait = false) const;
  // The object's own offset and scale about the pivot of `box`.
  UITransform OwnTransform(const UIBox& box, bool portrait = false) const;

  float Width() const;
  float Height() const;
  void SetWidth(float referenceUnits);
  void SetHeight(float referenceUnits);

 private:
  struct Geometry {
    Vec2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, Size;
    float Scale;
  };
  Geometry GeometryFor(bool portrait) const;
  // The parent's child rectangle and whether its canvas is portrait, for the current screen.
  UIBox ParentBox(bool& portrait) const;
};

}  // namespace platform
