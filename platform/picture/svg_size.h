// The natural size of an SVG document, read from its root element the way the rasteriser reads
// it: width and height (px, or in/cm/mm/pt/pc at 96 dpi; a unitless number is px), or failing
// those (or given in %), the viewBox's width and height. Our pictures always state a size, so a
// document with neither is refused rather than measured from its shapes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/vec.h"

namespace platform {

// Pixels, or nothing with `error` saying what is missing (without the file name).
std::optional<Vec2> ReadSvgSize(std::string_view document, std::string* error = nullptr);

// The root element's opening tag: where it starts ('<'), where its attributes start (after the
// element's name) and where it ends (after '>'). Passes over the XML declaration, comments and a
// doctype before it; nothing when the first element is not <svg> or its tag does not end.
struct SvgRootTag {
  std::size_t Begin = 0;
  std::size_t AttributesBegin = 0;
  std::size_t End = 0;
  bool Empty = false;  // "<svg .../>"
};
std::optional<SvgRootTag> FindSvgRootTag(std::string_view document);

// The root element's viewBox (the user space the shapes are given in), when it has a valid one.
struct SvgViewBox {
  double X = 0.0, Y = 0.0, Width = 0.0, Height = 0.0;
};
std::optional<SvgViewBox> ReadSvgViewBox(std::string_view document);

// The value of attribute `name` in the text of one tag's attributes (quotes removed).
std::optional<std::string> SvgAttribute(std::string_view attributes, std::string_view name);

}  // namespace platform
