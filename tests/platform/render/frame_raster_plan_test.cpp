#include "platform/render/frame_raster_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/manual_raster_worker_sdl.h"
#include "platform/render/render_system_sdl.h"
#include "platform/picture/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "tests/platform/render/render_test_support.h"

namespace platform {
namespace {

class FrameRasterPlanTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  void SetUp() override {
    test::TestAssets();
    Screen::Of(world).SetSize(kWidth, kHeight);  // the size the frame will have
    world.CreateObject("Camera").AddComponent<Camera>().OrthographicSize = 1.8f;  // 200 px a unit
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  SpriteRenderer& Sprite(const std::string& art, Vec3 position, float scale, SceneObject* parent = nullptr) {
    auto& object = world.CreateObject(art, parent);
    object.LocalPosition = position;
    object.LocalScale = {scale, scale, 1};
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.Sprite = test::Art(art);
    return sprite;
  }
  UIImage& Image(const std::string& art, Vec2 size) {
    auto& image = test::AddUIRect(world, art, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size)
                      .Object()
                      .AddComponent<UIImage>();
    image.Sprite = test::Art(art);
    return image;
  }
  static bool Planned(const std::vector<PlannedRaster>& plan, const platform::Sprite* sprite) {
    return std::any_of(plan.begin(), plan.end(), [&](const PlannedRaster& p) { return p.Picture == sprite; });
  }

