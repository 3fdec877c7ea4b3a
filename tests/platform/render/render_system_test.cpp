#include "platform/render/render_system_sdl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/render/manual_raster_worker_sdl.h"
#include "platform/picture/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "render_test_support.h"

namespace platform {
namespace {

// A world with a camera at the origin showing 3.6 units of height (50 pixels a unit at 180 px).
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestAssets();
    camera = &world.CreateObject("Camera").AddComponent<Camera>();
    camera->OrthographicSize = 1.8f;
  }
  SpriteRenderer& Sprite(const std::string& name, const std::string& art, Vec3 position, int order = 0,
                         SceneObject* parent = nullptr) {
    auto& object = world.CreateObject(name, parent);
    object.LocalPosition = position;
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.Sprite = test::Art(art);
    sprite.SortingOrder = order;
    return sprite;
  }
  SceneObject& UI(const std::string& name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                  Vec2 position, Vec2 size) {
    return test::AddUIRect(world, name, &parent, anchorMin, anchorMax, pivot, position, size).Object();
  }
  UIImage& Image(SceneObject& object, Color color, const char* art = nullptr) {
    auto& image = object.AddComponent<UIImage>();
    image.Color = color;
    if (art) image.Sprite = test::Art(art);
    return image;
  }
  UIText& Text(SceneObject& object, const std::string& text, float size, Color color = Color::White()) {
    auto& t = object.AddComponent<UIText>();
    t.Text = text;
    t.FontSize = size;
    t.Color = color;
    return t;
  }
  // Draws one frame and checks it against tests/golden/<name>.png.
  void ExpectGolden(int width, int height, const std::string& name) {
    test::SoftwareScreen screen(width, height);
    RenderSystem render(screen.Renderer());
    render.Draw(world);
    // In a folder of this run's own: runs side by side share the build folder.
    const test::TestFolder folder("render_golden");
    const auto actual = folder.Path() / (name + ".actual.png");
    std::string error;
    ASSERT_TRUE(render.SaveScreenshot(actual.string(), &error)) << error;
    EXPECT_TRUE(test::MatchesGolden(actual, name));
  }

  World world;
  Camera* camera = nullptr;
};

TEST_F(RenderTest, GoldenSpritesSortedMirroredAndTinted) {
  // Sorting order beats creation order: the red square, made first, sorts in front of the bar.
  Sprite("Back", "red.svg", {-2.2f, 0.6f}, 2);
  Sprite("Bar", "wide.svg", {-1.7f, 0.1f}, 1);
  // Equal orders: the later (orange) ball in front of the earlier (tinted pink) one.
  Sprite("BallA", "ball.svg", {0.0f, 0.7f}, 0).Color = {1.0f, 0.6f, 0.8f, 1.0f};
  Sprite("BallB", "ball.svg", {0.5f, 0.4f}, 0);
  // The same arrow, plain and mirrored.
  Sprite("Arrow", "arrow.svg", {2.0f, 1.0f});
  Sprite("Mirrored", "arrow.svg", {2.0f, 0.1f}).FlipX = true;
  // Tints: a white square made green, and a half-transparent white one over the bar.
  Sprite("Green", "square.svg", {-2.4f, -1.1f}).Color = {0.2f, 0.8f, 0.3f, 1.0f};
  Sprite("Veil", "square.svg", {-1.2f, -0.2f}, 3).Color = {1, 1, 1, 0.5f};
  // Size override and rotation (30 degrees anticlockwise) on the bar picture.
  auto& tilted = Sprite("Tilted", "wide.svg", {0.2f, -1.0f});
  tilted.Size = {1.2f, 0.4f};
  tilted.Object().LocalRotationDegrees = 30.0f;
  // A child drawn through its parent's scale (half size), and a hidden one.
  auto& parent = world.CreateObject("Parent");
  parent.LocalPosition = {2.0f, -1.1f, 0.0f};
  parent.LocalScale = {0.5f, 0.5f, 1.0f};
  Sprite("Child", "ball.svg", {0.6f, 0.0f}, 0, &parent);
  Sprite("Hidden", "red.svg", {0, 0}, 9).Visible = false;
  ExpectGolden(320, 180, "sprites_sorted_mirrored_tinted");
}

