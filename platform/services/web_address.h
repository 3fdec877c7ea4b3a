// Which addresses the game may hand to the browser: http or https (scheme in any case), a host,
// and nothing but printable ASCII (no spaces, no control characters), at most 2000 characters.
// Everything else (file:, javascript:, intent:, a bare host, a relative path) is refused.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool IsWebAddress(std::string_view address);

// The text with control characters and anything past 200 characters replaced, safe for one log
// line.
std::string ForLogLine(std::string_view text);

}  // namespace platform
