#include "platform/render/asset_json.h"

#include <algorithm>

namespace platform {

std::optional<Json> ParseAssetJson(std::string_view text, const std::string& fileName, std::string* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // `byte` counts the bytes read; the last of them is the one the parser stopped at.
    const std::size_t offset = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string reason = e.what();
    // Keep the parser's own words after its "[json.exception...] parse error at ...: " prefix.
    if (const auto colon = reason.rfind(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    if (error)
      *error = fileName + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
  } catch (const Json::exception& e) {
    if (error) *error = fileName + ": " + e.what();
  }
  return std::nullopt;
}

std::string AssetError(const std::string& fileName, const JsonPointer& where, const std::string& message) {
  const std::string path = where.to_string();
  return path.empty() ? fileName + ": " + message : fileName + ": " + path + ": " + message;
}

}  // namespace platform
