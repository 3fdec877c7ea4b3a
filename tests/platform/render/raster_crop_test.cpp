/*
 * Checks cutting a large picture down to the part the screen shows. The picture's place on the
 * screen gives a crop in sixteenths of its sides, the crop and a raster width give whole pixel
 * columns and rows, and those give an SVG document of that part alone. The first two steps are
 * checked by worked numbers, the last by rasterising the part and comparing it with the same
 * columns of the whole raster. Documents that cannot be cut must be refused by the cutting and by
 * the check for it alike.
 */
#include "platform/picture/raster_crop.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/render/raster_worker.h"

namespace platform {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The viewBox starts at 10,5 and has two units to each unit of width, so a cut that forgets the
// offset or the scale lands elsewhere. The gradient runs in percentages of its rect, so trimming
// the rect itself would shift the colours.
const std::string kPanorama =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" preserveAspectRatio="xMidYMid meet" width="200" height="100" viewBox="10 5 400 200">)svg"
    R"svg(<defs><linearGradient id="sky" x1="0%" y1="0%" x2="100%" y2="100%">)svg"
    R"svg(<stop offset="0%" stop-color="#204080"/><stop offset="100%" stop-color="#f0c060" stop-opacity="0.5"/>)svg"
    R"svg(</linearGradient></defs>)svg"
    R"svg(<rect x="10" y="5" width="400" height="200" fill="url(#sky)"/>)svg"
    R"svg(<circle cx="120" cy="80" r="50" fill="#e03030" fill-opacity="0.7"/>)svg"
    R"svg(<polygon points="30,190 200,20 380,190" fill="#30b050" fill-opacity="0.6"/>)svg"
    R"svg(<ellipse cx="300" cy="110" rx="70" ry="30" fill="#ffffff" stroke="#000000" stroke-width="3"/>)svg"
    "</svg>";

// A part is rounded outwards to sixteenths. The backdrop at -340 shows 340 to 2260 of its 2600; in
// sixteenths of 162.5 that is 2.09 to 13.9, hence 2 to 14. With the edge exactly on the screen's,
// 1600 / 200 is 8, and the spare pixel makes it 7. The default crop means the whole picture, also
// when nothing shows.
TEST(RasterCrop, ThePartOfAPictureTheScreenShowsInSixteenths) {
  const struct {
    const char* what;
    float left, top, width, height;
    int screenWidth, screenHeight;
    RasterCrop crop;
  } cases[] = {
      {"all of it shows", 10, 10, 300, 200, 640, 480, {}},
      {"a backdrop wider than a 16:9 window", -340, 0, 2600, 1080, 1920, 1080, {2, 0, 14, 16}},
      {"most of it shows: not worth a part", -100, 0, 2600, 1080, 2400, 1080, {}},
      {"a phone held upright", -590, 0, 1540, 640, 360, 640, {6, 0, 10, 16}},
      {"larger both ways: every row kept", -960, -440, 3200, 1600, 1280, 720, {4, 0, 12, 16}},
      {"its edge on the screen's: a pixel to spare", -1600, 0, 3200, 1600, 1600, 800, {7, 0, 16, 16}},
      {"none of it shows", 2000, 0, 1000, 500, 1280, 720, {}},
      {"none of it shows, below", 0, 900, 3200, 500, 1280, 720, {}},
      {"no size", 0, 0, 0, 500, 1280, 720, {}},
  };
  for (const auto& c : cases) {
    const RasterCrop crop = VisibleCrop(c.left, c.top, c.width, c.height, c.screenWidth, c.screenHeight);
    EXPECT_EQ(crop, c.crop) << c.what << ": " << int(crop.Left) << " " << int(crop.Top) << " " << int(crop.Right)
                            << " " << int(crop.Bottom);
  }
}

// In the second case a sixteenth of 1300 is 81.25, so 2 to 14 is 162.5 to 1137.5, widened to 162
// and 1138. The height follows the picture's aspect: 1300 * 1080 / 2600 = 540, of which 3
// sixteenths are 101.25, rounded down to 101.
TEST(RasterCrop, APartIsWholeColumnsAndRowsOfTheWholeRaster) {
  const struct {
    RasterCrop crop;
    float pictureWidth, pictureHeight;
    int rasterWidth;
    std::array<int, 6> pixels;  // X0, X1, Y0, Y1, FullWidth, FullHeight
  } cases[] = {
      {{2, 0, 14, 16}, 2600, 1080, 2600, {325, 2275, 0, 1080, 2600, 1080}},
      // Rounded out to whole pixels.
      {{2, 3, 14, 16}, 2600, 1080, 1300, {162, 1138, 101, 540, 1300, 540}},
      // The whole raster's last row is partly covered, and a part reaching it holds it.
      {{0, 8, 16, 16}, 200, 100.25f, 400, {0, 400, 100, 201, 400, 201}},
      {{}, 200, 100, 400, {0, 400, 0, 200, 400, 200}},
  };
  for (const auto& c : cases) {
    const CropPixels p = PixelsOf(c.crop, c.pictureWidth, c.pictureHeight, c.rasterWidth);
    EXPECT_EQ((std::array{p.X0, p.X1, p.Y0, p.Y1, p.FullWidth, p.FullHeight}), c.pixels) << c.rasterWidth;
  }
}

// The columns rasterised alone give the pixels of the whole raster where they lie: the shapes
// fall on the same places, to the rasteriser's rounding.
TEST(RasterCrop, APartRasterisedAloneIsThatPartOfTheWholeRaster) {
  // At 800 a sixteenth is 50 pixels; at 613 it is 38.3, so there the part's inner edges fall
  // between pixels and must be widened.
  for (const int width : {800, 613}) {
    const Surface whole(RasterizeSvg(kPanorama, width));
    ASSERT_TRUE(whole);
    for (const RasterCrop crop : {RasterCrop{4, 0, 12, 16}, RasterCrop{0, 0, 5, 16}, RasterCrop{11, 0, 16, 16}}) {
      const CropPixels pixels = PixelsOf(crop, 200, 100, width);
      ASSERT_EQ(pixels.FullWidth, whole->w);
      ASSERT_EQ(pixels.FullHeight, whole->h);
      const auto document = CropSvgDocument(kPanorama, pixels);
      ASSERT_TRUE(document);
      EXPECT_NE(document->find("preserveAspectRatio=\"xMidYMid meet\""), std::string::npos) << "kept";
      const Surface part(RasterizeSvg(*document, pixels.Width()));
      ASSERT_TRUE(part);
      ASSERT_EQ(part->w, pixels.Width());
      ASSERT_EQ(part->h, pixels.Height());
      int largest = 0;
      for (int y = 0; y < part->h; ++y) {
        const auto* p = static_cast<const Uint8*>(part->pixels) + y * part->pitch;
        // Only X0 is added because each crop here keeps every row; one with a top above 0 would
        // need Y0 rows skipped too.
        const auto* q = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch + pixels.X0 * 4;
        for (int x = 0; x < part->w * 4; x += 4) {
          for (int c = 0; c < 4; ++c) {
            // At alpha 2, reds of 200 and 100 weigh 1 and 0: a difference of 1, not 100.
            const int pc = c == 3 ? p[x + 3] : p[x + c] * p[x + 3] / 255;
            const int qc = c == 3 ? q[x + 3] : q[x + c] * q[x + 3] / 255;
            largest = std::max(largest, std::abs(pc - qc));
          }
        }
      }
      // Compared as the colour each pixel adds (colour times alpha): rounding steps, no more.
      EXPECT_LE(largest, 3) << width << " wide, from column " << pixels.X0;
    }
  }
}

TEST(RasterCrop, DocumentsThatCannotBeCut) {
  // The crop itself is good (columns 100 to 200, rows 50 to 100), so a refusal comes from the
  // document.
  const CropPixels pixels = PixelsOf({4, 4, 8, 8}, 200, 100, 400);
  const struct {
    const char* what;
    std::string document;
  } cases[] = {
      {"no size", R"svg(<svg xmlns="http://www.w3.org/2000/svg"><rect width="9" height="9"/></svg>)svg"},
      {"a viewBox of another aspect", R"svg(<svg width="200" height="100" viewBox="0 0 100 100"><rect/></svg>)svg"},
      {"an unreadable viewBox", R"svg(<svg width="200" height="100" viewBox="0 0 wide"><rect/></svg>)svg"},
      {"an attribute without a value", R"svg(<svg width="200" height="100" hidden><rect/></svg>)svg"},
      {"an empty root", R"svg(<svg width="200" height="100"/>)svg"},
      {"not an svg", R"svg(<html width="200" height="100"></html>)svg"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(CropSvgDocument(c.document, pixels)) << c.what;
    EXPECT_FALSE(SvgDocumentCrops(c.document)) << c.what;
  }
  // The > inside the comment must not be taken for the end of a tag, and single quotes must do as
  // well as double.
  EXPECT_TRUE(SvgDocumentCrops(R"svg(<?xml version="1.0"?><!-- a > b --><svg width='200' height="100"><rect/></svg>)svg"));
  // The large pictures we ship can be cut.
  for (const char* path : {"/assets/art/home/backdrop.svg", "/assets/art/game/room.svg"}) {
    std::ifstream file(std::string(EATERY_SOURCE_DIR) + path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(SvgDocumentCrops(text.str())) << path;
  }
}

}  // namespace
}  // namespace platform
