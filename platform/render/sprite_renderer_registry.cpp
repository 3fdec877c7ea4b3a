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
  std::size_t kept = 0;
  std::size_t sortedKept = 0;
  for (std::size_t i = 0; i < drawOrder.size(); ++i) {
    if (!drawOrder[i].Renderer) continue;
    if (i < sortedCount) ++sortedKept;
    drawOrder[kept++] = drawOrder[i];
  }
  drawOrder.resize(kept);
  sortedCount = sortedKept;
  Reindex(0);
}

void SpriteRendererRegistry::Reindex(std::size_t from) {
  for (std::size_t i = from; i < drawOrder.size(); ++i) drawOrder[i].Renderer->drawIndex = i;
}

const std::vector<SpriteRendererRegistry::DrawItem>& SpriteRendererRegistry::DrawingOrder() {
  auto before = [](const DrawItem& a, const DrawItem& b) {
    return a.Order != b.Order ? a.Order < b.Order : a.Serial < b.Serial;
  };
  // One pass: holes dropped, the orders refreshed, and the items whose order changed (with
  // those added since, which are at the end) taken out. What stays is still in order: the moved
  // ones, sorted, are merged back in, so a frame that re-layers a few sprites costs a pass, not
  // a sort.
  moved.clear();
  std::size_t kept = 0;
  std::size_t firstTouched = drawOrder.size();
  for (std::size_t i = 0; i < drawOrder.size(); ++i) {
    DrawItem item = drawOrder[i];
    const bool fresh = i >= sortedCount;
    if (item.Renderer && !fresh && item.Order == item.Renderer->SortingOrder) {
      if (kept != i) drawOrder[kept] = item;
      ++kept;
      continue;
    }
    firstTouched = std::min(firstTouched, i);
    if (!item.Renderer) continue;
    item.Order = item.Renderer->SortingOrder;
    moved.push_back(item);
  }
  holes = 0;
  drawOrder.resize(kept + moved.size());
  sortedCount = drawOrder.size();
  if (firstTouched == drawOrder.size() && moved.empty()) return drawOrder;
  std::sort(moved.begin(), moved.end(), before);
  // From the back, so that nothing is moved twice and no second list is needed.
  std::size_t from = kept;  // one past the next kept item to place
  std::size_t to = drawOrder.size();
  for (std::size_t m = moved.size(); m > 0;) {
    if (from > 0 && before(moved[m - 1], drawOrder[from - 1])) {
      drawOrder[--to] = drawOrder[--from];
    } else {
      drawOrder[--to] = moved[--m];
    }
  }
  // Below `to` the kept items are where the pass put them.
  Reindex(std::min(firstTouched, to));
  return drawOrder;
}

}  // namespace platform