  World world;
  SceneObject* canvas = nullptr;
};

// The plan is what the frame asks for: with its rasters finished ahead, the frame makes none of
// its own, draws no stand-in and asks the worker for nothing more.
TEST_F(FrameRasterPlanTest, AFramePlannedAheadOnlyUploadsItsPictures) {
  auto& big = Sprite("ball.svg", {0, 0, 0}, 4.0f);  // 640 px: one the worker would make
  Sprite("ball.svg", {1, 1, 0}, 4.0f);              // the same picture at the same size: once
  auto& parent = world.CreateObject("Parent");
  parent.LocalScale = {2, 2, 1};
  auto& child = Sprite("square.svg", {0.5f, 0, 0}, 0.5f, &parent);  // sized through its parent
  auto& away = Sprite("red.svg", {40, 0, 0}, 1.0f);                // off screen
  auto& png = Sprite("tiny.png", {0, -1, 0}, 1.0f);                // not rasterised
  auto& fitted = Image("arrow.svg", {300, 300});
  fitted.PreserveAspect = true;
  Image("wide.svg", {200, 100}).Color = {1, 1, 1, 0};  // invisible

  const auto plan = PlanFrameRasters(world);
  ASSERT_EQ(plan.size(), 4u) << "the big one's stand-in too";
  EXPECT_EQ(plan[0].Picture, big.Sprite) << "the largest first";
  for (std::size_t i = 1; i < plan.size(); ++i)
    EXPECT_GE(plan[i - 1].Width * plan[i - 1].Height, plan[i].Width * plan[i].Height);
  EXPECT_TRUE(Planned(plan, child.Sprite));
  EXPECT_TRUE(Planned(plan, fitted.Sprite));
  EXPECT_FALSE(Planned(plan, away.Sprite));
  EXPECT_FALSE(Planned(plan, png.Sprite));
  // Left out, the stand-in alone is missing.
  const auto sharp = PlanFrameRasters(world, {.StandIns = false});
  ASSERT_EQ(sharp.size(), 3u);
  for (const PlannedRaster& planned : sharp)
    EXPECT_TRUE(planned.Picture != big.Sprite || planned.Width == plan[0].Width) << planned.Width;

  auto owned = std::make_unique<ManualRasterWorker>();
  ManualRasterWorker& worker = *owned;
  QueueFrameRasters(world, worker);
  while (worker.FinishNext()) {
  }
  test::SoftwareScreen screen(kWidth, kHeight);
  RenderSystem render(screen.Renderer());
  render.SetRasterWorker(std::move(owned));
  render.Draw(world);

  EXPECT_EQ(render.LastFrame().StandInsDrawn, 0);
  EXPECT_EQ(render.LastFrame().SpritesDrawn, 4);
  EXPECT_EQ(render.LastFrame().UIElementsDrawn, 1);
  EXPECT_EQ(worker.QueuedWidths().size(), plan.size()) << "nothing asked again";
  EXPECT_EQ(render.SpriteTextures().RasterCount(), static_cast<int>(plan.size()) + 1) << "the plan's and the PNG";
  // The widths are those the frame would make itself (not merely near enough to be reused).
  RenderSystem unplanned(screen.Renderer());
  unplanned.Draw(world);
  for (const PlannedRaster& planned : plan) {
    std::vector<int> widths;
    for (const PlannedRaster& other : plan)
      if (other.Picture == planned.Picture) widths.push_back(other.Width);
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(render.SpriteTextures().RasterWidths(*planned.Picture), widths) << planned.Picture->Path;
    EXPECT_EQ(unplanned.SpriteTextures().RasterWidths(*planned.Picture), std::vector<int>{widths.back()})
        << planned.Picture->Path;
  }
}

// A frame that comes before the planned rasters are done makes its small pictures and stand-ins
// itself; the late rasters are then not kept twice, and a big one is not asked for again.
TEST_F(FrameRasterPlanTest, RastersFinishedAfterTheFrameMadeThemAreDropped) {
  auto& big = Sprite("ball.svg", {0, 0, 0}, 4.0f);
  auto& small = Sprite("square.svg", {2, 0, 0}, 0.5f);
  auto owned = std::make_unique<ManualRasterWorker>();
  ManualRasterWorker& worker = *owned;
  QueueFrameRasters(world, worker);
  ASSERT_EQ(worker.QueuedCount(), 3u);
  test::SoftwareScreen screen(kWidth, kHeight);
  RenderSystem render(screen.Renderer());
  render.SetRasterWorker(std::move(owned));

  render.Draw(world);
  EXPECT_EQ(render.LastFrame().StandInsDrawn, 1);
  EXPECT_EQ(worker.QueuedWidths().size(), 3u) << "the big one is on its way already";
  while (worker.FinishNext()) {
  }
  render.Draw(world);
  EXPECT_EQ(render.LastFrame().StandInsDrawn, 0);
  EXPECT_EQ(render.SpriteTextures().RasterWidths(*small.Sprite).size(), 1u);
  EXPECT_EQ(render.SpriteTextures().RasterWidths(*big.Sprite).size(), 2u) << "the stand-in (once) and the sharp one";
}

// A picture much larger than the screen: only the columns the screen shows are made, planned
// ahead as such, and drawn where the whole picture would be; once the screen shows other
// columns, the old part goes.
TEST_F(FrameRasterPlanTest, APictureMuchLargerThanTheScreenIsMadeAndDrawnOnlyWhereItShows) {
  canvas->GetComponent<Canvas>()->ReferenceResolution = {kWidth, kHeight};  // a unit a pixel
  UIImage& image = Image("panorama.svg", {3200, 1600});  // its own raster width: drawn 1:1
  const RasterCrop shown{4, 0, 12, 16};
  test::SoftwareScreen screen(kWidth, kHeight);
  auto drawn = [&](RenderSystem& render) {
    render.Draw(world);
    std::vector<SDL_Color> pixels;
    for (int y = 0; y < kHeight; y += 3)
      for (int x = 0; x < kWidth; x += 3) pixels.push_back(screen.Pixel(x, y));
    return pixels;
  };
  RenderSystem whole(screen.Renderer());
  const auto wholePixels = drawn(whole);
  RenderSystem cropped(screen.Renderer());
  cropped.SetCropToScreen(true);
  const auto croppedPixels = drawn(cropped);
  EXPECT_EQ(cropped.SpriteTextures().RasterWidths(*image.Sprite, shown), std::vector<int>{3200});
  EXPECT_TRUE(cropped.SpriteTextures().RasterWidths(*image.Sprite).empty()) << "not the whole picture";
  ASSERT_EQ(croppedPixels.size(), wholePixels.size());
  int largest = 0;
  for (std::size_t i = 0; i < wholePixels.size(); ++i)
    for (auto channel : {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b})
      largest = std::max(largest, std::abs(croppedPixels[i].*channel - wholePixels[i].*channel));
  EXPECT_LE(largest, 3);

  const auto plan = PlanFrameRasters(world, {.StandIns = false, .CropToScreen = true});
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].Crop, shown);
  EXPECT_EQ(plan[0].Width, 3200);
  auto owned = std::make_unique<ManualRasterWorker>();
  ManualRasterWorker& worker = *owned;
  QueueFrameRasters(world, worker, {.StandIns = false, .CropToScreen = true});
  while (worker.FinishNext()) {
  }
  RenderSystem planned(screen.Renderer());
  planned.SetCropToScreen(true);
  planned.SetRasterWorker(std::move(owned));
  planned.Draw(world);
  EXPECT_EQ(planned.LastFrame().StandInsDrawn, 0);
  EXPECT_EQ(planned.SpriteTextures().RasterCount(), 1) << "the planned part taken in, nothing made";
  EXPECT_EQ(worker.QueuedCrops(), std::vector<RasterCrop>{shown}) << "nothing asked again";

