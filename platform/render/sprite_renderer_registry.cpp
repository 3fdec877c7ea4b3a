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

std::size_t SpriteRendererRegistry::DrawIndex(const SpriteRenderer& renderer) { return renderer.drawIndex; }

const std::vector<SpriteRendererRegistry::DrawItem>& SpriteRendererRegistry::DrawingOrder() {
  if (membersChanged) {
    membersChanged = false;
    drawOrder.clear();
    for (SpriteRenderer* renderer : all) {
      renderer->drawIndex = drawOrder.size();
      drawOrder.push_back({0, renderer->CreationSerial(), renderer});
    }
  }
  // Renderers in the order they were made lie mostly in the order of their memory: reading them
  // this way, not in drawing order, spares a cache miss on each.
  for (const SpriteRenderer* renderer : all) drawOrder[renderer->drawIndex].Order = renderer->SortingOrder;
  auto before = [](const DrawItem& a, const DrawItem& b) {
    return a.Order != b.Order ? a.Order < b.Order : a.Serial < b.Serial;
  };
  if (!std::is_sorted(drawOrder.begin(), drawOrder.end(), before)) {
    std::sort(drawOrder.begin(), drawOrder.end(), before);
    for (std::size_t i = 0; i < drawOrder.size(); ++i) drawOrder[i].Renderer->drawIndex = i;
  }
  return drawOrder;
}

}  // namespace platform