// HUD corners, a top bar stretched between the left and right edges, a centre window with a
// button and its label: the same scene at 4:3 and 21:9 keeps every corner and the centre.
class UIGoldenTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    camera->Background = {0.25f, 0.45f, 0.3f, 1.0f};
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    const Color corner[] = {{0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1}, {0.8f, 0.4f, 0.9f, 1}};
    const Vec2 anchors[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
      const Vec2 a = anchors[i];
      auto& o = UI("Corner" + std::to_string(i), canvas, a, a, a, {a.x == 0 ? 30.0f : -30.0f, a.y == 0 ? 30.0f : -30.0f},
                   {160, 160});
      Image(o, corner[i]);
    }
    auto& bar = UI("TopBar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -220}, {-400, 70});
    Image(bar, {0.1f, 0.1f, 0.15f, 0.8f});
    auto& window = UI("Window", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {700, 440});
    Image(window, {0.95f, 0.93f, 0.88f, 1});
    auto& title = UI("Title", window, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 100});
    Text(title, "Table 4", 72, {0.2f, 0.15f, 0.1f, 1}).Bold = true;
    auto& button = UI("Play", window, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {360, 140});
    Image(button, {1, 1, 1, 1}, "wide.svg");
    button.AddComponent<UIButton>().Interactable = false;  // the disabled tint
    Text(UI("Label", button, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Serve", 64);
  }
};

TEST_F(UIGoldenTest, GoldenLayoutAtFourThree) { ExpectGolden(240, 180, "ui_layout_4x3"); }
TEST_F(UIGoldenTest, GoldenLayoutAtTwentyOneNine) { ExpectGolden(420, 180, "ui_layout_21x9"); }

TEST_F(RenderTest, GoldenText) {
  camera->Background = {0.12f, 0.12f, 0.16f, 1};
  auto& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  const TextAlignment alignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
  const char* words[] = {"Left", "Centre", "Right"};
  for (int i = 0; i < 3; ++i) {
    auto& row = UI(std::string("Row") + words[i], canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20.0f - 110.0f * i}, {-80, 100});
    Image(row, {1, 1, 1, 0.08f});
    Text(row, words[i], 80).Alignment = alignments[i];
  }
  auto& title = UI("Title", canvas, {0, 0}, {0.5f, 0}, {0.5f, 0}, {0, 320}, {0, 160});
  auto& t = Text(title, "Eatery", 140, {1.0f, 0.8f, 0.2f, 1});
  t.Bold = true;
  t.OutlineWidth = 8;
  t.OutlineColor = {0.35f, 0.1f, 0.05f, 1};
  t.ShadowOffset = {10, -10};
  auto& wrapped = UI("Wrapped", canvas, {0.5f, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-60, 420});
  Image(wrapped, {1, 1, 1, 0.08f});
  auto& w = Text(wrapped, "Serve every customer before their patience runs out.", 60, {0.7f, 0.9f, 1.0f, 1});
  w.Alignment = TextAlignment::Left;
  w.VerticalAlignment = TextVerticalAlignment::Top;
  ExpectGolden(320, 180, "text");
}

