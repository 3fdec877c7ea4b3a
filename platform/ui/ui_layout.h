// Lays out the UI for a screen size: where every UI object of every canvas lands, in drawing
// order, and which one is under a screen point. Computed on demand from the objects' UIRects
// (nothing is cached between calls), so a change made in an update shows at once. Used by the
// renderer and the UI pointer handling; game code reads sizes through UIRect.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/vec.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Canvas;
class SceneObject;
class World;

struct UIPlacement {
  Canvas* Owner = nullptr;
  // The rectangle on the canvas (reference units) the object covers.
  UIBox Drawn;
  // The object's scale relative to the canvas (for text sizes).
  Vec2 Scale = {1.0f, 1.0f};
  // What its children are laid out in: a rectangle in the object's own frame, and that frame's
  // mapping to the canvas.
  UIBox ChildBox;
  UITransform ChildToCanvas;
  // The canvas is at least as tall as wide (UIPortraitRects apply).
  bool Portrait = false;
};

struct UIElement {
  SceneObject* Object = nullptr;
  UIPlacement Placement;
  // Where it may show, in canvas units, when a UIMask above it clips it.
  std::optional<UIBox> Clip;
};

// A rectangle in screen pixels, origin top left, y down.
struct ScreenRect {
  float X = 0.0f;
  float Y = 0.0f;
  float W = 0.0f;
  float H = 0.0f;
};

class UILayout {
 public:
  // Every active object under the world's active canvases, canvases by sorting order, each in
  // hierarchy order (a parent before its children, siblings in order). Scroll bars place their
  // handles and contents first.
  static void Collect(World& world, int screenWidth, int screenHeight, std::vector<UIElement>& out);

  // One object's placement (nothing when it is not under a canvas). Objects without a UIRect
  // take their parent's rectangle.
  static std::optional<UIPlacement> Resolve(const SceneObject& object, int screenWidth, int screenHeight);

  // The topmost object under the point that takes the pointer (an active UIButton, UIScrollBar
  // or UIScrollView, or an enabled UIImage that BlocksPointer), or nullptr.
  static SceneObject* HitTest(World& world, Vec2 screenPixels, int screenWidth, int screenHeight);

  static ScreenRect ToScreen(const Canvas& canvas, const UIBox& box, int screenWidth, int screenHeight);
  static Vec2 FromScreen(const Canvas& canvas, Vec2 screenPixels, int screenWidth, int screenHeight);
};

}  // namespace platform
