/*
 * Checks and writes the wrapper around a payload without knowing what the payload means. Reading
 * hands back the payload element for a FieldCodec to interpret; writing joins entries whose values
 * are already JSON text, so only keys are quoted here.
 */
#include "platform/save/versioned_file.h"

namespace platform {

const Json& ReadVersionedEnvelope(const Json& document, LoadContext& context, const VersionedFormat& format) {
  const JsonPointer top;
  const std::string payloadKey = format.PayloadKey;
  if (!document.is_object()) context.Fail(top, "expected {\"version\": " + std::to_string(format.Version) + ", \"" + payloadKey + "\": {...}}");
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "version" && it.key() != payloadKey) context.Fail(top / it.key(), "unknown field \"" + it.key() + "\"");
  // The version first: a newer game's payload may mean something else.
  const auto version = document.find("version");
  if (version == document.end()) context.Fail(top / "version", "missing");
  // With Version 1, a file saying 2 stops here as newer; 0, "1" or 1.0 falls through to the next
  // check. The type is tested before get, which throws on a value that is not a number.
  if (version->is_number_integer() && version->get<std::int64_t>() > format.Version)
    context.Fail(top / "version", "version " + version->dump() + " was written by a newer game (this one reads version " +
                                      std::to_string(format.Version) + ")");
  if (!version->is_number_integer() || version->get<std::int64_t>() != format.Version)
    context.Fail(top / "version", "expected " + std::to_string(format.Version) + ", found " + version->dump());
  const auto payload = document.find(payloadKey);
  if (payload == document.end()) context.Fail(top / payloadKey, "missing");
  // Refers into `document`, so it is valid only while the document lives.
  return *payload;
}

std::string FormatVersionedFile(const VersionedFormat& format, const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text = "{\n  \"version\": " + std::to_string(format.Version) + ",\n  " + QuotedJson(format.PayloadKey) + ": {";
  // Written before each entry and switched to a comma after the first, so no comma trails the
  // last.
  const char* separator = "\n";
  for (const auto& [key, value] : entries) {
    text += separator;
    text += "    " + QuotedJson(key) + ": " + value;
    separator = ",\n";
  }
  // Without entries the brace closes on the same line, giving "values": {}.
  text += entries.empty() ? "}\n}\n" : "\n  }\n}\n";
  return text;
}

std::string QuotedJson(const std::string& text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace platform
