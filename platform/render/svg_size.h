// The natural size of an SVG document, read from its root element the way the rasteriser reads
// it: width and height (px, or in/cm/mm/pt/pc at 96 dpi; a unitless number is px), or failing
// those (or given in %), the viewBox's width and height. Our pictures always state a size, so a
// document with neither is refused rather than measured from its shapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/vec.h"

namespace platform {

// Pixels, or nothing with `error` saying what is missing (without the file name).
std::optional<Vec2> ReadSvgSize(std::string_view document, std::string* error = nullptr);

// The width and height of the root element's viewBox, when it has a valid one (the size of the
// user space the shapes are given in).
std::optional<Vec2> ReadSvgViewBoxSize(std::string_view document);

// The value of attribute `name` in the text of one tag's attributes (quotes removed).
std::optional<std::string> SvgAttribute(std::string_view attributes, std::string_view name);

}  // namespace platform
