#include "platform/render/svg_layers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "platform/picture/svg_size.h"
#include "platform/picture/svg_tags.h"

namespace platform {
namespace {

// Begin is the '<' of the child's first tag and End is one past its last '>', so End - Begin is
// its length in bytes.
struct Child {
  std::size_t Begin = 0;
  std::size_t End = 0;
  bool Draws = true;
};

struct Outline {
  std::size_t RootOpenEnd = 0;     // just after the root's opening tag
  std::size_t RootCloseBegin = 0;  // where the root's closing tag starts
  std::vector<Child> Children;
};

// Children that make no pixels of their own: kept in every layer so references into them resolve.
bool DrawsNothing(std::string_view name) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "defs", "linearGradient", "radialGradient", "style",  "title",  "desc",
      "metadata", "clipPath", "mask", "pattern", "symbol", "filter"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

std::optional<Outline> ReadOutline(std::string_view text) {
  Outline outline;
  int depth = 0;
  bool rootSeen = false;
  std::size_t childBegin = 0;
  std::string_view childName;
  SvgTagScanner scanner(text);
  while (const auto tag = scanner.Next()) {
    switch (tag->Kind) {
      case SvgTagKind::Comment:
      case SvgTagKind::Instruction:
        break;
      case SvgTagKind::Declaration:
        // A doctype before the root is passed over; a character data section inside it is not
        // something this cut reads.
        if (rootSeen) return std::nullopt;
        break;
      case SvgTagKind::Close:
        --depth;
        if (depth < 0) return std::nullopt;
        if (depth == 1) {
          if (tag->Name != childName) return std::nullopt;
          outline.Children.push_back({childBegin, tag->End, !DrawsNothing(childName)});
        }
        if (depth == 0) {
          if (tag->Name != "svg") return std::nullopt;
          outline.RootCloseBegin = tag->Begin;
          return outline;
        }
        break;
      case SvgTagKind::Open:
      case SvgTagKind::Empty:
        if (depth == 0) {
          if (rootSeen || tag->Name != "svg" || tag->Kind == SvgTagKind::Empty) return std::nullopt;
          rootSeen = true;
          outline.RootOpenEnd = tag->End;
          depth = 1;
        } else if (tag->Kind == SvgTagKind::Empty) {
          if (depth == 1) outline.Children.push_back({tag->Begin, tag->End, !DrawsNothing(tag->Name)});
        } else {
          if (depth == 1) {
            childBegin = tag->Begin;
            childName = tag->Name;
          }
          ++depth;
        }
        break;
    }
  }
  return std::nullopt;  // the root never closed, or a tag did not end
}

// A positive plain number (a percentage or an unknown unit is not one), as the guess needs it.
std::optional<double> PositiveNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const char* begin = text->c_str();
  char* end = nullptr;
  const double number = std::strtod(begin, &end);
  if (end == begin || !(number > 0.0) || !std::isfinite(number)) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0' && std::string_view(end) != "px") return std::nullopt;
  return number;
}

// The bounds' area of the coordinate pairs in a path's data or a polygon's points; 0 when the
// path has a command whose numbers are not absolute x, y pairs (relative, H, V, arcs).
double PairsBoundsArea(const std::string& data, bool path) {
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  int count = 0;
  const char* p = data.c_str();
  while (*p) {
    const char c = *p;
    if (std::isalpha(static_cast<unsigned char>(c))) {
      if (!path || std::string_view("MLQCTSZ").find(c) == std::string_view::npos) return 0.0;
      ++p;
      continue;
    }
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    if (end == p) {
      ++p;  // a separator
      continue;
    }
    p = end;
    if (!std::isfinite(value)) return 0.0;
    if (count % 2 == 0) {
      minX = count == 0 ? value : std::min(minX, value);
      maxX = count == 0 ? value : std::max(maxX, value);
    } else {
      minY = count == 1 ? value : std::min(minY, value);
      maxY = count == 1 ? value : std::max(maxY, value);
    }
    ++count;
  }
  return count >= 4 ? (maxX - minX) * (maxY - minY) : 0.0;
}

double ShapeArea(std::string_view name, std::string_view attributes) {
  const auto fill = SvgAttribute(attributes, "fill");
  if (fill && *fill == "none") return 0.0;  // an outline only: its cost is in its text
  const auto number = [&](std::string_view attribute) { return PositiveNumber(SvgAttribute(attributes, attribute)); };
  if (name == "rect") {
    const auto w = number("width"), h = number("height");
    return w && h ? *w * *h : 0.0;
  }
  if (name == "circle") {
    const auto r = number("r");
    return r ? std::numbers::pi * *r * *r : 0.0;
  }
  if (name == "ellipse") {
    const auto rx = number("rx"), ry = number("ry");
    return rx && ry ? std::numbers::pi * *rx * *ry : 0.0;
  }
  if (name == "path") {
    const auto d = SvgAttribute(attributes, "d");
    return d ? PairsBoundsArea(*d, true) : 0.0;
  }
  if (name == "polygon" || name == "polyline") {
    const auto points = SvgAttribute(attributes, "points");
    return points ? PairsBoundsArea(*points, false) : 0.0;
  }
  return 0.0;
}

// Square raster pixels a byte of a child's text is taken to cost as much as (measured on our
// pictures: parsing and setting up outlines against filling).
constexpr double kPixelsPerByte = 40.0;
constexpr double kMostCost = 1e12;

}  // namespace

