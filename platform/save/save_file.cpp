#include "platform/save/save_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/save/json_errors.h"

namespace platform {
namespace {

using nlohmann::json;

bool ReadValue(const json& entry, const json::json_pointer& where, SaveValue* out, std::string* error) {
  if (!entry.is_object())
    return FailAt(error, where, "expected {\"bool\": ...} or {\"int\": ...}, found " + JsonTypeName(entry));
  if (entry.size() != 1) {
    return FailAt(error, where,
                "expected exactly one of \"bool\" or \"int\", found " + std::to_string(entry.size()) + " members");
  }
  const auto member = entry.begin();
  const std::string& tag = member.key();
  const json& value = member.value();
  const auto at = where / tag;
  if (tag == "bool") {
    if (!value.is_boolean()) return FailAt(error, at, "expected true or false, found " + JsonTypeName(value));
    *out = value.get<bool>();
    return true;
  }
  if (tag == "int") {
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return FailAt(error, at, std::to_string(number) + " is outside the 32-bit integer range");
      }
      *out = static_cast<std::int32_t>(number);
      return true;
    }
    if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        return FailAt(error, at, std::to_string(number) + " is outside the 32-bit integer range");
      }
      *out = static_cast<std::int32_t>(number);
      return true;
    }
    if (value.is_number_float()) {
      const double number = value.get<double>();
      // Integers past 64 bits arrive as floating point; say what they really are.
      if (std::isfinite(number) && std::floor(number) == number && (number < -2147483648.0 || number > 2147483647.0)) {
        return FailAt(error, at, value.dump() + " is outside the 32-bit integer range");
      }
      return FailAt(error, at, "expected a whole number written as digits, found " + value.dump());
    }
    return FailAt(error, at, "expected a whole number, found " + JsonTypeName(value));
  }
  return FailAt(error, at, "unknown value type \"" + tag + "\" (expected \"bool\" or \"int\")");
}

bool ReadRoot(const json& root, SaveValues* out, std::string* error) {
  const json::json_pointer top;
  if (!root.is_object()) return FailAt(error, top, "expected an object, found " + JsonTypeName(root));
  for (const auto& [key, member] : root.items()) {
    if (key != "version" && key != "values") return FailAt(error, top / key, "unknown member");
  }
  const auto version = root.find("version");
  if (version == root.end()) return FailAt(error, top / "version", "missing");
  if (!version->is_number_integer() || version->get<std::int64_t>() != kSaveFileVersion) {
    if (version->is_number_integer() && version->get<std::int64_t>() > kSaveFileVersion) {
      return FailAt(error, top / "version",
                  "version " + version->dump() + " was written by a newer game (this one reads version " +
                      std::to_string(kSaveFileVersion) + ")");
    }
    return FailAt(error, top / "version", "expected " + std::to_string(kSaveFileVersion) + ", found " + version->dump());
  }
  const auto values = root.find("values");
  if (values == root.end()) return FailAt(error, top / "values", "missing");
  if (!values->is_object()) return FailAt(error, top / "values", "expected an object, found " + JsonTypeName(*values));
  for (const auto& [id, entry] : values->items()) {
    const auto where = top / "values" / id;
    if (id.empty()) return FailAt(error, where, "empty identifier");
    SaveValue value;
    if (!ReadValue(entry, where, &value, error)) return false;
    out->emplace(id, value);
  }
  return true;
}

}  // namespace

std::optional<SaveValues> ParseSaveFile(std::string_view text, std::string* error) {
  json root;
  if (!ParseJsonText(text, &root, error)) return std::nullopt;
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
