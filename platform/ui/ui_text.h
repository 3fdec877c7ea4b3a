// Text drawn in its UIRect with DejaVu Sans (or Sans Bold), rasterised at the pixel size the
// screen needs so it stays crisp. Lines wrap at the rectangle's width and at "\n".
//   Text                  UTF-8
//   FontSize              reference units (a line's height is about 1.16 of it), default 36
//   Color                 default white
//   Bold                  default false
//   Alignment             "Left", "Center" (default) or "Right" inside the rectangle
//   VerticalAlignment     "Top", "Middle" (default) or "Bottom"
//   OutlineWidth          reference units, 0 (default) for none; drawn in OutlineColor
//   ShadowOffset          [x, y] reference units ([0, 0] for none; y up); drawn in ShadowColor
//
// Bounds: a label lays out and draws at most MaxCharacters of its text, and no more than would
// fill MaxTextPixels of height at its size and wrap width (counting every character as wide as
// the font size, so the bound holds whatever the glyphs); the rest is left off, cut between
// characters, and the log says so once per label (its length, never its text). Text may come
// from outside (player names), so a label never costs more than a screenful to draw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::pair<std::string_view, TextAlignment> Values[] = {
      {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
};
template <>
struct EnumNames<TextVerticalAlignment> {
  static constexpr std::pair<std::string_view, TextVerticalAlignment> Values[] = {
      {"Top", TextVerticalAlignment::Top},
      {"Middle", TextVerticalAlignment::Middle},
      {"Bottom", TextVerticalAlignment::Bottom}};
};

class UIText : public Component {
  PLATFORM_COMPONENT(UIText)
 public:
  std::string Text;
  float FontSize = 36.0f;
  platform::Color Color = platform::Color::White();
  bool Bold = false;
  TextAlignment Alignment = TextAlignment::Center;
  TextVerticalAlignment VerticalAlignment = TextVerticalAlignment::Middle;
  float OutlineWidth = 0.0f;
  platform::Color OutlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
  Vec2 ShadowOffset;
  platform::Color ShadowColor = {0.0f, 0.0f, 0.0f, 0.5f};

  static void Describe(FieldList<UIText>& f) {
    f.Field("Text", &UIText::Text)
        .Field("FontSize", &UIText::FontSize)
        .Field("Color", &UIText::Color)
        .Field("Bold", &UIText::Bold)
        .Field("Alignment", &UIText::Alignment)
        .Field("VerticalAlignment", &UIText::VerticalAlignment)
        .Field("OutlineWidth", &UIText::OutlineWidth)
        .Field("OutlineColor", &UIText::OutlineColor)
        .Field("ShadowOffset", &UIText::ShadowOffset)
        .Field("ShadowColor", &UIText::ShadowColor)
        .Field<bool>("Enabled", &UIText::Enabled);
  }

  void SetText(std::string text) { Text = std::move(text); }

  static constexpr std::size_t MaxCharacters = 4096;
  static constexpr int MaxTextPixels = 4096;

  // The leading part of Text that is laid out at `pixelSize` (the font's size in screen pixels)
  // wrapped at `wrapWidthPixels` (0: only at "\n"). Logs the first time it leaves text off.
  std::string_view LaidOutText(int pixelSize, int wrapWidthPixels) const;

 private:
  mutable bool toldCut = false;
};

}  // namespace platform
