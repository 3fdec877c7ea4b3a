#include "platform/render/sprite_renderer_registry.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"

namespace platform {

void SpriteRendererRegistry::Add(SpriteRenderer& renderer) {
  renderer.registryIndex = all.size();
  all.push_back(&renderer);
  membersChanged = true;
}

void SpriteRendererRegistry::Remove(SpriteRenderer& renderer) {
  // Swap-remove: the drawing order comes from the serial, not from this list's order.
  const std::size_t index = renderer.registryIndex;
  all[index] = all.back();
  all[index]->registryIndex = index;
  all.pop_back();
  membersChanged = true;
}

const std::vector<SpriteRendererRegistry::DrawItem>& SpriteRendererRegistry::DrawingOrder() {
  if (membersChanged) {
    membersChanged = false;
    drawOrder.clear();
    for (SpriteRenderer* renderer : all) drawOrder.push_back({0, renderer->CreationSerial(), renderer});
  }
  for (DrawItem& item : drawOrder) item.Order = item.Renderer->SortingOrder;
  auto before = [](const DrawItem& a, const DrawItem& b) {
    return a.Order != b.Order ? a.Order < b.Order : a.Serial < b.Serial;
  };
  if (!std::is_sorted(drawOrder.begin(), drawOrder.end(), before)) std::sort(drawOrder.begin(), drawOrder.end(), before);
  return drawOrder;
}

}  // namespace platform
