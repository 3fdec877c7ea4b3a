#include "platform/render/sprite_texture_cache_sdl.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "render_test_support.h"

namespace platform {
namespace {

// A sprite drawn through its kept handle while its size changes every frame (a pulse) gets, at
// every size, the texture a lookup of its own would choose: the narrowest raster that can be
// drawn at that size, made anew where none can.
TEST(SpriteTextureCacheTest, AKeptHandleAnswersAsALookupWouldAtEverySize) {
  test::TestAssets();
  test::SoftwareScreen screen(64, 64);
  SpriteTextureCache cache(screen.Renderer());
  const struct {
    const char* art;
    float aspect;  // drawn height over width
  } cases[] = {{"ball.svg", 1.0f}, {"wide.svg", 0.5f}, {"wide.svg", 0.8f}, {"tiny.png", 0.5f}};
  for (const auto& c : cases) {
    const Sprite* sprite = test::Art(c.art);
    ASSERT_NE(sprite, nullptr) << c.art;
    SpriteTextureHandle handle;
    std::int64_t frame = 0;
    // Rasters close enough together that both can be drawn at some sizes.
    cache.Get(*sprite, 40.0f, 40.0f * c.aspect, ++frame);
    cache.Get(*sprite, 75.0f, 75.0f * c.aspect, ++frame);
    auto check = [&](float width) {
      const SpriteTexture kept = cache.Get(*sprite, width, width * c.aspect, ++frame, handle);
      const SpriteTexture looked = cache.Get(*sprite, width, width * c.aspect, frame);
      ASSERT_EQ(kept.Texture, looked.Texture) << c.art << " at " << width << " px";
      ASSERT_EQ(kept.SourceWidth, looked.SourceWidth) << c.art << " at " << width << " px";
    };
    for (float width = 110.0f; width > 15.0f; width -= 0.37f) check(width);
    for (float width = 15.0f; width < 250.0f; width += 0.53f) check(width);
  }
}

}  // namespace
}  // namespace platform
