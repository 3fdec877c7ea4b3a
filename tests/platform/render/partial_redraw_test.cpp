// With partial redraw, each frame redraws only where something changed into a kept picture: the
// picture shown must be, pixel for pixel, what drawing the whole frame gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/render/render_system_sdl.h"
#include "platform/picture/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_mask.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "tests/platform/render/render_test_support.h"

namespace platform {
namespace {

// Every screen in these tests has this size, so two of them compare pixel by pixel. A whole frame
// is 320 * 180 = 57600 pixels, and a small change must redraw fewer than 28800.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A screen of sprites under a UI with a masked list and a text.
class PartialRedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestAssets();
    // The camera is created first because the background colour change reaches it as
    // world.Roots()[0]: an object made before it would take that place.
    auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera.OrthographicSize = 1.8f;
    camera.Background = {0.2f, 0.3f, 0.4f, 1.0f};
    // Sorting orders are 0 for the backdrop, 1 for the arrow and 2 for the ball, so when the ball
    // is moved onto the arrow a partial redraw has to lay all three again in that order.
    background = &AddSprite("Back", "wide.svg", {0, 0, 0}, 0);
    background->Object().LocalScale = {3.5f, 3.5f, 1};
    ball = &AddSprite("Ball", "ball.svg", {-1.5f, 0.5f, 0}, 2);
    arrow = &AddSprite("Arrow", "arrow.svg", {1.2f, -0.6f, 0}, 1);

    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The list is twice as tall as this viewport (600 against 300), so part of it is hidden
    // however it is scrolled, and a redraw of it must stop at the mask.
    auto& viewport = test::AddUIRect(world, "Viewport", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {500, 0}, {300, 300}).Object();
    viewport.AddComponent<UIMask>();
    list = &test::AddUIRect(world, "List", &viewport, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150},
                            {300, 600});
    auto& listImage = list->Object().AddComponent<UIImage>();
    listImage.Sprite = test::Art("red.svg");
    auto& label = test::AddUIRect(world, "Label", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-400, -400},
                                  {600, 150}).Object();
    text = &label.AddComponent<UIText>();
    text->Text = "Score 10";
    text->FontSize = 80;
  }
  SpriteRenderer& AddSprite(const std::string& name, const std::string& art, Vec3 position, int order) {
    auto& object = world.CreateObject(name);
    object.LocalPosition = position;
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.Sprite = test::Art(art);
    sprite.SortingOrder = order;
    return sprite;
  }
  // Every pixel of `shown` against a whole frame of the world drawn afresh. Blending into the kept
  // picture's format rounds a little differently: one or two steps of a channel are the same.
  ::testing::AssertionResult LooksLikeAWholeFrame(const test::SoftwareScreen& shown) {
    // A new screen and a new RenderSystem on every call: with no earlier frame behind them,
    // nothing stale can slip into the reference. The world must not change between the Draw under
    // test and this one.
    test::SoftwareScreen fresh(kWidth, kHeight);
    RenderSystem full(fresh.Renderer());
    full.Draw(world);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const SDL_Color a = shown.Pixel(x, y);
        const SDL_Color b = fresh.Pixel(x, y);
        // Alpha is not compared. A channel of 100 against 102 passes; 100 against 103 makes the
        // pixel wrong.
        if (std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2) continue;
        if (wrong++ == 0)
          first = std::to_string(x) + "," + std::to_string(y) + ": (" + std::to_string(a.r) + "," +
                  std::to_string(a.g) + "," + std::to_string(a.b) + ") instead of (" + std::to_string(b.r) + "," +
                  std::to_string(b.g) + "," + std::to_string(b.b) + ")";
      }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ, the first at " << first;
  }

  World world;
  // Not owned: these point into the world above, are set in SetUp and let the changes reach the
  // scene.
  SpriteRenderer* background = nullptr;
  SpriteRenderer* ball = nullptr;
  SpriteRenderer* arrow = nullptr;
  UIRect* list = nullptr;
  UIText* text = nullptr;
};

