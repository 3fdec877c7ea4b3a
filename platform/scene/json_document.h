// Reading a JSON data file's text (scenes, templates, assets, saved data), stricter than the
// plain parser, and the one form every load error takes.
//   - broken JSON reports the line and column (1-based, counted in bytes) of the byte where the
//     parser stopped, and the JSON path of the value it was reading:
//       "scenes/game.json: line 3, column 14: /objects/2: syntax error ..."
//       "scenes/game.json: line 9, column 20: /objects/4/rotation: number too large: 1e400"
//   - a key given twice in one object is an error naming the object's JSON path, instead of the
//     later value silently winning: "scenes/game.json: /objects/2/Mover: duplicate key \"Speed\""
//   - nesting deeper than kMaxJsonDepth is refused (keeps the recursive builders off the stack's end)
// Keys keep their file order (components are attached in the order the file lists them). The
// time taken is linear in the size of the text. Every failure is a SceneLoadError.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/load_context.h"

namespace platform {

using OrderedJson = nlohmann::ordered_json;

inline constexpr int kMaxJsonDepth = 100;

OrderedJson ParseJsonDocument(std::string_view text, const std::string& fileName);

// 1-based line and column of a byte offset into text.
struct TextPosition {
  std::size_t Line = 1;
  std::size_t Column = 1;
};
TextPosition PositionOfOffset(std::string_view text, std::size_t offset);

// The one form of a load error: "file: /path: message", "file: message" for the document itself
// (an empty path), and "file: line L, column C: /path: message" when the text itself is broken.
std::string FormatLoadError(const std::string& fileName, const JsonPointer& where, const std::string& message,
                            std::optional<TextPosition> at = std::nullopt);

}  // namespace platform
