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
  // Left as a hole until the next DrawingOrder, so a frame's many removals cost one pass. A
  // world that is not drawn (headless between screenshots) may never call it: once the holes
  // outnumber the live items they go here, which keeps the list within twice the renderers at
  // an amortised constant cost per removal.
  drawOrder[renderer.drawIndex].Renderer = nullptr;
  ++holes;
  constexpr std::size_t kFewHoles = 64;
  if (holes > kFewHoles && holes * 2 > drawOrder.size()) RemoveHoles();
}

void SpriteRendererRegistry::RemoveHoles() {
  holes = 0;
  drawOrder.erase(std::remove_if(drawOrder.begin(), drawOrder.end(),
                                 [](const DrawItem& item) { return item.Renderer == nullptr; }),
                  drawOrder.end());
  Reindex();
}

void SpriteRendererRegistry::Reindex() {
  for (std::size_t i = 0; i < drawOrder.size(); ++i) drawOrder[i].Renderer->drawIndex = i;
}

const std::vector<SpriteRendererRegistry::DrawItem>& SpriteRendererRegistry::DrawingOrder() {
  if (holes > 0) RemoveHoles();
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
    Reindex();
  }
  return drawOrder;
}

}  // namespace platform
