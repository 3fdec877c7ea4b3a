/*
 * Checks SplitSvgIntoLayers, which cuts an SVG text into several complete documents that together
 * hold the same drawing children in the same order. Ids() reads the shapes back out of a layer, so
 * the tests can compare what went where. An empty result means the document was not cut, and the
 * last test lists the inputs that lead to it.
 */
#include "platform/render/svg_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

const std::string kRoot = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)svg";

// The drawing children of a layer, found by their ids, in order.
std::vector<std::string> Ids(const std::string& layer) {
  std::vector<std::string> ids;
  // Only ids starting with s match, which passes over the gradients g and late. The five
  // characters skipped are the space, id, the equals sign and the quote: for id="s1" the copy
  // starts at s and stops before the closing quote, giving s1. The ++at moves the search past the
  // current match.
  for (std::size_t at = 0; (at = layer.find(" id=\"s", at)) != std::string::npos; ++at)
    ids.push_back(layer.substr(at + 5, layer.find('"', at + 5) - at - 5));
  return ids;
}

TEST(SvgLayers, RunsOfDrawingChildrenInOrderEachWithTheRootAndEveryDefinition) {
  // The raw strings need the svg delimiter because url(#g)" contains the sequence that would end a
  // plain raw string. The gradient late is defined after three of the shapes, yet must reach both
  // layers.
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
    // rfind with position 0 can match only at the start, so this is a prefix test: prolog, comment
    // and root tag must be kept byte for byte.
    EXPECT_EQ(layer.rfind("<?xml version=\"1.0\"?>\n<!-- made by hand -->\n" + kRoot, 0), 0u) << layer;
    EXPECT_NE(layer.find(R"svg(<linearGradient id="g">)svg"), std::string::npos) << layer;
    EXPECT_NE(layer.find(R"svg(<radialGradient id="late">)svg"), std::string::npos) << layer;
    EXPECT_EQ(layer.substr(layer.size() - 7), "</svg>\n");
    const auto ids = Ids(layer);
    EXPECT_FALSE(ids.empty()) << layer;
    all.insert(all.end(), ids.begin(), ids.end());
  }
  // Joined in layer order, the ids must give the original sequence, so no child is lost, repeated
  // or moved.
  EXPECT_EQ(all, (std::vector<std::string>{"s1", "s2", "s3", "s4"}));
  // A group goes whole into one layer, and a quoted '>' does not end a tag.
  EXPECT_NE(layers[0].find("<g><rect width=\"2\" height=\"2\"/></g></g>") == std::string::npos,
            layers[1].find("<g><rect width=\"2\" height=\"2\"/></g></g>") == std::string::npos);
  EXPECT_NE((layers[0] + layers[1]).find(R"svg(title="a > b"/>)svg"), std::string::npos);
}

// Five layers are asked for but only two children exist, so each child gets a layer and no empty
// layers are added.
TEST(SvgLayers, NoMoreLayersThanDrawingChildren) {
  const std::string document = kRoot + R"svg(<rect id="s1" width="4" height="4"/><rect id="s2" width="4" height="4"/></svg>)svg";
  const auto layers = SplitSvgIntoLayers(document, 5);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(Ids(layers[0]), std::vector<std::string>{"s1"});
  EXPECT_EQ(Ids(layers[1]), std::vector<std::string>{"s2"});
}

// Each case must give an empty vector, not a partial cut. In "one drawing child", defs does not
// count and the group counts once despite its two shapes, so there is nothing to divide. The
// character data case is refused although it has two rects to separate.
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