  // Moved so that other columns show: a new part (made in the background, a stand-in meanwhile),
  // and the old one dropped once unused for long enough.
  image.Object().GetComponent<UIRect>()->AnchoredPosition.x += 1000.0f;
  planned.Draw(world);
  EXPECT_EQ(planned.LastFrame().StandInsDrawn, 1);
  ASSERT_EQ(worker.QueuedCrops().size(), 2u);
  EXPECT_NE(worker.QueuedCrops().back(), shown);
  while (worker.FinishNext()) {
  }
  for (int frame = 0; frame < SpriteTextureCache::EvictAfterFrames + 61; ++frame) planned.Draw(world);
  EXPECT_EQ(planned.LastFrame().StandInsDrawn, 0);
  EXPECT_TRUE(planned.SpriteTextures().RasterWidths(*image.Sprite, shown).empty());
  EXPECT_EQ(planned.SpriteTextures().TextureCount(), 1u) << "the new part alone (its stand-in gone too)";
}

// While a part newly shown is made, a raster already held of the whole picture (or of a part
// holding it) is drawn, where it belongs, rather than a quick one made for it.
TEST_F(FrameRasterPlanTest, APartOnItsWayIsDrawnFromTheWholePictureHeld) {
  canvas->GetComponent<Canvas>()->ReferenceResolution = {kWidth, kHeight};
  UIImage& image = Image("panorama.svg", {3200, 1600});
  test::SoftwareScreen screen(kWidth, kHeight);
  auto owned = std::make_unique<ManualRasterWorker>();
  ManualRasterWorker& worker = *owned;
  RenderSystem render(screen.Renderer());
  render.SetRasterWorker(std::move(owned));
  render.Draw(world);
  while (worker.FinishNext()) {
  }
  render.Draw(world);
  ASSERT_EQ(render.SpriteTextures().RasterWidths(*image.Sprite), (std::vector<int>{800, 3200}));
  const SDL_Color wholeLeft = screen.Pixel(100, 300), wholeRight = screen.Pixel(1100, 400);
  const int made = render.SpriteTextures().RasterCount();

  render.SetCropToScreen(true);
  render.Draw(world, true);
  EXPECT_EQ(render.LastFrame().StandInsDrawn, 1) << "the part is on its way";
  EXPECT_EQ(render.SpriteTextures().RasterCount(), made) << "no quick raster made for it";
  EXPECT_EQ(worker.QueuedCrops().back(), (RasterCrop{4, 0, 12, 16}));
  EXPECT_TRUE(test::ColourNear(screen.Pixel(100, 300), wholeLeft.r, wholeLeft.g, wholeLeft.b, 0));
  EXPECT_TRUE(test::ColourNear(screen.Pixel(1100, 400), wholeRight.r, wholeRight.g, wholeRight.b, 0));
}

// A job the same as one queued or finished and not yet taken is not queued again.
TEST(RasterWorkerTest, AJobIsNotQueuedTwice) {
  test::TestAssets();
  const platform::Sprite& ball = *test::Art("ball.svg");
  const platform::Sprite& square = *test::Art("square.svg");
  ManualRasterWorker worker;
  worker.Queue(ball, 100);
  worker.Queue(ball, 100);
  worker.Queue(ball, 120);
  worker.Queue(square, 100);
  EXPECT_EQ(worker.QueuedWidths(), (std::vector<int>{100, 120, 100}));
  ASSERT_TRUE(worker.FinishNext());
  worker.Queue(ball, 100);  // finished, not yet taken
  EXPECT_EQ(worker.QueuedCount(), 2u);
  auto taken = worker.Take();
  ASSERT_EQ(taken.size(), 1u);
  SDL_FreeSurface(taken[0].Surface);
  worker.Queue(ball, 100);  // taken: asked for anew
  EXPECT_EQ(worker.QueuedCount(), 3u);
}

}  // namespace
}  // namespace platform
