// The envelope the files of saved data share (the save file, the device leaderboards): one JSON
// object with the format's version and one payload object, an entry a line, keys sorted so a diff
// shows which entry changed:
//   {
//     "version": 1,
//     "values": {
//       "AudioMute": {"bool": false},
//       "HighScoreNormal": {"int": 120}
//     }
//   }
// Reading is strict: another version (a newer one is named as such), a missing or unknown key,
// or a payload its FieldCodec refuses rejects the whole file, with the file and the JSON path.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/json_record.h"

namespace platform {

struct VersionedFormat {
  int Version;
  const char* PayloadKey;  // "values"
};

// Checks the envelope of `document` and returns its payload. Fails through `context`.
const Json& ReadVersionedEnvelope(const Json& document, LoadContext& context, const VersionedFormat& format);

// The payload of the file, or nothing with `error` (if given) naming the file and the place.
// Never throws.
template <class Payload>
std::optional<Payload> ReadVersionedFile(std::string_view text, const std::string& fileName,
                                         const VersionedFormat& format, std::string* error) {
  return CatchLoadError(
      [&] {
        Payload payload{};
        ReadJsonFile(text, fileName, [&](const Json& document, LoadContext& context) {
          const Json& content = ReadVersionedEnvelope(document, context, format);
          FieldCodec<Payload>::Read(content, payload, context, JsonPointer() / format.PayloadKey);
        });
        return payload;
      },
      error);
}

// The file's text, ending in a newline: `entries` are (key, the value's JSON text) pairs, one a
// line, in the order given.
std::string FormatVersionedFile(const VersionedFormat& format, const std::vector<std::pair<std::string, std::string>>& entries);

// `text` as a JSON string. Text that is not UTF-8 (never produced by the reader) is replaced
// rather than refused, so a write cannot fail on it.
std::string QuotedJson(const std::string& text);

}  // namespace platform