// Exact pixels of the basic rules, independent of the golden images.
TEST_F(RenderTest, OrderFlipTintAndPivotLandOnTheExpectedPixels) {
  test::SoftwareScreen screen(320, 180);
  RenderSystem render(screen.Renderer());
  // Pixel of world (x, y): (160 + 50x, 90 - 50y).
  auto& red = Sprite("Red", "red.svg", {0, 0}, 1);
  Sprite("White", "square.svg", {0.5f, 0}, 0);
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(180, 90), 0xe0, 0x30, 0x30));  // overlap: red in front
  EXPECT_TRUE(test::ColourNear(screen.Pixel(200, 90), 255, 255, 255));
  EXPECT_TRUE(test::ColourNear(screen.Pixel(130, 90), 26, 26, 31));  // background
  red.SortingOrder = -1;
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(180, 90), 255, 255, 255));
  red.Color = {0.5f, 1.0f, 1.0f, 1.0f};
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(150, 90), 0x70, 0x30, 0x30));
  red.Visible = false;
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(150, 90), 26, 26, 31));
  EXPECT_EQ(render.LastFrame().SpritesDrawn, 1);
  // Activation shows a sprite that was there all along; deactivation hides it.
  red.Visible = true;
  red.Object().SetActive(false);
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(150, 90), 26, 26, 31));
  red.Object().SetActive(true);
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(150, 90), 0x70, 0x30, 0x30));
  red.Visible = false;

  // The arrow's yellow eye sits 22 px right of its centre (at 50 px a unit: 11 px); mirrored, left.
  auto& arrow = Sprite("Arrow", "arrow.svg", {-2, 1});
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(60 + 11, 40), 0xff, 0xe0, 0x40, 20));
  arrow.FlipX = true;
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(60 - 11, 40), 0xff, 0xe0, 0x40, 20));
  EXPECT_TRUE(test::ColourNear(screen.Pixel(60 + 11, 40), 0x30, 0xb0, 0x50, 20));

  // body.sprite: 4 x 2 units with the pivot at the bottom centre, drawn with the camera moved.
  auto& body = Sprite("Body", "body.sprite", {0, -1.7f}, 5);
  body.Object().LocalScale = {0.25f, 0.25f, 1};  // 1 x 0.5 units on screen
  camera->Object().LocalPosition = {1, 0, 0};
  render.Draw(world);
  // Bottom edge at world y -1.7 (pixel 175), top at -1.2 (pixel 150); x centre at pixel 110.
  EXPECT_TRUE(test::ColourNear(screen.Pixel(110, 172), 0x30, 0x70, 0xe0));
  EXPECT_TRUE(test::ColourNear(screen.Pixel(110, 153), 0x30, 0x70, 0xe0));
  EXPECT_FALSE(test::ColourNear(screen.Pixel(110, 146), 0x30, 0x70, 0xe0));
}

// Sprites sharing one texture, with another texture drawn between two of them and the last two
// drawn one after the other: each is drawn in its own tint, whatever the others and the frames
// before had.
TEST_F(RenderTest, EachSpriteOfASharedTextureIsDrawnInItsOwnTintFrameAfterFrame) {
  test::SoftwareScreen screen(320, 180);
  RenderSystem render(screen.Renderer());
  auto& left = Sprite("Left", "square.svg", {-2, 0}, 0);
  Sprite("Middle", "red.svg", {0, 0}, 1);
  auto& right = Sprite("Right", "square.svg", {2, 0}, 2);
  Sprite("Last", "square.svg", {2, 1.2f}, 3);
  const Color white = Color::White();
  const Color green = {0.2f, 0.8f, 0.3f, 1.0f};
  const Color veil = {1.0f, 1.0f, 1.0f, 0.5f};
  struct Rgb {
    int r, g, b;
  };
  const Rgb whitePixel = {255, 255, 255}, greenPixel = {51, 204, 77}, veilPixel = {140, 140, 143};
  struct Frame {
    Color left, right;
    Rgb leftPixel, rightPixel;
  };
  const Frame frames[] = {
      {green, white, greenPixel, whitePixel}, {white, green, whitePixel, greenPixel},
      {green, green, greenPixel, greenPixel}, {veil, white, veilPixel, whitePixel},
      {white, veil, whitePixel, veilPixel},   {white, white, whitePixel, whitePixel},
  };
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const Frame& f = frames[i];
    left.Color = f.left;
    right.Color = f.right;
    render.Draw(world);
    EXPECT_TRUE(test::ColourNear(screen.Pixel(60, 90), f.leftPixel.r, f.leftPixel.g, f.leftPixel.b));
    EXPECT_TRUE(test::ColourNear(screen.Pixel(160, 90), 0xe0, 0x30, 0x30));
    EXPECT_TRUE(test::ColourNear(screen.Pixel(260, 90), f.rightPixel.r, f.rightPixel.g, f.rightPixel.b));
    EXPECT_TRUE(test::ColourNear(screen.Pixel(260, 30), 255, 255, 255));
  }
}

