/*
 * Add rounds each changed rectangle outward to whole pixels, clips it and passes it to Merge,
 * which keeps the stored list free of overlaps. IsWhole sums the areas when asked, and that sum
 * counts each pixel once because of it. Once the whole flag is set, nothing here clears it and Add
 * returns at once.
 */
#include "platform/render/dirty_region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Edges that merely touch do not count: spans 0 to 10 and 10 to 20 stay apart.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

}  // namespace

DirtyRegion::DirtyRegion(int widthPixels, int heightPixels) : width(widthPixels), height(heightPixels) {}

void DirtyRegion::Add(const SDL_FRect& changed) {
  if (whole) return;
  // NaN or huge coordinates (a picture flung far off) cannot be trusted to clip: draw it all.
  if (!std::isfinite(changed.x) || !std::isfinite(changed.y) || !std::isfinite(changed.w) ||
      !std::isfinite(changed.h) || std::fabs(changed.x) > 1e6f || std::fabs(changed.y) > 1e6f ||
      changed.w > 1e6f || changed.h > 1e6f) {
    whole = true;
    return;
  }
  // On a wide enough screen, x 10.3 with width 5 becomes 8 to 18: floor 10 less 2, ceiling 16 plus
  // 2.
  const int left = std::max(0, static_cast<int>(std::floor(changed.x)) - MarginPixels);
  const int top = std::max(0, static_cast<int>(std::floor(changed.y)) - MarginPixels);
  const int right = std::min(width, static_cast<int>(std::ceil(changed.x + changed.w)) + MarginPixels);
  const int bottom = std::min(height, static_cast<int>(std::ceil(changed.y + changed.h)) + MarginPixels);
  if (right <= left || bottom <= top) return;  // off screen: nothing shown changes
  Merge({left, top, right - left, bottom - top});
  // Counted after merging, so a ninth rectangle that joins another does not trip the limit.
  if (rects.size() > static_cast<std::size_t>(MaxRects)) whole = true;
}

void DirtyRegion::Merge(SDL_Rect rect) {
  // A rectangle that overlaps another takes it in, and the grown one is merged again.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (!Overlap(rect, rects[i])) continue;
      rect = Union(rect, rects[i]);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      // Starts over from the front, since the union may reach rectangles already passed.
      break;
    }
  }
  rects.push_back(rect);
}

bool DirtyRegion::IsWhole() const {
  if (whole) return true;
  std::int64_t area = 0;
  for (const SDL_Rect& r : rects) area += static_cast<std::int64_t>(r.w) * r.h;
  // On a 100 by 100 screen the region turns whole above 6000 pixels.
  return static_cast<float>(area) > WholeShare * static_cast<float>(width) * static_cast<float>(height);
}

std::vector<SDL_Rect> DirtyRegion::Rects() const {
  if (IsWhole()) return {SDL_Rect{0, 0, width, height}};
  return rects;
}

}  // namespace platform
