// An SVG document cut into layers that can be rasterised apart (on several threads) and laid over
// each other in order to give the whole picture. The cut is between the root element's children:
// each layer keeps the root element as it is (so every layer has the same size and scale), every
// child that draws nothing itself (definitions, gradients, styles, titles) and one run of the
// drawing children, the runs in document order and about equal in length. A shape's pixels are
// then made exactly as in the whole document; only where shapes of two layers overlap at a
// partly covered edge may a colour differ by a rounding step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// At most `layers` documents, fewer when there are fewer drawing children. Empty when the
// document is not cut: fewer than two layers asked for or possible, or a root element whose
// children cannot be told apart safely (unbalanced tags, character data sections, no root).
std::vector<std::string> SplitSvgIntoLayers(std::string_view document, int layers);

}  // namespace platform