// A sprite keeps the texture it was last drawn with; that must not outlive the raster, nor hide a
// change of picture.
TEST_F(RenderTest, ASpritesKeptTextureGoesWithItsRasterAndWithItsPicture) {
  test::SoftwareScreen screen(320, 180);
  RenderSystem render(screen.Renderer());
  auto& small = Sprite("Small", "ball.svg", {-2, 0});
  auto& large = Sprite("Large", "ball.svg", {1, 0});
  large.Object().LocalScale = {3, 3, 1};
  for (int i = 0; i < 3; ++i) render.Draw(world);
  ASSERT_EQ(render.SpriteTextures().RasterWidths(*small.Sprite).size(), 2u);
  const int rasters = render.SpriteTextures().RasterCount();

  // Hidden long enough for its raster to be dropped while the large one keeps the other.
  small.Visible = false;
  for (int i = 0; i < 400; ++i) render.Draw(world);
  ASSERT_EQ(render.SpriteTextures().RasterWidths(*small.Sprite).size(), 1u);
  small.Visible = true;
  render.Draw(world);
  EXPECT_EQ(render.SpriteTextures().RasterCount(), rasters + 1);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(60, 90), 0xf0, 0xa0, 0x20));

  small.Sprite = test::Art("red.svg");
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(60, 90), 0xe0, 0x30, 0x30));
  EXPECT_TRUE(test::ColourNear(screen.Pixel(210, 90), 0xf0, 0xa0, 0x20));
}

TEST_F(RenderTest, AWorldDrawsOnlyItsOwnSpritesThroughItsOwnCameraOnesMadeInactiveIncluded) {
  test::SoftwareScreen screen(320, 180);
  RenderSystem render(screen.Renderer());
  // Pixel of world (x, y): (160 + 50x, 90 - 50y) in either world.
  Sprite("Red", "red.svg", {0, 0});
  World other;
  auto& otherCamera = other.CreateObject("Camera").AddComponent<Camera>();
  otherCamera.OrthographicSize = 1.8f;
  otherCamera.Background = {0, 0, 1, 1};
  auto& white = other.CreateObject("White");
  white.LocalPosition = {2, 0, 0};
  white.AddComponent<SpriteRenderer>().Sprite = test::Art("square.svg");

  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(160, 90), 0xe0, 0x30, 0x30));
  EXPECT_TRUE(test::ColourNear(screen.Pixel(260, 90), 26, 26, 31));
  EXPECT_EQ(render.LastFrame().SpritesDrawn, 1);
  render.Draw(other);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(160, 90), 0, 0, 255));
  EXPECT_TRUE(test::ColourNear(screen.Pixel(260, 90), 255, 255, 255));
  EXPECT_EQ(render.LastFrame().SpritesDrawn, 1);

  // Made while its object was inactive: drawn once the object is first activated.
  auto& late = world.CreateObject("Late");
  late.SetActive(false);
  late.LocalPosition = {-2, 0, 0};
  late.AddComponent<SpriteRenderer>().Sprite = test::Art("square.svg");
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(60, 90), 26, 26, 31));
  late.SetActive(true);
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(60, 90), 255, 255, 255));
  // Never activated before it goes: nothing is left behind to draw.
  auto& never = world.CreateObject("Never");
  never.SetActive(false);
  never.AddComponent<SpriteRenderer>().Sprite = test::Art("square.svg");
  world.Destroy(never);
  world.FlushDestroyed();
  render.Draw(world);
  EXPECT_EQ(render.LastFrame().SpritesDrawn, 2);
}

