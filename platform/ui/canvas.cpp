#include "platform/ui/canvas.h"

#include "platform/ui/canvas_registry.h"

namespace platform {
namespace {
// Only an ordering key (never read back as state): one count for every world keeps the order of
// construction, which a per-world count made at OnCreate could not.
std::uint64_t nextSerial = 1;
}  // namespace

Canvas::Canvas() : serial(nextSerial++) {}

Canvas::~Canvas() {
  // The registry is world state, which outlives every object of its world.
  if (registry) registry->Remove(*this);
}

void Canvas::OnCreate() {
  registry = &CanvasRegistry::Of(GetWorld());
  registry->Add(*this);
}

float Canvas::PixelsPerUnit(int screenHeightPixels) const {
  const float reference = ReferenceResolution.y > 0.0f ? ReferenceResolution.y : 1080.0f;
  return static_cast<float>(screenHeightPixels > 0 ? screenHeightPixels : 1) / reference;
}

Vec2 Canvas::SizeInUnits(int screenWidthPixels, int screenHeightPixels) const {
  const float ppu = PixelsPerUnit(screenHeightPixels);
  return {static_cast<float>(screenWidthPixels > 0 ? screenWidthPixels : 1) / ppu,
          static_cast<float>(screenHeightPixels > 0 ? screenHeightPixels : 1) / ppu};
}

}  // namespace platform