double SvgFilledArea(std::string_view element) {
  double area = 0.0;
  SvgTagScanner scanner(element);
  while (const auto tag = scanner.Next()) {
    if (tag->Kind != SvgTagKind::Open && tag->Kind != SvgTagKind::Empty) continue;
    area += ShapeArea(tag->Name, element.substr(tag->AttributesBegin, tag->End - tag->AttributesBegin));
  }
  return area;
}

std::vector<std::string> SplitSvgIntoLayers(std::string_view document, int layers, int rasterWidth) {
  if (layers < 2) return {};
  const auto outline = ReadOutline(document);
  if (!outline) return {};
  const auto& children = outline->Children;
  // Raster pixels to a user unit, the unit the shapes' areas are in.
  const auto natural = ReadSvgSize(document);
  const auto box = ReadSvgViewBox(document);
  double pixelsPerUnit = 1.0;
  if (natural && natural->x > 0.0f) {
    pixelsPerUnit = (rasterWidth > 0 ? static_cast<double>(rasterWidth) : natural->x) / (box ? box->Width : natural->x);
  }
  const double areaWeight = pixelsPerUnit * pixelsPerUnit;
  std::vector<double> cost(children.size(), 0.0);
  double drawingCost = 0.0;
  int drawing = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!children[i].Draws) continue;
    const std::string_view text = document.substr(children[i].Begin, children[i].End - children[i].Begin);
    // Bounded, so that absurd sizes in a picture cannot make the sums below meaningless.
    cost[i] = std::min(kPixelsPerByte * static_cast<double>(text.size()) + areaWeight * SvgFilledArea(text), kMostCost);
    if (!(cost[i] > 0.0)) cost[i] = kMostCost;  // not a number
    drawingCost += cost[i];
    ++drawing;
  }
  const int count = std::min(layers, drawing);
  if (count < 2) return {};

  // Each drawing child goes to the layer its middle falls in, counted in cost, so runs come out
  // about equal.
  std::vector<int> layerOf(children.size(), -1);
  double before = 0.0;
  int last = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!children[i].Draws) continue;
    const double middle = before + cost[i] / 2.0;
    const int at = std::min(count - 1, static_cast<int>(middle * static_cast<double>(count) / drawingCost));
    last = std::max(last, at);
    layerOf[i] = last;
    before += cost[i];
  }
  const int made = last + 1;
  if (made < 2) return {};

  const std::string_view head = document.substr(0, outline->RootOpenEnd);
  const std::string_view tail = document.substr(outline->RootCloseBegin);
  std::vector<std::string> result(static_cast<std::size_t>(made));
  for (int layer = 0; layer < made; ++layer) {
    std::string& text = result[static_cast<std::size_t>(layer)];
    text.reserve(document.size() / static_cast<std::size_t>(made) + 1024);
    text.append(head);
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (children[i].Draws && layerOf[i] != layer) continue;
      text.push_back('\n');
      text.append(document.substr(children[i].Begin, children[i].End - children[i].Begin));
    }
    text.push_back('\n');
    text.append(tail);
  }
  return result;
}

}  // namespace platform
