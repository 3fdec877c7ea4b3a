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

}  // namespace platform
