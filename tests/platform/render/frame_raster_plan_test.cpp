#include "platform/render/frame_raster_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/manual_raster_worker_sdl.h"
#include "platform/render/render_system_sdl.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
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
  const auto sharp = PlanFrameRasters(world, PlannedStandIns::Left);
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