TEST_F(PartialRedrawTest, EachFrameShowsWhatAWholeFrameWouldAndRedrawsLittleForASmallChange) {
  test::SoftwareScreen screen(kWidth, kHeight);
  RenderSystem render(screen.Renderer());
  render.SetPartialRedraw(true);
  // Draw returns whether it drew. With false it draws only when something changed, and a first
  // frame counts as changed.
  ASSERT_TRUE(render.Draw(world, false));
  EXPECT_EQ(render.LastFrame().PixelsRedrawn, kWidth * kHeight) << "the first frame is drawn whole";
  EXPECT_TRUE(LooksLikeAWholeFrame(screen));

  struct Change {
    const char* what;
    std::function<void()> make;
    bool small;  // redraws well under half the screen
  };
  // The changes add up: each starts from the scene the ones before it left. The ball goes from x =
  // -1.5 to -1.2 to -0.9 and then onto the arrow, so moving or dropping an entry alters those
  // after it.
  const Change changes[] = {
      // The first frame went straight to the output: the kept picture is drawn whole first.
      {"a sprite moved", [&] { ball->Object().LocalPosition.x += 0.3f; }, false},
      {"a sprite moved again", [&] { ball->Object().LocalPosition.x += 0.3f; }, true},
      {"a sprite turned about its pivot", [&] { arrow->Object().LocalRotationDegrees = 35.0f; }, true},
      {"a sprite scaled, as a breathing button", [&] { arrow->Object().LocalScale = {1.05f, 0.95f, 1}; }, true},
      {"a sprite tinted and faded", [&] { ball->Color = Color{1, 0.4f, 0.4f, 0.6f}; }, true},
      {"a sprite mirrored", [&] { arrow->FlipX = true; }, true},
      {"a sprite moved across another", [&] { ball->Object().LocalPosition = {1.0f, -0.5f, 0}; }, true},
      {"a masked list scrolled (drawn only inside its viewport)", [&] { list->AnchoredPosition.y += 40; }, true},
      {"a text changed", [&] { text->Text = "Score 120"; }, true},
      {"a sprite hidden", [&] { ball->Object().SetActive(false); }, false},
      {"the background colour changed", [&] {
         world.Roots()[0]->GetComponent<Camera>()->Background = {0.5f, 0.1f, 0.1f, 1.0f};
       }, false},
      {"the big background moved", [&] { background->Object().LocalPosition.x += 0.5f; }, false},
      // Drawn straight to the output above: the kept picture is brought up to date again.
      {"then a sprite moved", [&] { arrow->Object().LocalPosition.x -= 0.2f; }, false},
      {"and again", [&] { arrow->Object().LocalPosition.x -= 0.2f; }, true},
  };
  for (const Change& change : changes) {
    change.make();
    ASSERT_TRUE(render.Draw(world, false)) << change.what;
    EXPECT_TRUE(LooksLikeAWholeFrame(screen)) << change.what;
    // Entries not marked small claim nothing about the count.
    if (change.small) {
      EXPECT_LT(render.LastFrame().PixelsRedrawn, kWidth * kHeight / 2) << change.what;
    }
    // Nothing changed since the Draw above, so this one must report no frame. It also sits between
    // every two changes, so the next one shows that an idle Draw leaves the kept picture usable.
    EXPECT_FALSE(render.Draw(world, false)) << change.what << ", then left alone";
  }
  // The scene is as last drawn, so only the true makes this frame happen.
  ASSERT_TRUE(render.Draw(world, true));
  EXPECT_EQ(render.LastFrame().PixelsRedrawn, kWidth * kHeight) << "asked to draw anyway: drawn whole";
  EXPECT_TRUE(LooksLikeAWholeFrame(screen));
}

}  // namespace
}  // namespace platform
