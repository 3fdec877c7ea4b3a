// The few cryptographic pieces the service needs, from OpenSSL's libcrypto: SHA-256 (recording
// identity, stored secret hashes), random bytes from the operating system's CSPRNG (account
// secrets and ids), and a comparison whose time does not depend on where two values differ.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eatery::scores {

// Lower-case hex of SHA-256(data): 64 characters.
std::string Sha256Hex(std::string_view data);

// `bytes` random bytes as lower-case hex (2 x bytes characters); nothing if the generator fails.
std::optional<std::string> RandomHex(std::size_t bytes);

bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace eatery::scores
