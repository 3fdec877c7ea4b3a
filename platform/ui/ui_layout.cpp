/*
 * Turns the object tree under each canvas into a flat, back-to-front list of placements, and
 * answers placement and pointer queries from the same arithmetic. Collect lets scroll bars adjust
 * their objects, then walks down from each canvas, deriving a child's placement from its parent's
 * and narrowing the clip at masks. Resolve reaches the same placement for one object by climbing
 * to its canvas and composing on the way back. HitTest reads Collect's list from the end, so what
 * is drawn last is asked first.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_mask.h"
#include "platform/ui/ui_scroll_bar.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

UIPlacement CanvasPlacement(Canvas& canvas, int screenWidth, int screenHeight) {
  const Vec2 size = canvas.SizeInUnits(screenWidth, screenHeight);
  UIPlacement p;
  p.Owner = &canvas;
  p.Drawn = {0.0f, 0.0f, size.x, size.y};
  p.ChildBox = p.Drawn;
  p.Portrait = size.y >= size.x;
  return p;
}

// Without a UIRect the parent's frame passes through unchanged, and the object's LocalPosition and
// LocalScale play no part.
UIPlacement ChildPlacement(const SceneObject& object, const UIPlacement& parent) {
  const UIRect* rect = object.GetComponent<UIRect>();
  if (!rect) {
    UIPlacement p = parent;
    p.Drawn = parent.ChildToCanvas.Apply(parent.ChildBox);
    return p;
  }
  UIPlacement p;
  p.Owner = parent.Owner;
  p.Portrait = parent.Portrait;
  p.ChildBox = rect->LayoutIn(parent.ChildBox, p.Portrait);
  // The object's own transform maps its frame into its parent's, and the parent's maps on to the
  // canvas, so the own one must be the inner one. Swapping them would leave the object's offset
  // unscaled by its ancestors.
  p.ChildToCanvas = parent.ChildToCanvas.Then(rect->OwnTransform(p.ChildBox, p.Portrait));
  p.Drawn = p.ChildToCanvas.Apply(p.ChildBox);
  p.Scale = p.ChildToCanvas.Scale;
  return p;
}

bool Live(const SceneObject& object) { return object.ActiveInHierarchy() && !object.IsDestroyed(); }

UIBox Overlap(const UIBox& a, const UIBox& b) {
  UIBox o{std::max(a.XMin, b.XMin), std::max(a.YMin, b.YMin), std::min(a.XMax, b.XMax), std::min(a.YMax, b.YMax)};
  if (o.XMax < o.XMin) o.XMax = o.XMin;
  if (o.YMax < o.YMin) o.YMax = o.YMin;
  return o;
}

// Depth first, adding a parent before its children. A child that is not live is skipped with its
// whole subtree.
void Visit(SceneObject& object, const UIPlacement& parent, const std::optional<UIBox>& clip,
           std::vector<UIElement>& out) {
  for (SceneObject* child : object.Children()) {
    // A canvas inside a canvas draws on its own.
    if (!Live(*child) || child->GetComponent<Canvas>()) continue;
    UIElement element{child, ChildPlacement(*child, parent), clip};
    // The list receives a copy and the code below keeps using the local element, because the
    // recursion grows the vector and may move its contents.
    out.push_back(element);
    std::optional<UIBox> childClip = clip;
    // A mask narrows the clip for its descendants only; its own element keeps the clip it
    // inherited.
    if (const auto* mask = child->GetComponent<UIMask>(); mask && mask->IsActive())
      childClip = clip ? Overlap(*clip, element.Placement.Drawn) : element.Placement.Drawn;
    Visit(*child, element.Placement, childClip, out);
  }
}

void ApplyScrollBars(SceneObject& object, int screenWidth, int screenHeight) {
  for (SceneObject* child : object.Children()) {
    if (!Live(*child)) continue;
    if (auto* bar = child->GetComponent<UIScrollBar>(); bar && bar->IsActive()) bar->ApplyLayout(screenWidth, screenHeight);
    ApplyScrollBars(*child, screenWidth, screenHeight);
  }
}

std::vector<Canvas*> CanvasesOf(World& world) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : CanvasRegistry::Of(world).All())
    if (canvas->IsActive()) canvases.push_back(canvas);
  // Serials are unique, so the order is total and does not depend on the registry's order or on
  // std::sort being unstable.
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortingOrder != b->SortingOrder ? a->SortingOrder < b->SortingOrder
                                              : a->CreationSerial() < b->CreationSerial();
  });
  return canvases;
}

bool TakesPointer(const SceneObject& object) {
  if (const auto* button = object.GetComponent<UIButton>(); button && button->IsActive()) return true;
  if (const auto* bar = object.GetComponent<UIScrollBar>(); bar && bar->IsActive()) return true;
  if (const auto* view = object.GetComponent<UIScrollView>(); view && view->IsActive()) return true;
  if (const auto* image = object.GetComponent<UIImage>(); image && image->IsActive() && image->BlocksPointer) return true;
  return false;
}

}  // namespace

void UILayout::Collect(World& world, int screenWidth, int screenHeight, std::vector<UIElement>& out) {
  out.clear();
  for (Canvas* canvas : CanvasesOf(world)) {
    // Must run before Visit, which reads the positions that the bars may change.
    ApplyScrollBars(canvas->Object(), screenWidth, screenHeight);
    Visit(canvas->Object(), CanvasPlacement(*canvas, screenWidth, screenHeight), std::nullopt, out);
  }
}

// The nearest canvas at or above the object ends the climb. Active state and masks are not
// considered, so a hidden object can be resolved too.
std::optional<UIPlacement> UILayout::Resolve(const SceneObject& object, int screenWidth, int screenHeight) {
  if (auto* canvas = object.GetComponent<Canvas>()) return CanvasPlacement(*canvas, screenWidth, screenHeight);
  const SceneObject* parent = object.Parent();
  if (!parent) return std::nullopt;
  const auto above = Resolve(*parent, screenWidth, screenHeight);
  if (!above) return std::nullopt;
  return ChildPlacement(object, *above);
}

SceneObject* UILayout::HitTest(World& world, Vec2 screenPixels, int screenWidth, int screenHeight) {
  std::vector<UIElement> elements;
  Collect(world, screenWidth, screenHeight, elements);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    // Converted for each element because its canvas may have its own reference resolution, and so
    // its own scale.
    const Vec2 point = FromScreen(*it->Placement.Owner, screenPixels, screenWidth, screenHeight);
    if (it->Clip && !it->Clip->Contains(point)) continue;
    if (it->Placement.Drawn.Contains(point) && TakesPointer(*it->Object)) return it->Object;
  }
  return nullptr;
}

// The y axis flips, so the box's top edge gives the screen Y. At 1 pixel per unit on a
// 1080-pixel-high screen, a box from y 100 to 300 gets Y 780 and height 200.
ScreenRect UILayout::ToScreen(const Canvas& canvas, const UIBox& box, int screenWidth, int screenHeight) {
  const float ppu = canvas.PixelsPerUnit(screenWidth, screenHeight);
  return {box.XMin * ppu, static_cast<float>(screenHeight) - box.YMax * ppu, box.Width() * ppu, box.Height() * ppu};
}

Vec2 UILayout::FromScreen(const Canvas& canvas, Vec2 screenPixels, int screenWidth, int screenHeight) {
  const float ppu = canvas.PixelsPerUnit(screenWidth, screenHeight);
  return {screenPixels.x / ppu, (static_cast<float>(screenHeight) - screenPixels.y) / ppu};
}

}  // namespace platform
