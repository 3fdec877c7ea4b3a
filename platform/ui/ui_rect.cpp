/*
 * Computes a UI object's rectangle from anchors, pivot, position and size, and the transform that
 * its LocalPosition and LocalScale add on top. GeometryFor picks the landscape or portrait values,
 * which LayoutIn and OwnTransform both use so that they agree on the pivot. The size accessors get
 * the parent's box through UILayout::Resolve, which itself calls back into LayoutIn for the
 * ancestors.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>

#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_portrait_rect.h"
#include "platform/scene/screen.h"

namespace platform {

// Corners are sorted again because a negative scale swaps them: x 0..10 scaled by -1 gives 0 and
// -10, stored as -10..0.
UIBox UITransform::Apply(const UIBox& b) const {
  const Vec2 a = Apply(Vec2{b.XMin, b.YMin});
  const Vec2 c = Apply(Vec2{b.XMax, b.YMax});
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// The result applies inner first, then this transform, which is why inner's offset is multiplied
// by this Scale.
UITransform UITransform::Then(const UITransform& inner) const {
  return {{Scale.x * inner.Scale.x, Scale.y * inner.Scale.y},
          {Offset.x + inner.Offset.x * Scale.x, Offset.y + inner.Offset.y * Scale.y}};
}

UIRect::Geometry UIRect::GeometryFor(bool portrait) const {
  if (portrait) {
    if (const auto* p = Object().GetComponent<UIPortraitRect>(); p && p->IsActive())
      return {p->AnchorMin, p->AnchorMax, p->Pivot, p->AnchoredPosition, p->Size, p->Scale};
  }
  return {AnchorMin, AnchorMax, Pivot, AnchoredPosition, Size, 1.0f};
}

// Size is added to the span between the anchors, so it may be negative. With a parent 0..1440,
// anchors 0 and 1, pivot 0.5 and Size.x -40, the width is 1400, the pivot lands at 720 and the box
// runs 20..1420.
UIBox UIRect::LayoutIn(const UIBox& parent, bool portrait) const {
  const Geometry g = GeometryFor(portrait);
  const float minX = parent.XMin + g.AnchorMin.x * parent.Width();
  const float minY = parent.YMin + g.AnchorMin.y * parent.Height();
  const float maxX = parent.XMin + g.AnchorMax.x * parent.Width();
  const float maxY = parent.YMin + g.AnchorMax.y * parent.Height();
  const float width = (maxX - minX) + g.Size.x;
  const float height = (maxY - minY) + g.Size.y;
  const float pivotX = minX + (maxX - minX) * g.Pivot.x + g.AnchoredPosition.x;
  const float pivotY = minY + (maxY - minY) * g.Pivot.y + g.AnchoredPosition.y;
  const float left = pivotX - width * g.Pivot.x;
  const float bottom = pivotY - height * g.Pivot.y;
  return {left, bottom, left + width, bottom + height};
}

// Scaling keeps the pivot fixed apart from LocalPosition. For a box 0..100 with pivot 0.5, scale 2
// and LocalPosition.x 10, the offset is 50 + 10 - 100 = -40, so the box becomes -40..160, centred
// on 60.
UITransform UIRect::OwnTransform(const UIBox& box, bool portrait) const {
  const SceneObject& object = Object();
  const Geometry g = GeometryFor(portrait);
  const Vec2 scale = {object.LocalScale.x * g.Scale, object.LocalScale.y * g.Scale};
  const Vec2 pivotShare = g.Pivot;
  const Vec2 pivot = {box.XMin + box.Width() * pivotShare.x, box.YMin + box.Height() * pivotShare.y};
  // p -> pivot + offset + (p - pivot) * scale
  return {scale, {pivot.x + object.LocalPosition.x - pivot.x * scale.x, pivot.y + object.LocalPosition.y - pivot.y * scale.y}};
}

UIBox UIRect::ParentBox(bool& portrait) const {
  portrait = false;
  const Screen& screen = Screen::Of(GetWorld());
  const SceneObject* parent = Object().Parent();
  if (parent) {
    if (const auto placement = UILayout::Resolve(*parent, screen.WidthPixels(), screen.HeightPixels())) {
      portrait = placement->Portrait;
      return placement->ChildBox;
    }
  }
  // Not under a canvas: lay out in a default 1080-unit-tall canvas of the current screen.
  const float width = 1080.0f * screen.Aspect();
  return {0.0f, 0.0f, width, 1080.0f};
}

// Measured in the parent's frame, before any scale is applied.
float UIRect::Width() const {
  bool portrait = false;
  const UIBox parent = ParentBox(portrait);
  return LayoutIn(parent, portrait).Width();
}

float UIRect::Height() const {
  bool portrait = false;
  const UIBox parent = ParentBox(portrait);
  return LayoutIn(parent, portrait).Height();
}

// Solves LayoutIn's width sum for Size.x: asking for 1400 with anchors 0 and 1 in a 1440-wide
// parent stores -40. When both anchors coincide, Size.x is the width itself.
void UIRect::SetWidth(float referenceUnits) {
  bool portrait = false;
  Size.x = referenceUnits - (AnchorMax.x - AnchorMin.x) * ParentBox(portrait).Width();
}

void UIRect::SetHeight(float referenceUnits) {
  bool portrait = false;
  Size.y = referenceUnits - (AnchorMax.y - AnchorMin.y) * ParentBox(portrait).Height();
}

}  // namespace platform
