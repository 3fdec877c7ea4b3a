// Every picture we ship must be readable by the rasteriser: loading a scene checks a picture's
// root and size only, so a document the rasteriser cannot read would otherwise show up as a
// missing picture on screen.
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/raster_worker.h"
#include "platform/picture/svg_size.h"

namespace platform {
namespace {

TEST(ArtAssets, EveryPictureReadsAndRasterises) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(EATERY_SOURCE_DIR "/assets")) {
    if (entry.path().extension() != ".svg") continue;
    ++pictures;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string why;
    EXPECT_TRUE(ReadSvgSize(text.str(), &why)) << entry.path() << ": " << why;
    SDL_Surface* raster = RasterizeSvg(text.str(), 24);
    EXPECT_NE(raster, nullptr) << entry.path() << ": " << SDL_GetError();
    SDL_FreeSurface(raster);
  }
  EXPECT_GT(pictures, 100);
}

}  // namespace
}  // namespace platform
