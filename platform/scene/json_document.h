// Reading a scene or template file's text into JSON, stricter than the plain parser:
//   - a syntax error reports the line and column (1-based, counted in bytes) of the byte where
//     the parser stopped: "scenes/game.json: line 3, column 14: syntax error ..."
//   - a key given twice in one object is an error naming the object's JSON path, instead of the
//     later value silently winning: "scenes/game.json: /objects/2/Mover: duplicate key \"Speed\""
//   - nesting deeper than kMaxJsonDepth is refused (keeps the recursive builders off the stack's end)
// Keys keep their file order (components are attached in the order the file lists them).
// Every failure is a SceneLoadError.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/scene/load_context.h"

namespace platform {

using OrderedJson = nlohmann::ordered_json;

inline constexpr int kMaxJsonDepth = 100;

OrderedJson ParseJsonDocument(std::string_view text, const std::string& fileName);

// "file: /path: message", or "file: message" for the document itself (an empty path).
std::string FormatLoadError(const std::string& fileName, const JsonPointer& where, const std::string& message);

// 1-based line and column of a byte offset into text.
struct TextPosition {
  std::size_t Line = 1;
  std::size_t Column = 1;
};
TextPosition PositionOfOffset(std::string_view text, std::size_t offset);

}  // namespace platform
