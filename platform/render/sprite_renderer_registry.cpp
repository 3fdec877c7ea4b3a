#include "platform/render/sprite_renderer_registry.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"

namespace platform {

void SpriteRendererRegistry::Add(SpriteRenderer& renderer) {
  renderer.registryIndex = all.size();
  all.push_back(&renderer);
  // At the end; the sort of the next DrawingOrder puts it in its place.
  renderer.drawIndex = drawOrder.size();
  DrawItem item;
  item.Order = renderer.SortingOrder;
  item.Serial = renderer.CreationSerial();
  item.Renderer = &renderer;
  drawOrder.push_back(item);
}

void SpriteRendererRegistry::Remove(SpriteRenderer& renderer) {
  // Swap-remove: the drawing order comes from the serial, not from this list's order.
  const std::size_t index = renderer.registryIndex;
  all[index] = all.back();
  all[index]->registryIndex = index;
  all.pop_back();
  // Left as a hole until the next DrawingOrder, so a frame's many removals cost one pass.
  drawOrder[renderer.drawIndex].Renderer = nullptr;
  holes = true;
}

void SpriteRendererRegistry::Reindex() {
  for (std::size_t i = 0; i < drawOrder.size(); ++i) drawOrder[i].Renderer->drawIndex = i;
}

const std::vector<SpriteRendererRegistry::DrawItem>& SpriteRendererRegistry::DrawingOrder() {
  bool moved = false;
  if (holes) {
    holes = false;
    drawOrder.erase(std::remove_if(drawOrder.begin(), drawOrder.end(),
                                   [](const DrawItem& item) { return item.Renderer == nullptr; }),
                    drawOrder.end());
    moved = true;
  }
  auto before = [](const DrawItem& a, const DrawItem& b) {
    return a.Order != b.Order ? a.Order < b.Order : a.Serial < b.Serial;
  };
  // The orders refreshed and checked in one pass.
  bool sorted = true;
  for (std::size_t i = 0; i < drawOrder.size(); ++i) {
    drawOrder[i].Order = drawOrder[i].Renderer->SortingOrder;
    if (i > 0 && before(drawOrder[i], drawOrder[i - 1])) sorted = false;
  }
  if (!sorted) {
    std::sort(drawOrder.begin(), drawOrder.end(), before);
    moved = true;
  }
  if (moved) Reindex();
  return drawOrder;
}

}  // namespace platform
