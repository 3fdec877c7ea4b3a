#include "platform/save/save_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using nlohmann::json;

std::string TypeName(const json& value) {
  if (value.is_number_float()) return "a fractional number";
  if (value.is_number()) return "an integer";
  if (value.is_boolean()) return "a boolean";
  if (value.is_string()) return "a string";
  if (value.is_null()) return "null";
  if (value.is_array()) return "an array";
  return "an object";
}

// The library's own message without its "[json.exception...] parse error at " preamble, so what
// is left reads "line 1, column 9: syntax error ...".
std::string CleanLibraryMessage(const std::string& what) {
  std::string text = what;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find("] ");
    if (close != std::string::npos) text.erase(0, close + 2);
  }
  const std::string_view preamble = "parse error at ";
  if (text.compare(0, preamble.size(), preamble) == 0) text.erase(0, preamble.size());
  return text;
}

bool Fail(std::string* error, const json::json_pointer& where, const std::string& what) {
  if (error) *error = where.to_string() + ": " + what;
  return false;
}

bool ReadValue(const json& entry, const json::json_pointer& where, SaveValue* out, std::string* error) {
  if (!entry.is_object())
    return Fail(error, where, "expected {\"bool\": ...} or {\"int\": ...}, found " + TypeName(entry));
  if (entry.size() != 1) {
    return Fail(error, where,
                "expected exactly one of \"bool\" or \"int\", found " + std::to_string(entry.size()) + " members");
  }
  const auto member = entry.begin();
  const std::string& tag = member.key();
  const json& value = member.value();
  const auto at = where / tag;
  if (tag == "bool") {
    if (!value.is_boolean()) return Fail(error, at, "expected true or false, found " + TypeName(value));
    *out = value.get<bool>();
    return true;
  }
  if (tag == "int") {
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return Fail(error, at, std::to_string(number) + " is outside the 32-bit integer range");
      }
      *out = static_cast<std::int32_t>(number);
      return true;
    }
    if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        return Fail(error, at, std::to_string(number) + " is outside the 32-bit integer range");
      }
      *out = static_cast<std::int32_t>(number);
      return true;
    }
    if (value.is_number_float()) {
      const double number = value.get<double>();
      // Integers past 64 bits arrive as floating point; say what they really are.
      if (std::isfinite(number) && std::floor(number) == number && (number < -2147483648.0 || number > 2147483647.0)) {
        return Fail(error, at, value.dump() + " is outside the 32-bit integer range");
      }
      return Fail(error, at, "expected a whole number written as digits, found " + value.dump());
    }
    return Fail(error, at, "expected a whole number, found " + TypeName(value));
  }
  return Fail(error, at, "unknown value type \"" + tag + "\" (expected \"bool\" or \"int\")");
}

bool ReadRoot(const json& root, SaveValues* out, std::string* error) {
  const json::json_pointer top;
  if (!root.is_object()) return Fail(error, top, "expected an object, found " + TypeName(root));
  for (const auto& [key, member] : root.items()) {
    if (key != "version" && key != "values") return Fail(error, top / key, "unknown member");
  }
  const auto version = root.find("version");
  if (version == root.end()) return Fail(error, top / "version", "missing");
  if (!version->is_number_integer() || version->get<std::int64_t>() != kSaveFileVersion) {
    if (version->is_number_integer() && version->get<std::int64_t>() > kSaveFileVersion) {
      return Fail(error, top / "version",
                  "version " + version->dump() + " was written by a newer game (this one reads version " +
                      std::to_string(kSaveFileVersion) + ")");
    }
    return Fail(error, top / "version", "expected " + std::to_string(kSaveFileVersion) + ", found " + version->dump());
  }
  const auto values = root.find("values");
  if (values == root.end()) return Fail(error, top / "values", "missing");
  if (!values->is_object()) return Fail(error, top / "values", "expected an object, found " + TypeName(*values));
  for (const auto& [id, entry] : values->items()) {
    const auto where = top / "values" / id;
    if (id.empty()) return Fail(error, where, "empty identifier");
    SaveValue value;
    if (!ReadValue(entry, where, &value, error)) return false;
    out->emplace(id, value);
  }
  return true;
}

}  // namespace

std::optional<SaveValues> ParseSaveFile(std::string_view text, std::string* error) {
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    if (error) *error = CleanLibraryMessage(e.what());
    return std::nullopt;
  }
  SaveValues values;
  if (!ReadRoot(root, &values, error)) return std::nullopt;
  return values;
}

std::string FormatSaveFile(const SaveValues& values) {
  std::string text = "{\n  \"version\": " + std::to_string(kSaveFileVersion) + ",\n  \"values\": {";
  const char* separator = "\n";
  for (const auto& [id, value] : values) {
    text += separator;
    text += "    ";
    text += json(id).dump();
    if (const bool* flag = std::get_if<bool>(&value)) {
      text += *flag ? ": {\"bool\": true}" : ": {\"bool\": false}";
    } else {
      text += ": {\"int\": " + std::to_string(std::get<std::int32_t>(value)) + "}";
    }
    separator = ",\n";
  }
  text += values.empty() ? "}\n}\n" : "\n  }\n}\n";
  return text;
}

bool IsValidSaveIdentifier(std::string_view id) {
  if (id.empty()) return false;
  try {
    // The library's writer checks UTF-8 exactly as strictly as its reader.
    (void)json(std::string(id)).dump();
  } catch (const json::exception&) {
    return false;
  }
  return true;
}

}  // namespace platform
