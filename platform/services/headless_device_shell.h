// The headless runs' shell: nothing to show and no browser, so each request becomes a log line
// that the trace and the tests can see: "alert: <title>: <message>", "open url: <address>".
#pragma once

#include "platform/services/device_shell.h"

namespace platform {

class HeadlessDeviceShell : public DeviceShell {
 public:
  void ShowAlert(const std::string& title, const std::string& message) override;
  // Always true: the request was taken.
  bool OpenUrl(const std::string& address) override;
};

}  // namespace platform
