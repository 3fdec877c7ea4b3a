#include "platform/ui/ui_rect.h"

#include <algorithm>

#include "platform/ui/ui_layout.h"
#include "platform/scene/screen.h"

namespace platform {

UIBox UITransform::Apply(const UIBox& b) const {
  const Vec2 a = Apply(Vec2{b.XMin, b.YMin});
  const Vec2 c = Apply(Vec2{b.XMax, b.YMax});
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

UITransform UITransform::Then(const UITransform& inner) const {
  return {{Scale.x * inner.Scale.x, Scale.y * inner.Scale.y},
          {Offset.x + inner.Offset.x * Scale.x, Offset.y + inner.Offset.y * Scale.y}};
}

UIBox UIRect::LayoutIn(const UIBox& parent) const {
  const float minX = parent.XMin + AnchorMin.x * parent.Width();
  const float minY = parent.YMin + AnchorMin.y * parent.Height();
  const float maxX = parent.XMin + AnchorMax.x * parent.Width();
  const float maxY = parent.YMin + AnchorMax.y * parent.Height();
  const float width = (maxX - minX) + Size.x;
  const float height = (maxY - minY) + Size.y;
  const float pivotX = minX + (maxX - minX) * Pivot.x + AnchoredPosition.x;
  const float pivotY = minY + (maxY - minY) * Pivot.y + AnchoredPosition.y;
  const float left = pivotX - width * Pivot.x;
  const float bottom = pivotY - height * Pivot.y;
  return {left, bottom, left + width, bottom + height};
}

UITransform UIRect::OwnTransform(const UIBox& box) const {
  const SceneObject& object = Object();
  const Vec2 scale = {object.LocalScale.x, object.LocalScale.y};
  const Vec2 pivot = {box.XMin + box.Width() * Pivot.x, box.YMin + box.Height() * Pivot.y};
  // p -> pivot + offset + (p - pivot) * scale
  return {scale, {pivot.x + object.LocalPosition.x - pivot.x * scale.x, pivot.y + object.LocalPosition.y - pivot.y * scale.y}};
}

UIBox UIRect::ParentBox() const {
  const Screen& screen = Screen::Of(GetWorld());
  const SceneObject* parent = Object().Parent();
  if (parent) {
    if (const auto placement = UILayout::Resolve(*parent, screen.WidthPixels(), screen.HeightPixels()))
      return placement->ChildBox;
  }
  // Not under a canvas: lay out in a default 1080-unit-tall canvas of the current screen.
  const float width = 1080.0f * screen.Aspect();
  return {0.0f, 0.0f, width, 1080.0f};
}

float UIRect::Width() const { return LayoutIn(ParentBox()).Width(); }
float UIRect::Height() const { return LayoutIn(ParentBox()).Height(); }

void UIRect::SetWidth(float referenceUnits) {
  Size.x = referenceUnits - (AnchorMax.x - AnchorMin.x) * ParentBox().Width();
}

void UIRect::SetHeight(float referenceUnits) {
  Size.y = referenceUnits - (AnchorMax.y - AnchorMin.y) * ParentBox().Height();
}

}  // namespace platform
