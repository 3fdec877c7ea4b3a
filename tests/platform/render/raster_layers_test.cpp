/*
 * Checks that an SVG split into layers, rasterised apart and laid together gives the picture
 * rasterised whole. A document is split for one raster width, each text is rasterised at that
 * width, and RasterLayers takes the rasters by index, in any order, until none is missing; Combine
 * then gives the picture, or null if the layers do not fit together. Results are compared with the
 * whole raster within rounding, or with an in-order run byte for byte, and LayOver's blend is
 * checked on single pixels.
 */
#include "platform/render/raster_layers_sdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/raster_worker.h"
#include "platform/render/svg_layers.h"

namespace platform {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Compared as the colour each pixel adds (colour times alpha): a faint pixel's own colour is
// coarse in any raster, the rasteriser working in 8-bit colour times alpha.
int LargestDifference(const SDL_Surface& a, const SDL_Surface& b) {
  // Both rasters must have 4 bytes a pixel with alpha last, and b must be at least as large as a,
  // whose size drives the loops: check the sizes before calling. Rows are found by pitch, since
  // they may be padded.
  int largest = 0;
  for (int y = 0; y < a.h; ++y) {
    const auto* p = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
    const auto* q = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
    for (int x = 0; x < a.w * 4; x += 4) {
      for (int c = 0; c < 4; ++c) {
        const int pc = c == 3 ? p[x + 3] : p[x + c] * p[x + 3] / 255;
        const int qc = c == 3 ? q[x + 3] : q[x + c] * q[x + 3] / 255;
        largest = std::max(largest, std::abs(pc - qc));
      }
    }
  }
  return largest;
}

// The picture made whole, and made in `layers` layers (cut for that width) laid together.
void ExpectLayersMakeThePicture(const std::string& document, int layers, int width) {
  const auto texts = SplitSvgIntoLayers(document, layers, width);
  // A failed ASSERT only leaves this helper, so a caller's loop goes on to its next picture.
  ASSERT_EQ(static_cast<int>(texts.size()), layers);
  Surface whole(RasterizeSvg(document, width));
  ASSERT_TRUE(whole);
  RasterLayers rasters(layers);
  // Put is true once no layer is missing, here with the last. It is given the raw raster, which
  // nothing here frees.
  for (int i = 0; i < layers; ++i)
    EXPECT_EQ(rasters.Put(i, RasterizeSvg(texts[static_cast<std::size_t>(i)], width)), i == layers - 1);
  Surface combined(rasters.Combine());
  ASSERT_TRUE(combined);
  ASSERT_EQ(combined->w, whole->w);
  ASSERT_EQ(combined->h, whole->h);
  // Rounding steps where shapes of two layers overlap at a partly covered edge, no more.
  EXPECT_LE(LargestDifference(*whole, *combined), 3);
}

TEST(RasterLayers, TranslucentShapesOverlappingAcrossLayersOnAClearGround) {
  // No opaque shape covers the ground, so alpha must come out right as well as colour. The four
  // shapes go into two layers and then into four, and 173 pixels over 120 units puts edges between
  // pixels.
  const std::string document =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)svg"
      R"svg(<defs><linearGradient id="fade" x1="0%" y1="0%" x2="100%" y2="0%">)svg"
      R"svg(<stop offset="0%" stop-color="#ff8000" stop-opacity="1"/><stop offset="100%" stop-color="#0040ff" stop-opacity="0.2"/>)svg"
      R"svg(</linearGradient></defs>)svg"
      R"svg(<rect x="5" y="5" width="80" height="50" fill="url(#fade)"/>)svg"
      R"svg(<circle cx="60" cy="40" r="30" fill="#20c040" fill-opacity="0.5"/>)svg"
      R"svg(<ellipse cx="70" cy="45" rx="40" ry="12" fill="#ffffff" fill-opacity="0.7" stroke="#000000" stroke-width="3"/>)svg"
      R"svg(<path d="M10 70 L110 10 L115 20 Z" fill="#a000a0" opacity="0.8"/>)svg"
      "</svg>";
  ExpectLayersMakeThePicture(document, 2, 240);
  ExpectLayersMakeThePicture(document, 4, 173);
}

TEST(RasterLayers, TheLargePicturesWeShipInThreeLayers) {
  for (const char* path : {"/assets/art/home/backdrop.svg", "/assets/art/game/room.svg"}) {
    SCOPED_TRACE(path);
    std::ifstream file(std::string(EATERY_SOURCE_DIR) + path, std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    ExpectLayersMakeThePicture(text.str(), 3, 900);
  }
}

// Layers come from the threads in any order: each is laid as soon as those below it are in (so
// only early ones wait), and the picture is the one laid in order, to the byte.
TEST(RasterLayers, LayersInAnyOrderAreLaidInOrderAsTheyCome) {
  const std::string document =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)svg"
      R"svg(<rect x="5" y="5" width="80" height="50" fill="#ff8000" fill-opacity="0.6"/>)svg"
      R"svg(<circle cx="60" cy="40" r="30" fill="#20c040" fill-opacity="0.5"/>)svg"
      R"svg(<ellipse cx="70" cy="45" rx="40" ry="12" fill="#ffffff" fill-opacity="0.7"/>)svg"
      R"svg(<path d="M10 70 L110 10 L115 20 Z" fill="#a000a0" opacity="0.8"/>)svg"
      "</svg>";
  const auto texts = SplitSvgIntoLayers(document, 4, 173);
  ASSERT_EQ(texts.size(), 4u);
  auto layer = [&](int i) { return RasterizeSvg(texts[static_cast<std::size_t>(i)], 173); };
  RasterLayers inOrder(4);
  for (int i = 0; i < 4; ++i) inOrder.Put(i, layer(i));
  Surface expected(inOrder.Combine());
  ASSERT_TRUE(expected);

  RasterLayers shuffled(4);
  // Layer 2 waits (1 held); 0 starts the picture (2); 3 waits too (3); 1 goes on 0 and lets 2 and
  // 3 follow, which leaves the one picture (1). Put is true there because nothing is missing any
  // more, though 1 is not the topmost layer.
  const struct {
    int Layer;
    int Held;  // rasters held once it is put
  } puts[] = {{2, 1}, {0, 2}, {3, 3}, {1, 1}};
  for (const auto& put : puts) {
    EXPECT_EQ(shuffled.Put(put.Layer, layer(put.Layer)), put.Layer == 1);
    EXPECT_EQ(shuffled.Held(), put.Held) << "after layer " << put.Layer;
  }
  Surface picture(shuffled.Combine());
  ASSERT_TRUE(picture);
  EXPECT_EQ(shuffled.Held(), 0);
  ASSERT_EQ(picture->h, expected->h);
  // Rows are compared over width times 4 bytes, not over the pitch: padding is not part of the
  // picture.
  for (int y = 0; y < picture->h; ++y)
    ASSERT_EQ(std::memcmp(static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch,
                          static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch,
                          static_cast<std::size_t>(picture->w) * 4),
              0)
        << "row " << y;
}

TEST(RasterLayers, NoPictureUnlessEveryLayerIsThereAndAlike) {
  auto square = [](int size) { return SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32); };
  {
    RasterLayers rasters(2);
    EXPECT_FALSE(rasters.Put(0, square(4)));
    EXPECT_EQ(rasters.Combine(), nullptr) << "a layer is missing";
    // A null raster still counts as arrived: true means the waiting is over, not that there is a
    // picture. The early Combine above must not have upset the collecting.
    EXPECT_TRUE(rasters.Put(1, nullptr));
    EXPECT_EQ(rasters.Combine(), nullptr) << "a layer failed";
  }
  {
    RasterLayers rasters(2);
    rasters.Put(0, square(4));
    rasters.Put(1, square(5));
    EXPECT_EQ(rasters.Combine(), nullptr) << "sizes differ";
  }
  {
    RasterLayers rasters(2);
    // Two layers have the indexes 0 and 1. Neither a bad index nor a repeat may count as the
    // missing layer, or Put would say true.
    EXPECT_FALSE(rasters.Put(2, square(4))) << "no such layer";
    EXPECT_FALSE(rasters.Put(0, square(4)));
    EXPECT_FALSE(rasters.Put(0, square(4))) << "put twice";
    // Same size and bytes per pixel, but the channels lie in another order, so blending byte by
    // byte would mix them up.
    rasters.Put(1, SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(rasters.Combine(), nullptr) << "formats differ";
  }
}

TEST(RasterLayers, LayOverBlendsStraightAlpha) {
  Surface below(SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_RGBA32));
  Surface above(SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_RGBA32));
  // RGBA32 means the bytes r, g, b, a in memory on any machine. The surfaces have one row, so no
  // pitch is needed.
  auto set = [](SDL_Surface& s, int x, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    Uint8* p = static_cast<Uint8*>(s.pixels) + x * 4;
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
  };
  // Opaque over anything; half over opaque; half over half; clear over half.
  set(*below, 0, 10, 20, 30, 255), set(*above, 0, 200, 100, 50, 255);
  set(*below, 1, 0, 0, 255, 255), set(*above, 1, 255, 0, 0, 128);
  set(*below, 2, 0, 0, 255, 128), set(*above, 2, 255, 0, 0, 128);
  set(*below, 3, 0, 0, 255, 128), set(*above, 3, 9, 9, 9, 0);
  ASSERT_TRUE(LayOver(*below, *above));
  const Uint8* p = static_cast<const Uint8*>(below->pixels);
  const std::vector<int> got(p, p + 16);
  // Half over half: alpha 128 + 128 * 127 / 255 = 192; red 128 * 255 / (128 + 64) of the way.
  const std::vector<int> want = {200, 100, 50, 255, 128, 0, 127, 255, 170, 0, 85, 192, 0, 0, 255, 128};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1) << "byte " << i;
}

}  // namespace
}  // namespace platform
