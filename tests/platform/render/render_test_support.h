// Shared by the drawing tests: a folder of small test pictures written once per run and used as
// the asset root, a software-rendered screen, and golden-image comparison.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/file_system.h"
#include "platform/picture/sprite_library.h"
#include "platform/scene/load_context.h"
#include "platform/scene/world.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/test_folder.h"

namespace platform::test {

inline std::string Svg(int width, int height, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\">" + body + "</svg>";
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The test asset folder, made on first use and set as the asset root.
inline const std::filesystem::path& TestAssets() {
  static const std::filesystem::path root = [] {
    // One folder per process: the test runner runs tests of this binary side by side.
    const std::filesystem::path dir = platform::test::MakeUniqueTempFolder("render_test_assets");
    // Gone when the process ends, so runs leave no folders behind.
    static const struct Cleanup {
      std::filesystem::path folder;
      ~Cleanup() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
      }
    } cleanup{dir};
    WriteFile(dir / "art/square.svg", Svg(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#ffffff\"/>"));
    WriteFile(dir / "art/red.svg", Svg(100, 100, "<rect width=\"100\" height=\"100\" fill=\"#e03030\"/>"));
    WriteFile(dir / "art/wide.svg", Svg(200, 100, "<rect width=\"200\" height=\"100\" fill=\"#3070e0\"/>"));
    // Points right, with a yellow eye near its tip: mirrored, it points left.
    WriteFile(dir / "art/arrow.svg",
              Svg(100, 60,
                  "<polygon points=\"0,10 60,10 60,0 100,30 60,60 60,50 0,50\" fill=\"#30b050\"/>"
                  "<circle cx=\"72\" cy=\"30\" r=\"8\" fill=\"#ffe040\"/>"));
    WriteFile(dir / "art/ball.svg", Svg(80, 80, "<circle cx=\"40\" cy=\"40\" r=\"38\" fill=\"#f0a020\"/>"));
    // A wide picture with something everywhere, its shapes given in a viewBox that does not start
    // at 0 (drawn in part, every part must land where the whole would).
    WriteFile(dir / "art/panorama.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"10 5 400 200\">"
              "<defs><linearGradient id=\"sky\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"100%\">"
              "<stop offset=\"0%\" stop-color=\"#204080\"/><stop offset=\"100%\" stop-color=\"#f0c060\"/>"
              "</linearGradient></defs>"
              "<rect x=\"10\" y=\"5\" width=\"400\" height=\"200\" fill=\"url(#sky)\"/>"
              "<circle cx=\"120\" cy=\"80\" r=\"50\" fill=\"#e03030\" fill-opacity=\"0.7\"/>"
              "<polygon points=\"30,190 200,20 380,190\" fill=\"#30b050\" fill-opacity=\"0.6\"/>"
              "<ellipse cx=\"300\" cy=\"110\" rx=\"70\" ry=\"30\" fill=\"#ffffff\" stroke=\"#000000\" "
              "stroke-width=\"3\"/></svg>");
    const char* frameColours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00"};
    for (int i = 0; i < 4; ++i)
      WriteFile(dir / ("art/frame" + std::to_string(i) + ".svg"),
                Svg(50, 50, std::string("<rect width=\"50\" height=\"50\" fill=\"") + frameColours[i] + "\"/>"));
    WriteFile(dir / "art/broken.svg", "this is not a picture at all");
    WriteFile(dir / "art/nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>");
    WriteFile(dir / "art/broken.png", "\x89PNG\r\n\x1a\n but then nothing");
    WriteFile(dir / "art/notes.txt", "not a picture");
    WriteFile(dir / "art/body.sprite", R"({"Image": "art/wide.svg", "PixelsPerUnit": 50, "Pivot": [0.5, 0]})");
    WriteFile(dir / "art/sized.sprite", R"({"Image": "art/wide.svg", "Size": [3, 1]})");
    WriteFile(dir / "art/lost.sprite", R"({"Image": "art/missing.svg"})");
    WriteFile(dir / "art/typo.sprite", R"({"Image": "art/wide.svg", "PixelPerUnit": 50})");
    WriteFile(dir / "art/syntax.sprite", "{\"Image\": \"art/wide.svg\",\n  \"Pivot\": [0.5, ]}");

    // A 4 x 2 PNG: top row red, bottom row half-transparent blue.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint8*>(png->pixels);
    for (int x = 0; x < 4; ++x) {
      Uint8* top = pixels + x * 4;
      top[0] = 255, top[1] = 0, top[2] = 0, top[3] = 255;
      Uint8* bottom = pixels + png->pitch + x * 4;
      bottom[0] = 0, bottom[1] = 0, bottom[2] = 255, bottom[3] = 128;
    }
    IMG_SavePNG(png, (dir / "art/tiny.png").string().c_str());
    SDL_FreeSurface(png);
    return dir;
  }();
  FileSystem::SetAssetRoot(root);
  return root;
}

// A picture of the test asset folder, "art/<name>"; a failure to load it fails the test.
inline const Sprite* Art(const std::string& name) {
  std::string error;
  const Sprite* sprite = SpriteLibrary::Of(EngineContext::Current()).Get("art/" + name, &error);
  EXPECT_NE(sprite, nullptr) << error;
  return sprite;
}

// A software renderer drawing into a surface of the given size (no video driver involved).
class SoftwareScreen {
 public:
  SoftwareScreen(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~SoftwareScreen() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;

  SDL_Renderer* Renderer() const { return renderer; }
  // RGBA of a pixel of what has been drawn.
  SDL_Color Pixel(int x, int y) const {
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

inline ::testing::AssertionResult ColourNear(SDL_Color actual, int r, int g, int b, int tolerance = 6) {
  const bool near = std::abs(actual.r - r) <= tolerance && std::abs(actual.g - g) <= tolerance &&
                    std::abs(actual.b - b) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                       << "), expected about (" << r << ", " << g << ", " << b << ")";
}

// Compares a PNG written by the renderer with tests/golden/<name>.png: every channel of every
// pixel within `tolerance`, allowing a few stray pixels (edge antialiasing differs between SDL
// builds). EATERY_UPDATE_GOLDEN=1 copies the new picture over the golden one instead.
inline ::testing::AssertionResult MatchesGolden(const std::filesystem::path& actualPng, const std::string& name,
                                                int tolerance = 8, double strayShare = 0.002) {
  const std::filesystem::path golden = std::filesystem::path(EATERY_SOURCE_DIR) / "tests/golden" / (name + ".png");
  if (const char* update = std::getenv("EATERY_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::filesystem::create_directories(golden.parent_path());
    std::filesystem::copy_file(actualPng, golden, std::filesystem::copy_options::overwrite_existing);
    return ::testing::AssertionSuccess() << "rewrote " << golden;
  }
  SDL_Surface* a = IMG_Load(actualPng.string().c_str());
  SDL_Surface* g = IMG_Load(golden.string().c_str());
  if (!a || !g) {
    if (a) SDL_FreeSurface(a);
    if (g) SDL_FreeSurface(g);
    return ::testing::AssertionFailure() << "cannot read " << (a ? golden : actualPng)
                                         << " (run with EATERY_UPDATE_GOLDEN=1 to make the golden image)";
  }
  SDL_Surface* ac = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* gc = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(a);
  SDL_FreeSurface(g);
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  if (ac->w != gc->w || ac->h != gc->h) {
    result = ::testing::AssertionFailure() << name << ": size " << ac->w << "x" << ac->h << ", golden " << gc->w << "x"
                                           << gc->h;
  } else {
    int stray = 0;
    int worst = 0;
    for (int y = 0; y < ac->h; ++y) {
      for (int x = 0; x < ac->w; ++x) {
        const auto* p = static_cast<const Uint8*>(ac->pixels) + y * ac->pitch + x * 4;
        const auto* q = static_cast<const Uint8*>(gc->pixels) + y * gc->pitch + x * 4;
        int diff = 0;
        for (int c = 0; c < 4; ++c) diff = std::max(diff, std::abs(p[c] - q[c]));
        worst = std::max(worst, diff);
        if (diff > tolerance) ++stray;
      }
    }
    if (stray > static_cast<int>(strayShare * ac->w * ac->h))
      result = ::testing::AssertionFailure() << name << ": " << stray << " pixels differ by more than " << tolerance
                                             << " (worst " << worst << "); see " << actualPng;
  }
  SDL_FreeSurface(ac);
  SDL_FreeSurface(gc);
  return result;
}

}  // namespace platform::test
