/*
 * Reads an SVG's natural size and viewBox from the opening tag of its root element, leaving the
 * rest of the document unparsed. FindSvgRootTag steps over what may stand before the first
 * element, RootTag cuts out that element's attribute text, and SvgAttribute picks a value from it
 * by name. Length and ViewBox then turn the value into numbers or refuse it.
 */
#include "platform/picture/svg_size.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/picture/svg_tags.h"

namespace platform {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The attribute text of the root <svg ...> tag.
std::optional<std::string_view> RootTag(std::string_view text) {
  const auto tag = FindSvgRootTag(text);
  if (!tag) return std::nullopt;
  // End is just after '>', so one less leaves that character out. The '/' of an empty tag stays in
  // the text, and SvgAttribute skips it.
  return text.substr(tag->AttributesBegin, tag->End - 1 - tag->AttributesBegin);
}

}  // namespace

// Walks the name="value" pairs from the left and returns the first whose whole name matches, case
// included. Quoted values are jumped over as a unit, so a name inside another attribute's value is
// not taken for an attribute. The value comes back as written, with entities not decoded.
std::optional<std::string> SvgAttribute(std::string_view attributes, std::string_view wanted) {
  std::size_t i = 0;
  while (i < attributes.size()) {
    while (i < attributes.size() && (IsSpace(attributes[i]) || attributes[i] == '/')) ++i;
    const std::size_t nameStart = i;
    while (i < attributes.size() && !IsSpace(attributes[i]) && attributes[i] != '=') ++i;
    const std::string_view name = attributes.substr(nameStart, i - nameStart);
    while (i < attributes.size() && IsSpace(attributes[i])) ++i;
    // A name without a value is passed over. The loop still moves on, since such a name has at
    // least one character.
    if (i >= attributes.size() || attributes[i] != '=') continue;
    ++i;
    while (i < attributes.size() && IsSpace(attributes[i])) ++i;
    if (i >= attributes.size()) break;
    const char quote = attributes[i];
    // An unquoted value ends the search, and attributes after it are not found.
    if (quote != '"' && quote != '\'') break;
    const auto end = attributes.find(quote, i + 1);
    if (end == std::string_view::npos) break;
    if (name == wanted) return std::string(attributes.substr(i + 1, end - i - 1));
    i = end + 1;
  }
  return std::nullopt;
}

namespace {

// A length in pixels; nothing for percentages, unknown units or non-positive values.
std::optional<float> Length(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double number = std::strtod(begin, &end);
  if (end == begin || !(number > 0.0)) return std::nullopt;
  std::string unit(end);
  while (!unit.empty() && IsSpace(unit.back())) unit.pop_back();
  // Pixels per unit at 96 to the inch: "72pt" gives 72 * 96 / 72 = 96.
  double perUnit = 0.0;
  if (unit.empty() || unit == "px") perUnit = 1.0;
  else if (unit == "in") perUnit = 96.0;
  else if (unit == "cm") perUnit = 96.0 / 2.54;
  else if (unit == "mm") perUnit = 96.0 / 25.4;
  else if (unit == "pt") perUnit = 96.0 / 72.0;
  else if (unit == "pc") perUnit = 16.0;
  else return std::nullopt;
  return static_cast<float>(number * perUnit);
}

// Takes four numbers split by spaces or commas, as "0 0 200 100" or "0,0,200,100", and ignores
// what follows the fourth. The origin may be negative; the width and height must be above 0.
std::optional<SvgViewBox> ViewBox(const std::string& text) {
  double values[4];
  const char* p = text.c_str();
  for (double& v : values) {
    while (*p && (IsSpace(*p) || *p == ',')) ++p;
    char* end = nullptr;
    v = std::strtod(p, &end);
    if (end == p || !std::isfinite(v)) return std::nullopt;
    p = end;
  }
  if (!(values[2] > 0.0) || !(values[3] > 0.0)) return std::nullopt;
  return SvgViewBox{values[0], values[1], values[2], values[3]};
}

}  // namespace

std::optional<Vec2> ReadSvgSize(std::string_view document, std::string* error) {
  const auto tag = RootTag(document);
  if (!tag) {
    if (error) *error = "no <svg> root element";
    return std::nullopt;
  }
  const auto width = SvgAttribute(*tag, "width");
  const auto height = SvgAttribute(*tag, "height");
  std::optional<float> w = width ? Length(*width) : std::nullopt;
  std::optional<float> h = height ? Length(*height) : std::nullopt;
  // Both are needed: width="50%" height="40" with a viewBox of "0 0 200 100" gives 200 by 100, not
  // a mix.
  if (w && h) return Vec2{*w, *h};
  if (const auto box = SvgAttribute(*tag, "viewBox")) {
    if (const auto read = ViewBox(*box)) return Vec2{static_cast<float>(read->Width), static_cast<float>(read->Height)};
  }
  if (error) *error = "the <svg> element needs a width and height in px (or a viewBox)";
  return std::nullopt;
}

std::optional<SvgViewBox> ReadSvgViewBox(std::string_view document) {
  const auto tag = RootTag(document);
  if (!tag) return std::nullopt;
  const auto box = SvgAttribute(*tag, "viewBox");
  return box ? ViewBox(*box) : std::nullopt;
}

std::optional<SvgRootTag> FindSvgRootTag(std::string_view text) {
  SvgTagScanner scanner(text);
  while (const auto tag = scanner.Next()) {
    switch (tag->Kind) {
      case SvgTagKind::Comment:
      case SvgTagKind::Instruction:
      case SvgTagKind::Declaration:
        // Inside the switch this continues the while loop, on to the next tag.
        continue;
      case SvgTagKind::Close:
        return std::nullopt;
      case SvgTagKind::Open:
      case SvgTagKind::Empty:
        if (tag->Name != "svg") return std::nullopt;
        return SvgRootTag{tag->Begin, tag->AttributesBegin, tag->End, tag->Kind == SvgTagKind::Empty};
    }
  }
  return std::nullopt;
}

}  // namespace platform
