/*
 * Drains SvgTagScanner over short texts and checks what comes out. Scan pulls tags until Next()
 * gives none, cuts each one's source out of the text by its Begin and End offsets, and asks
 * Broken() only after the last tag.
 */
#include "platform/picture/svg_tags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Holds its own copies of the strings, so a result stays valid after the scanned text is gone.
struct Read {
  SvgTagKind Kind;
  std::string Name;
  std::string Text;
};

std::vector<Read> Scan(std::string_view text, bool* broken = nullptr) {
  std::vector<Read> tags;
  SvgTagScanner scanner(text);
  while (const auto tag = scanner.Next())
    tags.push_back({tag->Kind, std::string(tag->Name), std::string(text.substr(tag->Begin, tag->End - tag->Begin))});
  if (broken) *broken = scanner.Broken();
  return tags;
}

TEST(SvgTagScanner, ReadsEachKindWithQuotesPrefixesAndMarkupInsideComments) {
  const std::string document =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<svg:svg width=\"4\">"
      "<!-- <rect/> is not a tag here -->"
      "<path d=\"M0 0\" title='a > b'/><g\tid=\"x\"></g>text</svg:svg>";
  // Starts as the opposite of the expected answer, so a Scan that never wrote it would fail the
  // check.
  bool broken = true;
  const auto tags = Scan(document, &broken);
  EXPECT_FALSE(broken);
  using K = SvgTagKind;
  const std::vector<std::pair<K, std::string>> expected = {
      {K::Instruction, ""}, {K::Declaration, ""}, {K::Open, "svg"}, {K::Comment, ""},
      {K::Empty, "path"},   {K::Open, "g"},       {K::Close, "g"},  {K::Close, "svg"}};
  ASSERT_EQ(tags.size(), expected.size());
  for (std::size_t i = 0; i < tags.size(); ++i) {
    EXPECT_EQ(tags[i].Kind, expected[i].first) << i;
    EXPECT_EQ(tags[i].Name, expected[i].second) << i;
  }
  EXPECT_EQ(tags[4].Text, "<path d=\"M0 0\" title='a > b'/>");
  EXPECT_EQ(tags[3].Text, "<!-- <rect/> is not a tag here -->");
}

TEST(SvgTagScanner, AnUnendedTagStopsTheScanAsBroken) {
  // Each text stops inside a different construct. In the second the quote is still open, so the
  // "/>" belongs to the attribute value and ends nothing.
  for (const std::string_view text : {"<svg><!-- never closed", "<svg><path d=\"M0 0/>", "<?xml version"}) {
    bool broken = false;
    Scan(text, &broken);
    EXPECT_TRUE(broken) << text;
  }
  bool broken = true;
  EXPECT_TRUE(Scan("no markup at all", &broken).empty());
  EXPECT_FALSE(broken);
}

}  // namespace
}  // namespace platform
