// A part of a picture to rasterise instead of the whole: a picture drawn much larger than the
// screen (a backdrop wider than a window, most of a backdrop on a phone held upright) is made
// only where the screen shows it, rounded out to sixteenths of the picture so that a small move
// keeps its raster. In a raster of the whole picture `width` pixels wide the part is whole
// columns and rows, so its pixels fall where the whole raster's would and it is drawn as sharp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct RasterCrop {
  static constexpr int kSteps = 16;
  // Sixteenths of the picture's width (Left, Right) and height (Top, Bottom), from its top left.
  std::uint8_t Left = 0;
  std::uint8_t Top = 0;
  std::uint8_t Right = kSteps;
  std::uint8_t Bottom = kSteps;

  bool Whole() const { return Left == 0 && Top == 0 && Right == kSteps && Bottom == kSteps; }
  bool operator==(const RasterCrop&) const = default;
  std::uint32_t Key() const {
    return static_cast<std::uint32_t>(Left) | static_cast<std::uint32_t>(Top) << 8 |
           static_cast<std::uint32_t>(Right) << 16 | static_cast<std::uint32_t>(Bottom) << 24;
  }
};

// The pixels of a crop in the raster of a whole picture (natural size `pictureWidth` by
// `pictureHeight`) made `rasterWidth` wide: columns [X0, X1) and rows [Y0, Y1) of a raster
// FullWidth by FullHeight (the whole raster's size, its last row and column partly covered).
struct CropPixels {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  int FullWidth = 0, FullHeight = 0;
  int RasterWidth = 0;  // the width the whole raster was asked for
  int Width() const { return X1 - X0; }
  int Height() const { return Y1 - Y0; }
};
CropPixels PixelsOf(const RasterCrop& crop, float pictureWidth, float pictureHeight, int rasterWidth);

// The columns of a picture a screen `screenWidth` by `screenHeight` shows of it drawn at `left`,
// `top`, `width` by `height` (screen pixels), rounded out to sixteenths, with a pixel to spare
// for the filtering at its edges. Every row is kept: the rasteriser steps a slanted edge down
// from where it enters the raster, so in a part that starts lower such an edge would be covered
// a little differently, where cut columns only move the picture. Whole when most of the picture
// shows (a part of it would not pay for a raster of its own) or none of it does.
RasterCrop VisibleCrop(float left, float top, float width, float height, int screenWidth, int screenHeight);

// An SVG document that draws only `pixels` of the picture: its root element sized to the part
// and its viewBox moved onto it, the rest of the document as it is. Rasterised `pixels.Width()`
// wide, it gives those pixels of the whole raster (to a rounding step where it keeps every row;
// see VisibleCrop). Nothing when the document's size or viewBox
// cannot be read, or its viewBox is not of the picture's aspect (the picture would be fitted
// into its box, and the part moved with it).
std::optional<std::string> CropSvgDocument(std::string_view document, const CropPixels& pixels);
// Whether CropSvgDocument can crop the document (it depends only on its root element).
bool SvgDocumentCrops(std::string_view document);

}  // namespace platform
