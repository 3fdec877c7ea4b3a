// The device's account on the score service: its id, its secret and the name shown, kept in
// "score_account.json" in the user's data folder, readable by the user alone (the secret is the
// device's key to its account, as a browser keeps a login cookie). Written atomically. A file
// that cannot be read is reported and set aside; the device then asks for a new account.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct OnlineAccount {
  std::string Id;
  std::string Secret;
  std::string Name;
};

std::optional<OnlineAccount> LoadOnlineAccount(const std::filesystem::path& file);
bool SaveOnlineAccount(const std::filesystem::path& file, const OnlineAccount& account);

}  // namespace platform
