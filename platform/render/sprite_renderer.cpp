#include "platform/render/sprite_renderer.h"

namespace platform {
namespace {
std::vector<SpriteRenderer*>& Registry() {
  static std::vector<SpriteRenderer*> all;
  return all;
}
std::uint64_t nextSerial = 1;
std::uint64_t version = 0;
}  // namespace

SpriteRenderer::SpriteRenderer() : serial(nextSerial++), registryIndex(Registry().size()) {
  Registry().push_back(this);
  ++version;
}

SpriteRenderer::~SpriteRenderer() {
  auto& all = Registry();
  // Swap-remove: the drawing order comes from the serial, not from the registry's order.
  all[registryIndex] = all.back();
  all[registryIndex]->registryIndex = registryIndex;
  all.pop_back();
  ++version;
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return Registry(); }
std::uint64_t SpriteRenderer::AllVersion() { return version; }

Vec2 SpriteRenderer::DrawnSize() const {
  if (Size.x != 0.0f || Size.y != 0.0f) return Size;
  return Sprite ? Sprite->WorldSize : Vec2{};
}

}  // namespace platform
