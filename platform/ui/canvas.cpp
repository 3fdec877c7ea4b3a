#include "platform/ui/canvas.h"

#include <algorithm>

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

bool Canvas::IsPortrait(int screenWidthPixels, int screenHeightPixels) const {
  const Vec2 size = SizeInUnits(screenWidthPixels, screenHeightPixels);
  return size.y >= size.x;
}

}  // namespace platform
