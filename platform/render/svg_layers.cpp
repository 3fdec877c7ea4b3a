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

namespace platform {
namespace {

constexpr std::size_t npos = std::string_view::npos;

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

std::string_view LocalName(std::string_view name) {
  const auto colon = name.find(':');
  return colon == npos ? name : name.substr(colon + 1);
}

// The end of the tag starting at `at` ('<'), quotes respected; npos when it does not end.
std::size_t TagEnd(std::string_view text, std::size_t at) {
  char quote = 0;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return npos;
}

std::optional<Outline> ReadOutline(std::string_view text) {
  Outline outline;
  int depth = 0;
  bool rootSeen = false;
  std::size_t childBegin = 0;
  std::string_view childName;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != npos) {
    if (text.compare(at, 4, "<!--") == 0) {
      const auto end = text.find("-->", at + 4);
      if (end == npos) return std::nullopt;
      at = end + 3;
      continue;
    }
    if (text.compare(at, 2, "<?") == 0) {
      const auto end = text.find("?>", at + 2);
      if (end == npos) return std::nullopt;
      at = end + 2;
      continue;
    }
    if (text.compare(at, 2, "<!") == 0) {
      // A doctype before the root is passed over; a character data section inside it is not
      // something this cut reads.
      if (rootSeen) return std::nullopt;
      const auto end = TagEnd(text, at);
      if (end == npos) return std::nullopt;
      at = end;
      continue;
    }
    const auto end = TagEnd(text, at);
    if (end == npos) return std::nullopt;
    const bool closing = text[at + 1] == '/';
    const bool selfClosing = !closing && text[end - 2] == '/';
    const std::size_t nameBegin = at + (closing ? 2 : 1);
    const auto nameEnd = std::min(text.find_first_of(" \t\r\n/>", nameBegin), end);
    const std::string_view name = LocalName(text.substr(nameBegin, nameEnd - nameBegin));
    if (closing) {
      --depth;
      if (depth < 0) return std::nullopt;
      if (depth == 1) {
        if (name != childName) return std::nullopt;
        outline.Children.push_back({childBegin, end, !DrawsNothing(childName)});
      }
      if (depth == 0) {
        if (name != "svg") return std::nullopt;
        outline.RootCloseBegin = at;
        return outline;
      }
    } else if (depth == 0) {
      if (rootSeen || name != "svg" || selfClosing) return std::nullopt;
      rootSeen = true;
      outline.RootOpenEnd = end;
      depth = 1;
    } else if (selfClosing) {
      if (depth == 1) outline.Children.push_back({at, end, !DrawsNothing(name)});
    } else {
      if (depth == 1) {
        childBegin = at;
        childName = name;
      }
      ++depth;
    }
    at = end;
  }
  return std::nullopt;  // the root never closed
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
  std::size_t at = 0;
  while ((at = element.find('<', at)) != npos) {
    if (element.compare(at, 4, "<!--") == 0) {
      const auto end = element.find("-->", at + 4);
      if (end == npos) break;
      at = end + 3;
      continue;
    }
    const auto end = TagEnd(element, at);
    if (end == npos) break;
    const char first = at + 1 < element.size() ? element[at + 1] : '/';
    if (first != '/' && first != '!' && first != '?') {
      const std::size_t nameBegin = at + 1;
      const auto nameEnd = std::min(element.find_first_of(" \t\r\n/>", nameBegin), end);
      const std::string_view name = LocalName(element.substr(nameBegin, nameEnd - nameBegin));
      area += ShapeArea(name, element.substr(nameEnd, end - nameEnd));
    }
    at = end;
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
