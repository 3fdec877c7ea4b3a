#include "platform/ui/canvas.h"

#include <algorithm>
#include <atomic>

#include "platform/ui/canvas_registry.h"

namespace platform {
namespace {
// Only an ordering key (never read back as state): one count for every world keeps the order of
// construction, which a per-world count made at OnCreate could not. Atomic: worlds may run on
// several threads; within one world the order is still that of construction.
std::atomic<std::uint64_t> nextSerial{1};
}  // namespace

Canvas::Canvas() : serial(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

Canvas::~Canvas() {
  // The registry is world state, which outlives every object of its world.
  if (registry) registry->Remove(*this);
}

void Canvas::OnCreate() {
  registry = &CanvasRegistry::Of(GetWorld());
  registry->Add(*this);
}

float Canvas::PixelsPerUnit(int screenWidthPixels, int screenHeightPixels) const {
  const float referenceWidth = ReferenceResolution.x > 0.0f ? ReferenceResolution.x : 1440.0f;
  const float referenceHeight = ReferenceResolution.y > 0.0f ? ReferenceResolution.y : 1080.0f;
  const float width = static_cast<float>(std::max(screenWidthPixels, 1));
  const float height = static_cast<float>(std::max(screenHeightPixels, 1));
  return std::min(width / referenceWidth, height / referenceHeight);
}

Vec2 Canvas::SizeInUnits(int screenWidthPixels, int screenHeightPixels) const {
  const float ppu = PixelsPerUnit(screenWidthPixels, screenHeightPixels);
  return {static_cast<float>(std::max(screenWidthPixels, 1)) / ppu, static_cast<float>(std::max(screenHeightPixels, 1)) / ppu};
}

}  // namespace platform
