/*
 * Walks the sprites and then the UI images, working out the pixel size each will be drawn at. Add
 * turns that size into a raster width through SpriteTextureCache's own functions, so the planned
 * widths follow the cache's, and lists the raster. PlanFrameRasters sorts the list by pixels made,
 * and QueueFrameRasters passes it to the worker in that order.
 */
#include "platform/render/frame_raster_plan.h"

#include <algorithm>
#include <cmath>

#include "platform/render/raster_worker.h"
#include "platform/picture/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_renderer_registry.h"
#include "platform/render/sprite_texture_cache_sdl.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace platform {
namespace {

struct Plan {
  std::vector<PlannedRaster> Rasters;
  FramePlanOptions Options;
};

// Pictures that are not SVG are skipped, and a request matching a listed one in picture, width and
// crop adds nothing.
void Add(Plan& plan, const Sprite& sprite, float drawnWidth, float drawnHeight, RasterCrop crop = {}) {
  if (sprite.ImageFormat != Sprite::Format::Svg) return;
  const int width = SpriteTextureCache::RasterWidth(sprite, drawnWidth, drawnHeight);
  const bool listed = std::any_of(plan.Rasters.begin(), plan.Rasters.end(), [&](const PlannedRaster& planned) {
    return planned.Picture == &sprite && planned.Width == width && planned.Crop == crop;
  });
  if (listed) return;
  // A picture without a height counts as square. Otherwise the height follows the width: a 200 x
  // 100 picture has aspect 2, so width 301 gives 150.5, rounded up to 151.
  const float aspect = sprite.PixelHeight > 0.0f ? sprite.PixelWidth / sprite.PixelHeight : 1.0f;
  auto heightOf = [&](int w) { return static_cast<int>(std::ceil(static_cast<float>(w) / aspect)); };
  plan.Rasters.push_back({&sprite, width, heightOf(width), crop});
  // A picture the cache would have made in the background has a quick stand-in made on the
  // frame's thread should its sharp raster be late: that is asked for too, if wanted.
  if (plan.Options.StandIns &&
      static_cast<float>(width) * (static_cast<float>(width) / aspect) >=
          static_cast<float>(SpriteTextureCache::BackgroundRasterMinPixels)) {
    // The threshold is tested on the whole picture's area, even when only a crop of it is made.
    const int standIn = SpriteTextureCache::StandInWidth(width);
    plan.Rasters.push_back({&sprite, standIn, heightOf(standIn), crop});
  }
}

void PlanSprites(World& world, const Camera& camera, int width, int height, Plan& plan) {
  const float ppu = camera.PixelsPerUnit();
  const Vec3 cameraPosition = camera.Object().WorldPosition();
  for (const auto& item : SpriteRendererRegistry::Of(world).DrawingOrder()) {
    const SpriteRenderer& sprite = *item.Renderer;
    if (!sprite.IsDrawn()) continue;
    const SceneObject& object = sprite.Object();
    const Vec2 size = sprite.DrawnSize();
    const Vec3 scale = object.WorldScale();
    // A negative scale mirrors the sprite, so only its magnitude counts towards the size.
    const float w = size.x * std::fabs(scale.x) * ppu;
    const float h = size.y * std::fabs(scale.y) * ppu;
    if (w < 0.01f || h < 0.01f) continue;
    const Vec3 position = object.WorldPosition();
    // The camera's position lands at the screen's centre, and y is flipped because pixels count
    // downwards. At 100 pixels per unit on an 800 x 600 screen, an object 1 right and 2 up of the
    // camera is at (500, 100).
    const float sx = (position.x - cameraPosition.x) * ppu + static_cast<float>(width) * 0.5f;
    const float sy = static_cast<float>(height) * 0.5f - (position.y - cameraPosition.y) * ppu;
    // w + h is never less than the sprite's diagonal, so a sprite rotated about a point inside it
    // cannot extend past this reach.
    const float reach = w + h;
    if (sx + reach < 0.0f || sy + reach < 0.0f || sx - reach > static_cast<float>(width) ||
        sy - reach > static_cast<float>(height))
      continue;
    Add(plan, *sprite.Sprite, w, h);
  }
}

void PlanUI(World& world, int width, int height, Plan& plan) {
  std::vector<UIElement> elements;
  UILayout::Collect(world, width, height, elements);
  for (const UIElement& element : elements) {
    const UIImage* image = element.Object->GetComponent<UIImage>();
    if (!image || !image->IsActive() || !image->Sprite || image->Color.a <= 0.0f) continue;
    ScreenRect rect = UILayout::ToScreen(*element.Placement.Owner, element.Placement.Drawn, width, height);
    // Edges are rounded, not sizes, so rectangles sharing an edge still meet. X 10.4 with W 20.3
    // runs from 10 to 31, 21 pixels wide.
    const float left = std::round(rect.X);
    const float top = std::round(rect.Y);
    rect = {left, top, std::round(rect.X + rect.W) - left, std::round(rect.Y + rect.H) - top};
    if (rect.W <= 0.0f || rect.H <= 0.0f) continue;
    if (image->PreserveAspect && image->Sprite->PixelHeight > 0.0f) {
      const float aspect = image->Sprite->PixelWidth / image->Sprite->PixelHeight;
      // The widest fit that keeps the aspect: a 200 x 100 rectangle with aspect 1 becomes 100 x
      // 100.
      const float fitW = std::min(rect.W, rect.H * aspect);
      rect.W = fitW;
      rect.H = fitW / aspect;
    }
    const RasterCrop crop = plan.Options.CropToScreen && image->Sprite->Croppable
                                ? VisibleCrop(rect.X, rect.Y, rect.W, rect.H, width, height)
                                : RasterCrop{};
    Add(plan, *image->Sprite, rect.W, rect.H, crop);
  }
}

}  // namespace

std::vector<PlannedRaster> PlanFrameRasters(World& world, FramePlanOptions options) {
  Plan plan;
  plan.Options = options;
  const Screen& screen = Screen::Of(world);
  const int widthPixels = screen.WidthPixels();
  const int heightPixels = screen.HeightPixels();
  if (widthPixels <= 0 || heightPixels <= 0) return {};
  // Without a main camera only the UI is planned.
  if (const Camera* camera = screen.MainCamera()) PlanSprites(world, *camera, widthPixels, heightPixels, plan);
  PlanUI(world, widthPixels, heightPixels, plan);
  // By the pixels made: a part's, not its whole picture's.
  const auto made = [](const PlannedRaster& planned) {
    // Multiplied as long long, since a large raster's pixel count can exceed an int.
    if (planned.Crop.Whole()) return static_cast<long long>(planned.Width) * planned.Height;
    const CropPixels pixels =
        PixelsOf(planned.Crop, planned.Picture->PixelWidth, planned.Picture->PixelHeight, planned.Width);
    return static_cast<long long>(pixels.Width()) * pixels.Height();
  };
  // Being stable, the sort leaves rasters of equal size in the order they were found, sprites
  // before UI.
  std::stable_sort(plan.Rasters.begin(), plan.Rasters.end(),
                   [&](const PlannedRaster& a, const PlannedRaster& b) { return made(a) > made(b); });
  return std::move(plan.Rasters);
}

void QueueFrameRasters(World& world, RasterWorker& worker, FramePlanOptions options) {
  for (const PlannedRaster& planned : PlanFrameRasters(world, options))
    worker.Queue(*planned.Picture, planned.Width, planned.Crop);
}

}  // namespace platform
