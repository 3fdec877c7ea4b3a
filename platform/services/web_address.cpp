/*
 * Decides by plain character checks, not a full URL parse, whether an address may go to the
 * device, and passes accepted ones on unchanged.
 */
#include "platform/services/web_address.h"

#include <cctype>

#include "platform/core/log.h"
#include "platform/services/device_shell.h"

namespace platform {
namespace {

// The prefix must be given in lower case, since only the text is lowered. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  constexpr std::size_t kLongest = 2000;
  if (address.size() > kLongest) return false;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    // Leaves 0x21 to 0x7e, so a non-ASCII address has to arrive already encoded.
    if (byte <= 0x20 || byte >= 0x7f) return false;
  }
  std::string_view rest;
  if (StartsWithNoCase(address, "https://")) {
    rest = address.substr(8);
  } else if (StartsWithNoCase(address, "http://")) {
    rest = address.substr(7);
  } else {
    return false;
  }
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // A host must be there, and not be only the user-info part ("http://@evil" style tricks).
  return !host.empty() && host.front() != '@' && host.back() != '@' && host.front() != ':';
}

std::string ForLogLine(std::string_view text) {
  constexpr std::size_t kShown = 200;
  std::string line;
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    line += (byte < 0x20 || byte == 0x7f) ? '?' : text[i];
  }
  // A text of 250 characters comes out as 200 plus the dots.
  if (text.size() > kShown) line += "...";
  return line;
}

bool OpenWebAddress(DeviceShell& device, const std::string& address) {
  if (!IsWebAddress(address)) {
    Log::Error("open url refused, not an http or https address: \"" + ForLogLine(address) + "\"");
    return false;
  }
  return device.OpenUrl(address);
}

}  // namespace platform
