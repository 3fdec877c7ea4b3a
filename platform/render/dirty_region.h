// The part of a screen that must be drawn again: the rectangles where something changed, each
// grown by a margin (a filtered picture's edge reaches into the pixels around it), clipped to the
// screen, and merged where they overlap so no pixel is drawn twice. When the rectangles would
// cover most of the screen, or there are too many to be worth drawing one by one, the region is
// the whole screen instead.
#pragma once

#include <SDL_rect.h>

#include <vector>

namespace platform {

class DirtyRegion {
 public:
  static constexpr int MarginPixels = 2;
  static constexpr int MaxRects = 8;
  // Share of the screen's area above which the whole screen is drawn.
  static constexpr float WholeShare = 0.6f;

  DirtyRegion(int widthPixels, int heightPixels);

  void AddWhole() { whole = true; }
  void Add(const SDL_FRect& changed);

  bool IsEmpty() const { return !whole && rects.empty(); }
  bool IsWhole() const;
  // Disjoint rectangles inside the screen; the screen's one rectangle when the region is whole.
  std::vector<SDL_Rect> Rects() const;

 private:
  void Merge(SDL_Rect rect);

  int width;
  int height;
  bool whole = false;
  std::vector<SDL_Rect> rects;
};

}  // namespace platform