TEST_F(RenderTest, ARendererDrawsAWorldMadeWhereAGoneOneWas) {
  test::SoftwareScreen screen(320, 180);
  RenderSystem render(screen.Renderer());
  std::optional<World> scene;  // the same address twice, and the same number of sprites
  for (const char* art : {"red.svg", "square.svg"}) {
    scene.emplace();
    scene->CreateObject("Camera").AddComponent<Camera>().OrthographicSize = 1.8f;
    scene->CreateObject("Sprite").AddComponent<SpriteRenderer>().Sprite = test::Art(art);
    render.Draw(*scene);
    EXPECT_EQ(render.LastFrame().SpritesDrawn, 1);
  }
  EXPECT_TRUE(test::ColourNear(screen.Pixel(160, 90), 255, 255, 255));
}

TEST_F(RenderTest, SvgRastersAreMadePerSizeOnlyWhenTheSizeChangesEnough) {
  test::SoftwareScreen small(320, 180);
  auto& ball = Sprite("Ball", "ball.svg", {0, 0});  // 0.8 units: 40 px at 180 px high
  const auto* sprite = ball.Sprite;
  RenderSystem render(small.Renderer());
  for (int i = 0; i < 5; ++i) render.Draw(world);
  EXPECT_EQ(render.SpriteTextures().RasterCount(), 1);
  const auto first = render.SpriteTextures().RasterWidths(*sprite);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_GE(first[0], 40);
  EXPECT_LE(first[0], 48);  // a step of the ladder at or above 40, not the picture's own 80 px

  ball.Object().LocalScale = {0.6f, 0.6f, 1};  // shrinking reuses the raster
  render.Draw(world);
  ball.Object().LocalScale = {1.02f, 1.02f, 1};  // a hair larger than the raster still uses it
  render.Draw(world);
  EXPECT_EQ(render.SpriteTextures().RasterCount(), 1);
  ball.Object().LocalScale = {3, 3, 1};
  render.Draw(world);
  render.Draw(world);
  EXPECT_EQ(render.SpriteTextures().RasterCount(), 2);
  EXPECT_GE(render.SpriteTextures().RasterWidths(*sprite).back(), 120);

  // A bigger screen (a resize) needs its own raster; the old sizes go once unused for a while.
  ball.Object().LocalScale = {1, 1, 1};
  test::SoftwareScreen large(1280, 720);
  RenderSystem bigger(large.Renderer());
  bigger.Draw(world);
  EXPECT_GE(bigger.SpriteTextures().RasterWidths(*sprite).front(), 160);
  for (int i = 0; i < 400; ++i) render.Draw(world);
  EXPECT_EQ(render.SpriteTextures().RasterWidths(*sprite).size(), 1u);
}

TEST_F(RenderTest, ABigPictureIsDrawnFromAQuickRasterUntilItsSharpOneIsReady) {
  test::SoftwareScreen screen(1280, 720);
  auto& ball = Sprite("Ball", "ball.svg", {0, 0});
  ball.Object().LocalScale = {4, 4, 1};  // 640 px across: big enough to go to the background
  RenderSystem render(screen.Renderer());
  auto owned = std::make_unique<ManualRasterWorker>();
  ManualRasterWorker& worker = *owned;
  render.SetRasterWorker(std::move(owned));

  // Frames go by while the worker is busy: the stand-in is drawn, and asked for once.
  for (int frame = 0; frame < 3; ++frame) {
    render.Draw(world);
    const auto widths = render.SpriteTextures().RasterWidths(*ball.Sprite);
    ASSERT_EQ(widths.size(), 1u) << "frame " << frame;
    EXPECT_LT(widths[0], 640 / 2);
    EXPECT_EQ(render.LastFrame().SpritesDrawn, 1);
  }
  ASSERT_EQ(worker.QueuedWidths().size(), 1u);
  EXPECT_GE(worker.QueuedWidths()[0], 640);

  ASSERT_TRUE(worker.FinishNext());
  render.Draw(world);  // takes the finished raster in as soon as the sprite is drawn
  const auto widths = render.SpriteTextures().RasterWidths(*ball.Sprite);
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_EQ(widths.back(), worker.QueuedWidths()[0]);
  EXPECT_EQ(render.SpriteTextures().RasterCount(), 2);
  EXPECT_EQ(worker.QueuedCount(), 0u);
  EXPECT_EQ(worker.QueuedWidths().size(), 1u);  // the sharp one is used: nothing more asked for
}

