#include "platform/ui/ui_mask.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/render/render_system_sdl.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "tests/platform/render/render_test_support.h"

namespace platform {
namespace {

// A 100 x 100 viewport in the middle of a 320 x 180 screen (canvas 1080 units tall), holding a
// red list twice its height that hangs out below it.
class UIMaskTest : public ::testing::Test {
 protected:
  UIMaskTest() {
    Screen::Of(world).SetSize(320, 180);
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    viewport = &world.CreateObject("Viewport", &canvas);
    auto& rect = viewport->AddComponent<UIRect>();
    rect.Size = {600, 600};
    mask = &viewport->AddComponent<UIMask>();
    auto& list = world.CreateObject("List", viewport);
    auto& listRect = list.AddComponent<UIRect>();
    listRect.Size = {600, 1200};
    listRect.AnchoredPosition = {0, -300};
    list.AddComponent<UIImage>().Color = {1, 0, 0, 1};
  }
  World world;
  SceneObject* viewport = nullptr;
  UIMask* mask = nullptr;
};

TEST_F(UIMaskTest, ContentIsDrawnAndHitOnlyInsideTheMaskedRectangle) {
  test::SoftwareScreen screen(320, 180);
  RenderSystem render(screen.Renderer());
  render.Draw(world);
  // The viewport spans y 40..140 on screen; the list would reach down to the bottom edge.
  EXPECT_TRUE(test::ColourNear(screen.Pixel(160, 100), 255, 0, 0));
  EXPECT_TRUE(test::ColourNear(screen.Pixel(160, 160), 0, 0, 0));

  EXPECT_NE(UILayout::HitTest(world, {160, 100}, 320, 180), nullptr);
  EXPECT_EQ(UILayout::HitTest(world, {160, 160}, 320, 180), nullptr);

  mask->Enabled = false;  // unmasked, the overhang shows and takes the pointer
  render.Draw(world);
  EXPECT_TRUE(test::ColourNear(screen.Pixel(160, 160), 255, 0, 0));
  EXPECT_NE(UILayout::HitTest(world, {160, 160}, 320, 180), nullptr);
}

}  // namespace
}  // namespace platform
