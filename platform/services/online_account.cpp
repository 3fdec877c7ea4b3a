/*
 * Turns the device's account into a small JSON object of three strings and back, with an empty
 * result or false, never a partly filled account, when a file cannot be used.
 */
#include "platform/services/online_account.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/save/atomic_file.h"
#include "platform/save/data_file.h"

namespace platform {
namespace {

using Json = nlohmann::json;

const DataFileKind kAccountKind{"score account", "account", "no account (a new one is asked for)"};

}  // namespace

std::optional<OnlineAccount> LoadOnlineAccount(const std::filesystem::path& file) {
  const auto text = ReadDataFile(file, kAccountKind);
  if (!text) return std::nullopt;
  const Json j = Json::parse(*text, nullptr, false);
  // Parsing runs with exceptions off, so broken JSON gives a discarded value that is not an object
  // and fails here like a missing or non-text key.
  const auto isText = [&](const char* key) { return j.is_object() && j.contains(key) && j[key].is_string(); };
  if (!isText("id") || !isText("secret") || !isText("name")) {
    SetAsideDataFile(file, kAccountKind, file.string() + ": expected {\"id\", \"secret\", \"name\"}");
    return std::nullopt;
  }
  return OnlineAccount{j["id"].get<std::string>(), j["secret"].get<std::string>(), j["name"].get<std::string>()};
}

// On false only the file is missing the change: the caller's account is untouched and can still be
// used for the rest of the run.
bool SaveOnlineAccount(const std::filesystem::path& file, const OnlineAccount& account) {
  const std::string text = Json{{"id", account.Id}, {"secret", account.Secret}, {"name", account.Name}}.dump(1) + "\n";
  std::string error;
  // Made readable by the user alone from the start: the secret is never open to others.
  if (!WriteFileAtomically(file, text, &error, 0600)) {
    Log::Error("could not save the score account: " + error);
    return false;
  }
  return true;
}

}  // namespace platform
