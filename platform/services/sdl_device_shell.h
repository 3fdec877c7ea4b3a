// The windowed runs' shell: SDL's simple message box (parented to no window, so it shows even
// before the window exists) and SDL_OpenURL. Failures are logged, never fatal.
#pragma once

#include "platform/services/device_shell.h"

namespace platform {

class SdlDeviceShell : public DeviceShell {
 public:
  void ShowAlert(const std::string& title, const std::string& message) override;
  bool OpenUrl(const std::string& address) override;
};

}  // namespace platform
