/*
 * Turns save text into a map of tagged values and back. Reading goes through the shared versioned
 * reader, which hands each entry to the codec here; size limits are checked only on the finished
 * map. Writing builds one JSON fragment per entry and leaves the envelope to the shared formatter.
 * The identifier check applies the same byte limit as parsing, so callers can test an identifier
 * before storing it.
 */
#include "platform/save/save_file.h"

#include "platform/save/versioned_file.h"

namespace platform {
namespace {

constexpr VersionedFormat kFormat{kSaveFileVersion, "values"};

}  // namespace

void FieldCodec<SaveValue>::Read(const Json& value, SaveValue& out, LoadContext& context, const JsonPointer& where) {
  if (!value.is_object()) context.Fail(where, "expected {\"bool\": ...} or {\"int\": ...}");
  // Fail does not return, so past this check begin() refers to the single member; an empty object
  // stops here with "found 0 members".
  if (value.size() != 1)
    context.Fail(where, "expected exactly one of \"bool\" or \"int\", found " + std::to_string(value.size()) + " members");
  const auto member = value.begin();
  if (member.key() == "bool") {
    bool flag = false;
    FieldCodec<bool>::Read(member.value(), flag, context, where / "bool");
    out = flag;
  } else if (member.key() == "int") {
    // Read into a plain integer first, because the assignment to `out` is what selects the
    // variant's int alternative.
    std::int32_t number = 0;
    FieldCodec<std::int32_t>::Read(member.value(), number, context, where / "int");
    out = number;
  } else {
    context.Fail(where / member.key(), "unknown value type \"" + member.key() + "\" (expected \"bool\" or \"int\")");
  }
}

std::optional<SaveValues> ParseSaveFile(std::string_view text, const std::string& fileName, std::string* error) {
  auto values = ReadVersionedFile<SaveValues>(text, fileName, kFormat, error);
  if (!values) return values;
  const auto refuse = [&](const std::string& message) {
    if (error) *error = FormatLoadError(fileName, JsonPointer("/values"), message);
    return std::nullopt;
  };
  // Exactly 1024 values pass; 1025 are refused.
  if (values->size() > kMaxSaveValues)
    return refuse(std::to_string(values->size()) + " values, more than the " + std::to_string(kMaxSaveValues) +
                  " a save holds");
  for (const auto& [id, value] : *values) {
    // Named by its start only: the whole of it may be megabytes.
    if (id.size() > kMaxSaveIdentifierBytes)
      return refuse("an identifier of " + std::to_string(id.size()) + " bytes, longer than the " +
                    std::to_string(kMaxSaveIdentifierBytes) + " an identifier may be (\"" + id.substr(0, 32) + "...\")");
  }
  return values;
}

std::string FormatSaveFile(const SaveValues& values) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& [id, value] : values) {
    // get_if gives null for an int, so false is still written as a bool and never as 0.
    if (const bool* flag = std::get_if<bool>(&value)) entries.emplace_back(id, *flag ? "{\"bool\": true}" : "{\"bool\": false}");
    else entries.emplace_back(id, "{\"int\": " + std::to_string(std::get<std::int32_t>(value)) + "}");
  }
  return FormatVersionedFile(kFormat, entries);
}

// The limit counts bytes, not characters: 128 two-byte letters fit, 129 do not. Bad UTF-8 shows up
// as an exception from dump().
bool IsValidSaveIdentifier(std::string_view id) {
  if (id.empty() || id.size() > kMaxSaveIdentifierBytes) return false;
  try {
    // The library's writer checks UTF-8 exactly as strictly as its reader.
    (void)Json(std::string(id)).dump();
  } catch (const Json::exception&) {
    return false;
  }
  return true;
}

}  // namespace platform
