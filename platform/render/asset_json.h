// Parsing the render module's own JSON assets (sprite definitions, animation controllers) with
// errors that name the file and the line: "anim/customer.json: line 4, column 9: syntax error".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/load_context.h"

namespace platform {

std::optional<Json> ParseAssetJson(std::string_view text, const std::string& fileName, std::string* error);

// "file: /path: message" ("file: message" at the document's root).
std::string AssetError(const std::string& fileName, const JsonPointer& where, const std::string& message);

}  // namespace platform
