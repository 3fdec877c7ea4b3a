/*
 * Turns the JSON library's exceptions and types into short messages for people. ParseJsonText
 * reports where the text is broken, while FailAt and JsonTypeName serve readers that find a wrong
 * value in text that did parse.
 */
#include "platform/save/json_errors.h"

namespace platform {

bool ParseJsonText(std::string_view text, nlohmann::json* out, std::string* error) {
  try {
    *out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::exception& e) {
    if (!error) return false;
    // Drop the library's "[json.exception.parse_error.101] parse error at " preamble.
    std::string message = e.what();
    if (!message.empty() && message.front() == '[') {
      const auto close = message.find("] ");
      if (close != std::string::npos) message.erase(0, close + 2);
    }
    const std::string_view preamble = "parse error at ";
    if (message.compare(0, preamble.size(), preamble) == 0) message.erase(0, preamble.size());
    *error = message;
    return false;
  }
}

std::string JsonTypeName(const nlohmann::json& value) {
  // Must come before is_number, which is true for fractional numbers as well.
  if (value.is_number_float()) return "a fractional number";
  if (value.is_number()) return "an integer";
  if (value.is_boolean()) return "a boolean";
  if (value.is_string()) return "a string";
  if (value.is_null()) return "null";
  if (value.is_array()) return "an array";
  return "an object";
}

JsonFailure FailAt(std::string* error, const nlohmann::json::json_pointer& where, const std::string& what) {
  if (error) *error = (where.empty() ? std::string("top level") : where.to_string()) + ": " + what;
  return {};
}

}  // namespace platform
