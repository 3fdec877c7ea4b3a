/*
 * Rasterises only the on-screen columns of an SVG picture by rewriting its root tag. VisibleCrop
 * turns the picture's place on screen into edges counted in steps of RasterCrop::kSteps, PixelsOf
 * turns those into pixel edges within the whole raster, and CropSvgDocument writes a document
 * whose size and viewBox cover just those pixels. The functions share no state. A document that
 * cannot be rewritten reliably yields nothing instead of a guess, and SvgDocumentCrops tells this
 * beforehand.
 */
#include "platform/picture/raster_crop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/picture/svg_size.h"

namespace platform {
namespace {

constexpr std::size_t npos = std::string_view::npos;
// Below this share of the picture on screen a part is rasterised instead of the whole.
constexpr float kMostShownForACrop = 0.8f;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The attributes of a tag as written, without those named in `dropped`; nothing when they
// cannot be read.
std::optional<std::string> AttributesWithout(std::string_view attributes,
                                             std::initializer_list<std::string_view> dropped) {
  std::string kept;
  std::size_t i = 0;
  while (i < attributes.size()) {
    while (i < attributes.size() && IsSpace(attributes[i])) ++i;
    if (i >= attributes.size()) break;
    const std::size_t nameBegin = i;
    while (i < attributes.size() && !IsSpace(attributes[i]) && attributes[i] != '=') ++i;
    const std::string_view name = attributes.substr(nameBegin, i - nameBegin);
    while (i < attributes.size() && IsSpace(attributes[i])) ++i;
    // An attribute without a value, or below with an unquoted one, fails the whole read, so a tag
    // is never rewritten from a partial understanding.
    if (i >= attributes.size() || attributes[i] != '=') return std::nullopt;
    ++i;
    while (i < attributes.size() && IsSpace(attributes[i])) ++i;
    if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\'')) return std::nullopt;
    // Only the quote that opened the value closes it, so the other kind may appear inside.
    const auto valueEnd = attributes.find(attributes[i], i + 1);
    if (valueEnd == npos) return std::nullopt;
    i = valueEnd + 1;
    if (std::find(dropped.begin(), dropped.end(), name) != dropped.end()) continue;
    kept.push_back(' ');
    // Copies name, equals sign and quoted value as one slice, so escapes and quoting survive:
    // width="20" fill='red' without width leaves fill='red' after one space.
    kept.append(attributes.substr(nameBegin, i - nameBegin));
  }
  return kept;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

}  // namespace

CropPixels PixelsOf(const RasterCrop& crop, float pictureWidth, float pictureHeight, int rasterWidth) {
  CropPixels pixels;
  // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
  if (!(pictureWidth > 0.0f) || !(pictureHeight > 0.0f) || rasterWidth <= 0) return pixels;
  // The whole raster's size as the rasteriser makes it (in single precision, rounded up).
  const float scale = static_cast<float>(rasterWidth) / pictureWidth;
  pixels.FullWidth = static_cast<int>(std::ceil(pictureWidth * scale));
  // A 200 x 101 picture at raster width 100 has scale 0.5, and its 50.5 rows become 51.
  pixels.FullHeight = static_cast<int>(std::ceil(pictureHeight * scale));
  pixels.RasterWidth = rasterWidth;
  // Left and top edges round down and right and bottom edges round up, so a step that falls inside
  // a pixel keeps that whole pixel.
  const auto low = [](int step, int full) {
    return std::clamp(static_cast<int>(std::floor(static_cast<double>(step) * full / RasterCrop::kSteps)), 0, full);
  };
  const auto high = [](int step, int full) {
    return std::clamp(static_cast<int>(std::ceil(static_cast<double>(step) * full / RasterCrop::kSteps)), 0, full);
  };
  pixels.X0 = low(crop.Left, pixels.FullWidth);
  pixels.X1 = high(crop.Right, pixels.FullWidth);
  pixels.Y0 = low(crop.Top, pixels.FullHeight);
  pixels.Y1 = high(crop.Bottom, pixels.FullHeight);
  return pixels;
}

