// The SpriteRenderers of one world, for drawing: every one created (OnCreate ran) and not yet
// destroyed, active or not, in no particular order (the renderer sorts), and a version that
// changes whenever one comes or goes. Found with SpriteRendererRegistry::Of(world); the
// renderers add and remove themselves.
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

  const std::vector<SpriteRenderer*>& All() const { return all; }
  std::uint64_t Version() const { return version; }

 private:
  friend class SpriteRenderer;
  void Add(SpriteRenderer& renderer);
  void Remove(SpriteRenderer& renderer);

  std::vector<SpriteRenderer*> all;
  std::uint64_t version = 0;
};

}  // namespace platform
