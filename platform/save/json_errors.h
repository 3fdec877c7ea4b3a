// Small helpers shared by the strict JSON readers of data files (the save file, the device
// leaderboards, the game-services configuration):
// parse without exceptions escaping, and say where a value is wrong.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Parses `text` into `out`; on failure `error` (if given) reads "line 3, column 7: ...".
bool ParseJsonText(std::string_view text, nlohmann::json* out, std::string* error);

// "an integer", "a string", ... for messages.
std::string JsonTypeName(const nlohmann::json& value);

// Writes "<pointer>: <what>" to `error` and returns an empty result of any kind, so a reader can
// `return FailAt(...)` whatever it returns (false, std::nullopt).
struct JsonFailure {
  operator bool() const { return false; }
  template <class T>
  operator std::optional<T>() const {
    return std::nullopt;
  }
};
JsonFailure FailAt(std::string* error, const nlohmann::json::json_pointer& where, const std::string& what);

}  // namespace platform
