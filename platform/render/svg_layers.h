// An SVG document cut into layers that can be rasterised apart (on several threads) and laid over
// each other in order to give the whole picture. The cut is between the root element's children:
// each layer keeps the root element as it is (so every layer has the same size and scale), every
// child that draws nothing itself (definitions, gradients, styles, titles) and one run of the
// drawing children, the runs in document order and about equal in cost. A shape's pixels are
// then made exactly as in the whole document; only where shapes of two layers overlap at a
// partly covered edge may a colour differ by a rounding step.
//
// The cost of a child is guessed from its text (its outlines are parsed and set up) and from the
// area its shapes fill at the raster's scale (filling is most of a large picture's time, and a
// backdrop's few large shapes come first): rectangles, circles and ellipses by their size, paths
// and polygons given in absolute coordinates by their bounds; transforms are not followed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// At most `layers` documents, fewer when there are fewer drawing children, for a raster
// `rasterWidth` pixels wide (0: the document's own width). Empty when the document is not cut:
// fewer than two layers asked for or possible, or a root element whose children cannot be told
// apart safely (unbalanced tags, character data sections, no root).
std::vector<std::string> SplitSvgIntoLayers(std::string_view document, int layers, int rasterWidth = 0);

// The filled area of the shapes in `element` (one element with its children), in square user
// units, as the cost guess above counts it.
double SvgFilledArea(std::string_view element);

}  // namespace platform
