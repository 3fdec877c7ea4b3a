// Which addresses the game may hand to the browser: http or https (scheme in any case), a host,
// and nothing but printable ASCII (no spaces, no control characters), at most 2000 characters.
// Everything else (file:, javascript:, intent:, a bare host, a relative path) is refused.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class DeviceShell;

bool IsWebAddress(std::string_view address);

// Hands `address` to the device when it is a web address; otherwise logs the refusal. True if the
// device was asked to open it.
bool OpenWebAddress(DeviceShell& device, const std::string& address);

// The text with control characters and anything past 200 characters replaced, safe for one log
// line.
std::string ForLogLine(std::string_view text);

}  // namespace platform
