#include "platform/render/sprite_renderer.h"

#include <atomic>

#include "platform/core/slab_pool.h"
#include "platform/render/sprite_renderer_registry.h"

namespace platform {
namespace {
// Only an ordering key (never read back as state): one count for every world keeps the order of
// construction, which a per-world count made at OnCreate could not. Atomic: worlds may run on
// several threads; within one world the order is still that of construction.
std::atomic<std::uint64_t> nextSerial{1};

SlabPool& Pool() {
  // Never destroyed: a renderer may outlive static destruction's order (a World held in a static).
  static SlabPool* pool = new SlabPool(sizeof(SpriteRenderer), alignof(SpriteRenderer));
  return *pool;
}
}  // namespace

void* SpriteRenderer::operator new(std::size_t bytes) { return Pool().ClassNew(bytes); }

void SpriteRenderer::operator delete(void* pointer, std::size_t bytes) { Pool().ClassDelete(pointer, bytes); }

SpriteRenderer::SpriteRenderer() : serial(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

SpriteRenderer::~SpriteRenderer() {
  // The registry is world state, which outlives every object of its world.
  if (registry) registry->Remove(*this);
}

void SpriteRenderer::OnCreate() {
  registry = &SpriteRendererRegistry::Of(GetWorld());
  registry->Add(*this);
}

Vec2 SpriteRenderer::DrawnSize() const {
  if (Size.x != 0.0f || Size.y != 0.0f) return Size;
  return Sprite ? Sprite->WorldSize : Vec2{};
}

}  // namespace platform
