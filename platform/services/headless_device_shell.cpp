/*
 * Takes the place of a real alert and browser by logging each request, with the caller's text
 * passed through ForLogLine first.
 */
#include "platform/services/headless_device_shell.h"

#include "platform/core/log.h"
#include "platform/services/web_address.h"

namespace platform {

void HeadlessDeviceShell::ShowAlert(const std::string& title, const std::string& message) {
  Log::Info("alert: " + ForLogLine(title) + ": " + ForLogLine(message));
}

bool HeadlessDeviceShell::OpenUrl(const std::string& address) {
  Log::Info("open url: " + ForLogLine(address));
  return true;
}

}  // namespace platform
