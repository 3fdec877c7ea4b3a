/*
 * Checks how an SVG's size is read from its root element, and how SpriteLibrary turns a path into
 * a Sprite with a world size, pivot and image, or into an error message. The fixture tests ask a
 * library of their own, apart from the scene field test, which reads through FieldCodec and so
 * compares with the library of the current EngineContext. The expected sizes and messages depend
 * on the asset files that TestAssets provides.
 */
#include "platform/picture/sprite_library.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/picture/svg_size.h"
#include "platform/scene/world.h"
#include "render_test_support.h"

namespace platform {
namespace {

// Units become pixels at 96 to the inch, so 2in by 1in reads as 192 by 96. A missing or percentage
// size falls back to the viewBox: width 50% with viewBox 0,0,30,20 gives 30 by 20. Only the root
// counts, so a sized rect inside an unsized svg is still refused.
TEST(SvgSizeTest, ReadsTheRootElementLikeTheRasteriser) {
  struct Case {
    const char* document;
    float width, height;  // 0: refused
  } cases[] = {
      {"<svg width=\"200\" height=\"100\"></svg>", 200, 100},
      {"<svg width='64px' height='32px'/>", 64, 32},
      {"<?xml version=\"1.0\"?><!-- made by hand --><svg height=\"30\" width=\"40\">", 40, 30},
      {"<svg width=\"2in\" height=\"1in\">", 192, 96},
      {"<svg viewBox=\"0 0 30 20\">", 30, 20},
      {"<svg width=\"50%\" height=\"20\" viewBox=\"0,0,30,20\">", 30, 20},
      {"<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"9\">", 8, 9},
      {"<svg aria-label=\"a > b\" width=\"40\" height=\"30\">", 40, 30},  // a quoted '>' ends no tag
      {"<svg><rect width=\"5\" height=\"5\"/></svg>", 0, 0},
      {"<svg width=\"0\" height=\"10\">", 0, 0},
      {"<html><svg width=\"10\" height=\"10\">", 0, 0},
      {"plain text", 0, 0},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto size = ReadSvgSize(c.document, &error);
    if (c.width == 0) {
      EXPECT_FALSE(size) << c.document;
      EXPECT_FALSE(error.empty()) << c.document;
    } else {
      // Asserted rather than expected, because the next lines dereference the size.
      ASSERT_TRUE(size) << c.document << ": " << error;
      EXPECT_FLOAT_EQ(size->x, c.width) << c.document;
      EXPECT_FLOAT_EQ(size->y, c.height) << c.document;
    }
  }
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty library; the
// count of entries checked below relies on that.
class SpriteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { test::TestAssets(); }
  SpriteLibrary library;
};

// At 100 pixels a unit, the 4 by 2 pixel tiny.png is 0.04 by 0.02 units. A .sprite file points to
// another picture and can change its size and pivot: body.sprite shows art/wide.svg at 4 by 2
// units with the pivot at 0.5, 0, and its ImagePath is the picture's path, not its own.
TEST_F(SpriteLibraryTest, PicturesAreSizedAtOneHundredPixelsAUnitUnlessDefinedOtherwise) {
  struct Case {
    const char* path;
    Sprite::Format format;
    float worldWidth, worldHeight, pivotX, pivotY;
    const char* image;
  } cases[] = {
      {"art/wide.svg", Sprite::Format::Svg, 2.0f, 1.0f, 0.5f, 0.5f, "art/wide.svg"},
      {"art/tiny.png", Sprite::Format::Png, 0.04f, 0.02f, 0.5f, 0.5f, "art/tiny.png"},
      {"art/body.sprite", Sprite::Format::Svg, 4.0f, 2.0f, 0.5f, 0.0f, "art/wide.svg"},
      {"art/sized.sprite", Sprite::Format::Svg, 3.0f, 1.0f, 0.5f, 0.5f, "art/wide.svg"},
  };
  for (const auto& c : cases) {
    std::string error;
    const Sprite* sprite = library.Get(c.path, &error);
    ASSERT_NE(sprite, nullptr) << c.path << ": " << error;
    EXPECT_EQ(sprite->ImageFormat, c.format) << c.path;
    EXPECT_FLOAT_EQ(sprite->WorldSize.x, c.worldWidth) << c.path;
    EXPECT_FLOAT_EQ(sprite->WorldSize.y, c.worldHeight) << c.path;
    EXPECT_FLOAT_EQ(sprite->Pivot.x, c.pivotX) << c.path;
    EXPECT_FLOAT_EQ(sprite->Pivot.y, c.pivotY) << c.path;
    EXPECT_EQ(sprite->ImagePath, c.image);
  }
  const Sprite* png = library.Get("art/tiny.png");
  // 4 pixels by 2 rows by 4 bytes is 32 bytes; asserted so that the indexes below stay in range.
  ASSERT_EQ(png->Pixels.size(), 4u * 2u * 4u);
  EXPECT_EQ(png->Pixels[0], 255);   // top row red
  // A row takes 4 * 4 = 16 bytes, so 16 is the first pixel of the second row, + 2 its blue and + 3
  // its alpha.
  EXPECT_EQ(png->Pixels[16 + 2], 255);  // bottom row blue...
  EXPECT_EQ(png->Pixels[16 + 3], 128);  // ...half transparent
}

TEST_F(SpriteLibraryTest, ASecondGetIsTheSameSpriteAndFailuresAreKept) {
  const Sprite* first = library.Get("art/wide.svg");
  EXPECT_EQ(library.Get("art/wide.svg"), first);
  std::string error1, error2;
  EXPECT_EQ(library.Get("art/missing.svg", &error1), nullptr);
  EXPECT_EQ(library.Get("art/missing.svg", &error2), nullptr);
  EXPECT_EQ(error1, error2);
  // One entry for the loaded picture and one for the missing path, which was asked for twice but
  // is held once.
  EXPECT_EQ(library.Count(), 2u);
}

TEST_F(SpriteLibraryTest, BadPicturesAreErrorsNamingTheFile) {
  struct Case {
    const char* path;
    const char* expected[2];  // pieces the message must hold
  } cases[] = {
      {"art/missing.svg", {"art/missing.svg", "cannot open"}},
      {"art/broken.svg", {"art/broken.svg", "no <svg> root element"}},
      {"art/nosize.svg", {"art/nosize.svg", "width and height"}},
      {"art/broken.png", {"art/broken.png", "not a readable PNG"}},
      {"art/notes.txt", {"art/notes.txt", "not a picture"}},
      {"art/lost.sprite", {"art/lost.sprite: ", "art/missing.svg: cannot open"}},
      {"art/typo.sprite", {"art/typo.sprite: /PixelPerUnit", "unknown field"}},
      {"art/syntax.sprite", {"art/syntax.sprite: line 2", "column"}},
  };
  // For lost.sprite the message must name both the sprite file and the missing picture it points
  // to, so the cause can be followed through.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(library.Get(c.path, &error), nullptr) << c.path;
    for (const char* piece : c.expected) EXPECT_NE(error.find(piece), std::string::npos) << c.path << ": " << error;
  }
}

TEST_F(SpriteLibraryTest, ASpriteFieldReadsAPathAndFailsTheLoadNamingThePicture) {
  DataLoadContext context("scenes/test.json");
  const Sprite* sprite = nullptr;
  FieldCodec<const Sprite*>::Read(Json("art/square.svg"), sprite, context, JsonPointer("/objects/0/SpriteRenderer/Sprite"));
  ASSERT_NE(sprite, nullptr);
  // Equal pointers show that the field shares the context library's sprite instead of loading its
  // own.
  EXPECT_EQ(sprite, SpriteLibrary::Of(EngineContext::Current()).Get("art/square.svg"));

  // The sprite is still set from the read above, so this shows that a JSON null clears the field.
  FieldCodec<const Sprite*>::Read(Json(nullptr), sprite, context, JsonPointer("/x"));
  EXPECT_EQ(sprite, nullptr);

  // Caught by hand because the message is examined: it must hold the scene file, the JSON pointer
  // of the field and the picture.
  try {
    FieldCodec<const Sprite*>::Read(Json("art/broken.svg"), sprite, context, JsonPointer("/objects/3/SpriteRenderer/Sprite"));
    FAIL() << "a broken picture must fail the load";
  } catch (const SceneLoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("scenes/test.json: /objects/3/SpriteRenderer/Sprite: "), std::string::npos) << message;
    EXPECT_NE(message.find("art/broken.svg"), std::string::npos) << message;
  }
  EXPECT_THROW(FieldCodec<const Sprite*>::Read(Json(12), sprite, context, JsonPointer("/y")), SceneLoadError);
}

}  // namespace
}  // namespace platform
