/*
 * Checks SplitSvgIntoLayers, which cuts an SVG document into several complete documents that each
 * draw a run of the root's children, and SvgFilledArea, the estimate of how much an element fills.
 * The cut weighs text length against filled area at the raster's scale, so the same document can
 * be cut in different places for different raster widths. The tests mark drawing children with ids
 * starting with s and read them back from the layers to see which child went where.
 */
#include "platform/render/svg_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Left open: each document adds its children and, unless that is the point of the case, the
// closing tag. Size and viewBox agree, so one user unit is one pixel at natural size.
const std::string kRoot = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)svg";

// The drawing children of a layer, found by their ids, in order.
std::vector<std::string> Ids(const std::string& layer) {
  std::vector<std::string> ids;
  // The s is at offset 5 of the match, so the id runs from at + 5 to the next quote. Ids such as g
  // and late are passed over, which keeps definitions out of the list.
  for (std::size_t at = 0; (at = layer.find(" id=\"s", at)) != std::string::npos; ++at)
    ids.push_back(layer.substr(at + 5, layer.find('"', at + 5) - at - 5));
  return ids;
}

TEST(SvgLayers, RunsOfDrawingChildrenInOrderEachWithTheRootAndEveryDefinition) {
  const std::string document = "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n" + kRoot +
                               R"svg(<defs><linearGradient id="g"><stop offset="0%"/></linearGradient></defs>)svg"
                               R"svg(<rect id="s1" width="40" height="20" fill="url(#g)"/>)svg"
                               R"svg(<g id="s2" transform="translate(1 1)"><circle r="3"/><g><rect width="2" height="2"/></g></g>)svg"
                               "<!-- a comment <rect> between children -->"
                               R"svg(<path id="s3" d="M0 0 L5 5" title="a > b"/>)svg"
                               R"svg(<radialGradient id="late"><stop offset="0%"/></radialGradient>)svg"
                               R"svg(<circle id="s4" cx="9" cy="9" r="2" fill="url(#late)"/>)svg"
                               "</svg>\n";
  const auto layers = SplitSvgIntoLayers(document, 2);
  ASSERT_EQ(layers.size(), 2u);
  std::vector<std::string> all;
  for (const std::string& layer : layers) {
    // rfind with position 0 can match only at the start, so this means "begins with": the prolog,
    // the comment and the root tag are repeated in each layer.
    EXPECT_EQ(layer.rfind("<?xml version=\"1.0\"?>\n<!-- made by hand -->\n" + kRoot, 0), 0u) << layer;
    EXPECT_NE(layer.find(R"svg(<linearGradient id="g">)svg"), std::string::npos) << layer;
    // This gradient stands between s3 and s4, yet even a layer that ends before it must carry it.
    EXPECT_NE(layer.find(R"svg(<radialGradient id="late">)svg"), std::string::npos) << layer;
    EXPECT_EQ(layer.substr(layer.size() - 7), "</svg>\n");
    const auto ids = Ids(layer);
    EXPECT_FALSE(ids.empty()) << layer;
    all.insert(all.end(), ids.begin(), ids.end());
  }
  // Joined in layer order, the ids show that no child is lost, repeated or moved.
  EXPECT_EQ(all, (std::vector<std::string>{"s1", "s2", "s3", "s4"}));
  // A group goes whole into one layer, and a quoted '>' does not end a tag.
  EXPECT_NE(layers[0].find("<g><rect width=\"2\" height=\"2\"/></g></g>") == std::string::npos,
            layers[1].find("<g><rect width=\"2\" height=\"2\"/></g></g>") == std::string::npos);
  EXPECT_NE((layers[0] + layers[1]).find(R"svg(title="a > b"/>)svg"), std::string::npos);
}

TEST(SvgLayers, NoMoreLayersThanDrawingChildren) {
  const std::string document = kRoot + R"svg(<rect id="s1" width="4" height="4"/><rect id="s2" width="4" height="4"/></svg>)svg";
  // Five layers are asked for but there are two children, so each gets its own and no empty layer
  // is made.
  const auto layers = SplitSvgIntoLayers(document, 5);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(Ids(layers[0]), std::vector<std::string>{"s1"});
  EXPECT_EQ(Ids(layers[1]), std::vector<std::string>{"s2"});
}

TEST(SvgLayers, RunsAreEqualInFilledAreaAtTheRasterScaleAsWellAsInText) {
  // A backdrop: one large fill first, then many small shapes with more text between them.
  std::string document = kRoot + R"svg(<rect id="s0" width="40" height="20" fill="url(#sky)"/>)svg";
  for (int i = 1; i <= 8; ++i)
    document += "<circle id=\"s" + std::to_string(i) + "\" cx=\"" + std::to_string(i * 4) + "\" cy=\"3\" r=\"0.5\" stroke=\"#000\"/>";
  document += "</svg>";
  // At the document's own size the text costs more than the fill: cut by text.
  EXPECT_EQ(Ids(SplitSvgIntoLayers(document, 2)[0]), (std::vector<std::string>{"s0", "s1", "s2", "s3"}));
  // Fifty times as large, filling 800 square units costs 2,000,000 pixels: the fill has a layer
  // to itself.
  const auto large = SplitSvgIntoLayers(document, 2, 2000);
  ASSERT_EQ(large.size(), 2u);
  EXPECT_EQ(Ids(large[0]), std::vector<std::string>{"s0"});
  EXPECT_EQ(Ids(large[1]).size(), 8u);
  // The scale is the raster's pixels to a user unit, whatever the document's natural size.
  std::string boxed = document;
  // The natural width is now 4, but the raster's 2000 pixels still span the viewBox's 40 units: 50
  // pixels a unit, as before, and the same cut.
  boxed.replace(0, kRoot.size(), R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2" viewBox="0 0 40 20">)svg");
  EXPECT_EQ(Ids(SplitSvgIntoLayers(boxed, 2, 2000)[0]), std::vector<std::string>{"s0"});
  // Absurd sizes still give a cut of every child, in order.
  std::string absurd = document;
  const std::string size = "width=\"40\" height=\"20\"";
  // The search starts after the root, whose tag holds the same text, so only the backdrop is
  // changed. Its area, 1e300 * 1e300, is beyond a double's range.
  absurd.replace(absurd.find(size, kRoot.size()), size.size(), "width=\"1e300\" height=\"1e300\"");
  std::vector<std::string> all;
  for (const auto& layer : SplitSvgIntoLayers(absurd, 3, 2000)) {
    const auto ids = Ids(layer);
    all.insert(all.end(), ids.begin(), ids.end());
  }
  // The backdrop and the eight circles.
  EXPECT_EQ(all.size(), 9u);
}

// Paths and polygons count as the box around their points: x 0 to 30 and y 0 to 10 give 300,
// control point included. Paths with relative, H or V commands count as 0, as do percentage sizes,
// unfilled shapes and cut-off tags. A group adds up its shapes without its transform, so scale(9)
// leaves 2 * 2 + 3 * 1 = 7.
TEST(SvgLayers, FilledAreaOfTheShapesAnElementHolds) {
  const struct {
    const char* element;
    double area;
  } cases[] = {
      {R"svg(<rect x="5" y="5" width="10" height="4"/>)svg", 40.0},
      {R"svg(<rect width="10px" height='4'/>)svg", 40.0},
      {R"svg(<rect width="50%" height="4"/>)svg", 0.0},
      {R"svg(<rect width="10" height="4" fill="none" stroke="#000"/>)svg", 0.0},
      {R"svg(<circle r="2"/>)svg", 4.0 * 3.141592653589793},
      {R"svg(<ellipse rx="2" ry="3"/>)svg", 6.0 * 3.141592653589793},
      {R"svg(<path d="M0 10 L20 10 Q25 0 30,10 Z"/>)svg", 300.0},
      {R"svg(<path d="M0 0 l20 10"/>)svg", 0.0},
      {R"svg(<path d="M0 0 H20 V10"/>)svg", 0.0},
      {R"svg(<polygon points="0,0 8,-2 4,6"/>)svg", 64.0},
      {R"svg(<g transform="scale(9)"><rect width="2" height="2"/><!-- <rect width="9" height="9"/> --><g><circle r="1" fill="none"/><rect width="3" height="1"/></g></g>)svg", 7.0},
      {R"svg(<line x1="0" y1="0" x2="9" y2="9"/>)svg", 0.0},
      {R"svg(<rect width="10" height="4)svg", 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(SvgFilledArea(c.element), c.area, 1e-9) << c.element;
}

// An empty result means "not cut", for sound documents with nothing to divide as well as for
// malformed ones, so a caller can't take it as a sign of an error. A group counts as one child
// however many shapes it holds, and defs as none.
TEST(SvgLayers, DocumentsNotCut) {
  const struct {
    const char* what;
    std::string document;
    int layers;
  } cases[] = {
      {"one layer asked for", kRoot + "<rect width=\"4\" height=\"4\"/><rect width=\"4\" height=\"4\"/></svg>", 1},
      {"one drawing child", kRoot + "<defs/><g><rect width=\"4\" height=\"4\"/><circle r=\"2\"/></g></svg>", 3},
      {"root never closed", kRoot + "<rect width=\"4\" height=\"4\"/><rect width=\"4\" height=\"4\"/>", 2},
      {"tag never ends", kRoot + "<rect width=\"4\"/><rect width=\"4", 2},
      {"closed by the wrong name", kRoot + "<rect/><rect/></g></svg>", 2},
      {"child closed by the wrong name", kRoot + "<rect/><g><rect/></a></svg>", 2},
      {"character data", kRoot + "<rect/><style><![CDATA[ rect {} ]]></style><rect/></svg>", 2},
      {"not an svg", "<html><rect/><rect/></html>", 2},
      {"empty root", "<svg width=\"4\" height=\"4\"/>", 2},
      {"nothing", "", 2},
  };
  for (const auto& c : cases) EXPECT_TRUE(SplitSvgIntoLayers(c.document, c.layers).empty()) << c.what;
}

}  // namespace
}  // namespace platform
