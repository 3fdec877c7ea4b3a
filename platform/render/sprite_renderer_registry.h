// The SpriteRenderers of one world, for drawing: every one created (OnCreate ran) and not yet
// destroyed, active or not. Found with SpriteRendererRegistry::Of(world); the renderers add and
// remove themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/world.h"

namespace platform {

class SpriteRenderer;

class SpriteRendererRegistry {
 public:
  static SpriteRendererRegistry& Of(World& world) { return world.State<SpriteRendererRegistry>(); }

  struct DrawItem {
    std::int64_t Order = 0;  // the renderer's SortingOrder as of the last DrawingOrder call
    std::uint64_t Serial = 0;
    SpriteRenderer* Renderer = nullptr;  // never null in DrawingOrder's answer
  };

  // In no particular order.
  const std::vector<SpriteRenderer*>& All() const { return all; }
  // Back to front: by SortingOrder, then creation (CreationSerial). Kept from call to call: a
  // renderer added joins it, one destroyed leaves it, and a call whose sorting orders did not
  // change does not sort at all (one where a few changed sorts those few and merges them in).
  // Valid until renderers next come or go.
  const std::vector<DrawItem>& DrawingOrder();
  // Items held for the drawing order, those of renderers since destroyed included: at most
  // twice All().size() plus a few, whether or not anything ever draws.
  std::size_t HeldItems() const { return drawOrder.size(); }

 private:
  friend class SpriteRenderer;
  void Add(SpriteRenderer& renderer);
  void Remove(SpriteRenderer& renderer);
  // Drops the items of destroyed renderers and tells every renderer where its item now is.
  void RemoveHoles();
  // Tells every renderer from drawOrder[from] on where its item now is.
  void Reindex(std::size_t from);

  std::vector<SpriteRenderer*> all;
  std::vector<DrawItem> drawOrder;
  std::size_t holes = 0;  // items of destroyed renderers (Renderer null) still in drawOrder
  // drawOrder's first items were in order at the last DrawingOrder; those added since follow.
  std::size_t sortedCount = 0;
  std::vector<DrawItem> moved;  // DrawingOrder's items to merge back in, kept for its capacity
};

}  // namespace platform
