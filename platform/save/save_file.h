// The save file's text format, apart from any file system so a fuzzer can drive it directly.
//
// The versioned envelope of saved data (versioned_file.h), sorted by identifier, one value a line:
//   {
//     "version": 1,
//     "values": {
//       "AudioMute": {"bool": false},
//       "HighScoreNormal": {"int": 120}
//     }
//   }
// Each value is tagged with its type, so a bool stays a bool and an int an int across a reload.
// Parsing is strict: anything else (bad JSON, another version, an unknown tag or member, an int
// outside 32 bits, a fractional number, an empty identifier, one longer than
// kMaxSaveIdentifierBytes, more than kMaxSaveValues values) rejects the whole file, because a
// half-understood save is worse than a clearly reported one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/scene/field_codec.h"

namespace platform {

using SaveValue = std::variant<bool, std::int32_t>;
using SaveValues = std::map<std::string, SaveValue, std::less<>>;

inline constexpr int kSaveFileVersion = 1;
// The game's identifiers are a few words ("HighScoreNormal") and it keeps a few dozen values;
// the bounds keep a damaged or planted save from being held and rewritten on every Set.
inline constexpr std::size_t kMaxSaveIdentifierBytes = 256;
inline constexpr std::size_t kMaxSaveValues = 1024;

// The values in `text`, or nothing with `error` (if given) naming `fileName` and saying where and
// what is wrong: "save.json: line 3, column 7: ..." for broken JSON,
// "save.json: /values/HighScore/int: integer out of range" for a wrong value. Never throws.
std::optional<SaveValues> ParseSaveFile(std::string_view text, const std::string& fileName, std::string* error = nullptr);

// The file text for `values`, ending in a newline; ParseSaveFile reads it back unchanged. Every
// identifier must pass IsValidSaveIdentifier.
std::string FormatSaveFile(const SaveValues& values);

// Non-empty, at most kMaxSaveIdentifierBytes, valid UTF-8 (JSON can hold nothing else as a
// member name).
bool IsValidSaveIdentifier(std::string_view id);

// A value as the file tags it: {"bool": true} or {"int": 120}.
template <>
struct FieldCodec<SaveValue> {
  static void Read(const Json& value, SaveValue& out, LoadContext& context, const JsonPointer& where);
};

}  // namespace platform