// The first frame of a new scene lets the last scene's large rasters go (the window's worker makes
// them again should they come back), keeps the small ones and what the new scene draws; a reload
// of the same scene counts as new. Without a worker (screenshots) nothing goes.
TEST_F(RenderTest, ANewScenesFirstFrameLetsTheLastScenesLargeRastersGo) {
  test::SoftwareScreen screen(1280, 720);
  auto& ball = Sprite("Ball", "ball.svg", {0, 0});
  ball.Object().LocalScale = {4, 4, 1};  // 640 px across: made by the worker
  const platform::Sprite& big = *ball.Sprite;
  const platform::Sprite& small = *Sprite("Small", "square.svg", {2, 0}).Sprite;
  RenderSystem render(screen.Renderer());
  auto owned = std::make_unique<ManualRasterWorker>();
  ManualRasterWorker& worker = *owned;
  render.SetRasterWorker(std::move(owned));
  render.Draw(world);
  ASSERT_TRUE(worker.FinishNext());
  render.Draw(world);
  ASSERT_EQ(render.SpriteTextures().RasterWidths(big).size(), 2u) << "the stand-in and the sharp raster";

  bool showBall = false;
  world.SetSceneLoader([&](World& loaded, int) {
    camera = &loaded.CreateObject("Camera").AddComponent<Camera>();
    camera->OrthographicSize = 1.8f;
    Sprite("Small", "square.svg", {2, 0});
    if (showBall) Sprite("Ball", "ball.svg", {0, 0}).Object().LocalScale = {4, 4, 1};
  });
  world.LoadSceneNow(1);
  for (int frame = 0; frame < 2; ++frame) render.Draw(world);
  const auto left = render.SpriteTextures().RasterWidths(big);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_LT(left[0], 640 / 2) << "only the stand-in stays";
  EXPECT_EQ(render.SpriteTextures().RasterWidths(small).size(), 1u);

  // Back again: drawn from the stand-in, the sharp raster asked for anew, and kept over a reload
  // that draws it.
  showBall = true;
  world.LoadSceneNow(0);
  render.Draw(world);
  EXPECT_EQ(render.LastFrame().StandInsDrawn, 1);
  ASSERT_TRUE(worker.FinishNext());
  render.Draw(world);
  world.LoadSceneNow(0);
  render.Draw(world);
  EXPECT_EQ(render.SpriteTextures().RasterWidths(big).size(), 2u);
  EXPECT_EQ(render.LastFrame().StandInsDrawn, 0);

  RenderSystem headless(screen.Renderer());
  headless.Draw(world);
  showBall = false;
  world.LoadSceneNow(1);
  headless.Draw(world);
  EXPECT_EQ(headless.SpriteTextures().RasterWidths(big).size(), 1u) << "kept without a worker";
}

// The window presents a frame only when it would look different: the same sprites at the same
// places in the same colours draw nothing; any change that shows, a sharp raster swapped in for
// its stand-in included, draws again; asked to draw whatever happens, it draws.
TEST_F(RenderTest, AFrameThatWouldDrawWhatTheLastOneDrewIsSkipped) {
  test::SoftwareScreen screen(1280, 720);
  auto& ball = Sprite("Ball", "ball.svg", {0, 0});
  ball.Object().LocalScale = {4, 4, 1};  // drawn from a stand-in until its sharp raster comes
  auto& small = Sprite("Small", "ball.svg", {2, 0});
  RenderSystem render(screen.Renderer());
  auto owned = std::make_unique<ManualRasterWorker>();
  ManualRasterWorker& worker = *owned;
  render.SetRasterWorker(std::move(owned));

  EXPECT_TRUE(render.Draw(world, false)) << "the first frame";
  EXPECT_FALSE(render.Draw(world, false));
  EXPECT_TRUE(render.Draw(world, true)) << "asked to draw anyway";
  EXPECT_EQ(render.LastFrame().SpritesDrawn, 2) << "counted alike whether drawn or not";

  ASSERT_TRUE(worker.FinishNext());
  EXPECT_TRUE(render.Draw(world, false));    // takes the sharp raster in and draws with it
  EXPECT_FALSE(render.Draw(world, false));

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"moved", [&] { small.Object().LocalPosition = {2.1f, 0, 0}; }},
      {"tinted", [&] { small.Color = Color{1, 0.5f, 0.5f, 1}; }},
      {"faded", [&] { small.Color.a = 0.5f; }},
      {"mirrored", [&] { small.FlipX = true; }},
      {"turned", [&] { small.Object().LocalRotationDegrees = 30.0f; }},
      {"hidden", [&] { small.Object().SetActive(false); }},
  };
  for (const Change& change : changes) {
    change.make();
    EXPECT_TRUE(render.Draw(world, false)) << change.what;
    EXPECT_FALSE(render.Draw(world, false)) << change.what << ", then left alone";
  }
}

