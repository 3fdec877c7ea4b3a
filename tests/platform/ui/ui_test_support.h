// Shared by the UI tests: UI objects made in a few words.
#pragma once

#include <string>

#include "platform/scene/world.h"
#include "platform/ui/ui_rect.h"

namespace platform::test {

// A UI object under `parent` with its rectangle set.
inline UIRect& AddUIRect(World& world, const std::string& name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                         Vec2 pivot, Vec2 position, Vec2 size) {
  auto& rect = world.CreateObject(name, parent).AddComponent<UIRect>();
  rect.AnchorMin = anchorMin;
  rect.AnchorMax = anchorMax;
  rect.Pivot = pivot;
  rect.AnchoredPosition = position;
  rect.Size = size;
  return rect;
}

}  // namespace platform::test