RasterCrop VisibleCrop(float left, float top, float width, float height, int screenWidth, int screenHeight) {
  if (!(width > 0.0f) || !(height > 0.0f) || screenWidth <= 0 || screenHeight <= 0) return {};
  // The shown part as shares of the picture, a pixel wider each side.
  const auto share = [](float at, float origin, float extent) { return std::clamp((at - origin) / extent, 0.0f, 1.0f); };
  // With left -500, width 1000 and a 400 wide screen, the shares run from 499/1000 = 0.499 to
  // 901/1000 = 0.901.
  const float x0 = share(std::max(left, 0.0f) - 1.0f, left, width);
  const float x1 = share(std::min(left + width, static_cast<float>(screenWidth)) + 1.0f, left, width);
  const auto step = [](float at, bool up) {
    const float steps = at * static_cast<float>(RasterCrop::kSteps);
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(up ? std::ceil(steps) : std::floor(steps)), 0,
                                                RasterCrop::kSteps));
  };
  const bool rowsShow = top < static_cast<float>(screenHeight) && top + height > 0.0f;
  // Only columns are cut; the rows always span the full height, and the vertical position decides
  // merely whether anything shows.
  RasterCrop crop{step(x0, false), 0, step(x1, true), RasterCrop::kSteps};
  // A picture wholly off to one side has both shares clamped to the same end, which leaves no
  // columns and gives the default crop.
  if (crop.Right <= crop.Left || !rowsShow) return {};
  const float shown = static_cast<float>(crop.Right - crop.Left) / static_cast<float>(RasterCrop::kSteps);
  if (shown >= kMostShownForACrop) return {};
  return crop;
}

namespace {

// What the check of a document yields and the rewrite needs, so both rest on the same reading.
struct Prepared {
  SvgRootTag Tag;
  SvgViewBox ViewBox;
  double NaturalWidth = 0.0;
  std::string Kept;  // the root's attributes but its size and viewBox
};

std::optional<Prepared> Prepare(std::string_view document) {
  const auto tag = FindSvgRootTag(document);
  const auto natural = ReadSvgSize(document);
  if (!tag || tag->Empty || !natural || !(natural->x > 0.0f) || !(natural->y > 0.0f)) return std::nullopt;
  // End lies just past the closing bracket, so one less keeps the bracket out of the attributes.
  const std::string_view attributes = document.substr(tag->AttributesBegin, tag->End - 1 - tag->AttributesBegin);
  const auto written = ReadSvgViewBox(document);
  if (!written && SvgAttribute(attributes, "viewBox")) return std::nullopt;  // one it cannot read
  // Without a viewBox, user units equal the natural size, starting at 0, 0.
  const SvgViewBox box = written.value_or(SvgViewBox{0.0, 0.0, natural->x, natural->y});
  const double aspect = static_cast<double>(natural->x) / natural->y;
  // One units-per-pixel factor serves both axes, so the shapes must agree: 200 x 100 with a 100 x
  // 50 viewBox passes, with 100 x 100 it is refused.
  if (std::fabs(box.Width / box.Height - aspect) > 1e-4 * aspect) return std::nullopt;
  auto kept = AttributesWithout(attributes, {"width", "height", "viewBox"});
  if (!kept) return std::nullopt;
  return Prepared{*tag, box, natural->x, std::move(*kept)};
}

}  // namespace

bool SvgDocumentCrops(std::string_view document) { return Prepare(document).has_value(); }

std::optional<std::string> CropSvgDocument(std::string_view document, const CropPixels& pixels) {
  if (pixels.Width() <= 0 || pixels.Height() <= 0 || pixels.RasterWidth <= 0) return std::nullopt;
  const auto prepared = Prepare(document);
  if (!prepared) return std::nullopt;
  const SvgViewBox& box = prepared->ViewBox;
  // User units per raster pixel of the whole raster (the rasteriser's single-precision scale),
  // the same across and down.
  const double scale = static_cast<float>(pixels.RasterWidth) / static_cast<float>(prepared->NaturalWidth);
  // For a natural width of 200, a viewBox 100 wide and a raster width of 400, the scale is 2 and a
  // pixel covers 0.25 units; X0 = 100 then moves the viewBox 25 units right.
  const double unitsPerPixel = box.Width / (prepared->NaturalWidth * scale);
  std::string cropped;
  cropped.reserve(document.size() + 64);
  cropped.append(document.substr(0, prepared->Tag.AttributesBegin));
  cropped.append(prepared->Kept);
  // The three dropped attributes are written anew, exactly once each, and the tag is closed here
  // because the copy below resumes after the old bracket.
  cropped += " width=\"" + std::to_string(pixels.Width()) + "\" height=\"" + std::to_string(pixels.Height()) +
             "\" viewBox=\"" + Number(box.X + pixels.X0 * unitsPerPixel) + " " +
             Number(box.Y + pixels.Y0 * unitsPerPixel) + " " + Number(pixels.Width() * unitsPerPixel) + " " +
             Number(pixels.Height() * unitsPerPixel) + "\">";
  cropped.append(document.substr(prepared->Tag.End));
  return cropped;
}

}  // namespace platform