// A slow idle animation moves its pictures by a fraction of a pixel a frame: such a frame is not
// drawn, yet the small moves add up against what is shown and are drawn once they can be seen.
TEST_F(RenderTest, MovesTooSmallToSeeAreDrawnOnlyOnceTheyAddUp) {
  test::SoftwareScreen screen(1280, 720);  // 200 px a unit
  auto& ball = Sprite("Ball", "ball.svg", {0, 0});
  ball.Object().LocalRotationDegrees = 30.0f;
  RenderSystem render(screen.Renderer());
  ASSERT_TRUE(render.Draw(world, false));

  struct Step {
    const char* what;
    std::function<void()> make;
  };
  const Step steps[] = {
      {"moved 0.2 px", [&] { ball.Object().LocalPosition.x += 0.001f; }},
      {"scaled by 0.2 px an edge", [&] { ball.Object().LocalScale.x *= 1.0f + 0.4f / ball.Sprite->PixelWidth / 2; }},
      {"turned about 0.15 px at the corners", [&] { ball.Object().LocalRotationDegrees += 0.1f; }},
  };
  for (const Step& step : steps) {
    step.make();
    EXPECT_FALSE(render.Draw(world, false)) << step.what;
    step.make();
    EXPECT_TRUE(render.Draw(world, false)) << step.what << " twice, from the picture shown";
    EXPECT_FALSE(render.Draw(world, false)) << step.what << ", then left alone";
  }
}

TEST_F(RenderTest, ABackgroundRasterThatComesTooLateOrForALargerSizeIsStillRight) {
  test::SoftwareScreen screen(1280, 720);
  auto& ball = Sprite("Ball", "ball.svg", {0, 0});
  ball.Object().LocalScale = {4, 4, 1};
  RenderSystem render(screen.Renderer());
  auto owned = std::make_unique<ManualRasterWorker>();
  ManualRasterWorker& worker = *owned;
  render.SetRasterWorker(std::move(owned));
  render.Draw(world);

  // Grown while the first is on its way: a second, larger one is asked for; the first still
  // arrives and is kept, and the larger replaces it in use once it comes.
  ball.Object().LocalScale = {7, 7, 1};
  render.Draw(world);
  ASSERT_EQ(worker.QueuedWidths().size(), 2u);
  EXPECT_GT(worker.QueuedWidths()[1], worker.QueuedWidths()[0]);
  ASSERT_TRUE(worker.FinishNext());
  render.Draw(world);
  ASSERT_TRUE(worker.FinishNext());
  render.Draw(world);
  render.Draw(world);
  EXPECT_EQ(render.SpriteTextures().RasterWidths(*ball.Sprite).back(), worker.QueuedWidths()[1]);
  EXPECT_EQ(worker.QueuedWidths().size(), 2u);

  // A raster the old worker had not handed over when it was replaced is never taken in (nor
  // leaked); the sprite asks the new worker instead.
  ball.Object().LocalScale = {10, 10, 1};
  render.Draw(world);
  ASSERT_EQ(worker.QueuedCount(), 1u);
  worker.FinishNext();
  auto replacement = std::make_unique<ManualRasterWorker>();
  ManualRasterWorker& second = *replacement;
  render.SetRasterWorker(std::move(replacement));
  const std::size_t held = render.SpriteTextures().TextureCount();
  render.Draw(world);
  EXPECT_EQ(render.SpriteTextures().TextureCount(), held);
  EXPECT_EQ(second.QueuedCount(), 1u);
}

