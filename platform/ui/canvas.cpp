#include "platform/ui/canvas.h"

namespace platform {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
std::uint64_t nextSerial = 1;
}  // namespace

Canvas::Canvas() : serial(nextSerial++), registryIndex(Registry().size()) { Registry().push_back(this); }

Canvas::~Canvas() {
  auto& all = Registry();
  all[registryIndex] = all.back();
  all[registryIndex]->registryIndex = registryIndex;
  all.pop_back();
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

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
