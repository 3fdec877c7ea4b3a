#include "platform/render/sprite_renderer_registry.h"

#include "platform/render/sprite_renderer.h"

namespace platform {

void SpriteRendererRegistry::Add(SpriteRenderer& renderer) {
  renderer.registryIndex = all.size();
  all.push_back(&renderer);
  ++version;
}

void SpriteRendererRegistry::Remove(SpriteRenderer& renderer) {
  // Swap-remove: the drawing order comes from the serial, not from the registry's order.
  const std::size_t index = renderer.registryIndex;
  all[index] = all.back();
  all[index]->registryIndex = index;
  all.pop_back();
  ++version;
}

}  // namespace platform