TEST_F(RenderTest, UnchangedTextIsRenderedOnceAndColourChangesCostNothing) {
  test::SoftwareScreen screen(320, 180);
  RenderSystem render(screen.Renderer());
  auto& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto& label = Text(UI("Score", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200}), "Score 10", 80);
  for (int i = 0; i < 10; ++i) render.Draw(world);
  EXPECT_EQ(render.Texts().RenderCount(), 1);
  label.Color = {1, 0, 0, 1};
  render.Draw(world);
  EXPECT_EQ(render.Texts().RenderCount(), 1);
  label.Text = "Score 20";
  render.Draw(world);
  EXPECT_EQ(render.Texts().RenderCount(), 2);
  EXPECT_EQ(render.Texts().Size(), 2u);
  for (int i = 0; i < 70; ++i) render.Draw(world);
  EXPECT_EQ(render.Texts().Size(), 1u);  // "Score 10" was evicted
  label.Text = "Score 10";
  render.Draw(world);
  EXPECT_EQ(render.Texts().RenderCount(), 3);

  // A pop-in scale tween over 100 frames renders the text at its steps of an eighth of an octave
  // (about 27 from 0.1 to 1), not 100 times.
  for (int i = 0; i <= 100; ++i) {
    const float scale = 0.1f + 0.9f * static_cast<float>(i) / 100.0f;
    label.Object().LocalScale = {scale, scale, 1};
    render.Draw(world);
  }
  EXPECT_LE(render.Texts().RenderCount(), 3 + 30);
}

TEST_F(RenderTest, AHugeTextIsDrawnCutToAScreenfulAndSaidOnceWithoutItsText) {
  std::vector<std::string> logged;
  const Log::SinkId sink = Log::AddSink([&](std::string_view line) { logged.emplace_back(line); });
  Log::SetEchoToStderr(false);
  test::SoftwareScreen screen(320, 180);
  RenderSystem render(screen.Renderer());
  auto& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // 8 M characters, half of them two-byte, so a cut inside a character would show.
  std::string huge;
  for (int i = 0; i < 4'000'000; ++i) huge += "x\xC3\xA9";
  auto& name = Text(UI("Name", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), huge, 40);
  render.Draw(world);
  render.Draw(world);
  EXPECT_EQ(render.LastFrame().UIElementsDrawn, 1);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Canvas/Name"), std::string::npos) << logged[0];
  EXPECT_EQ(logged[0].find("xé"), std::string::npos) << "the text is not echoed";
  EXPECT_EQ(logged[0].find("x\xC3"), std::string::npos);

  const std::string_view shown = name.LaidOutText(40, 320);
  EXPECT_LE(shown.size(), 2 * UIText::MaxCharacters);
  EXPECT_EQ(shown.back() == '\xC3', false) << "cut between characters";
  Log::RemoveSink(sink);
  Log::SetEchoToStderr(true);
}

TEST_F(RenderTest, AScreenshotIsWhatWasDrawnAndAnUnwritablePathIsAnError) {
  test::SoftwareScreen screen(64, 32);
  RenderSystem render(screen.Renderer());
  camera->Background = {1, 0.5f, 0, 1};
  render.Draw(world);
  const test::TestFolder folder("render_screenshot");
  const auto path = folder.Path() / "screenshot_test.png";
  std::string error;
  ASSERT_TRUE(render.SaveScreenshot(path.string(), &error)) << error;
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 64);
  EXPECT_EQ(loaded->h, 32);
  Uint8 r, g, b;
  SDL_GetRGB(*static_cast<Uint32*>(loaded->pixels), loaded->format, &r, &g, &b);
  EXPECT_TRUE(test::ColourNear({r, g, b, 255}, 255, 128, 0, 1));
  SDL_FreeSurface(loaded);

  EXPECT_FALSE(render.SaveScreenshot("/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
