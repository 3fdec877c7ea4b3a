// The windowed runs' shell: SDL's simple message box (parented to no window, so it shows even
// before the window exists) and SDL_OpenURL. Failures are logged, never fatal.
//
// On a Linux desktop SDL hands the address to xdg-open in a process of its own and reports
// success whether or not that program exists, so OpenUrl looks for it on PATH first and says on
// the log when it is missing (the address is not opened then).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/services/device_shell.h"

namespace platform {

// The first executable file called `name` in the folders of `pathList` (PATH's form:
// "/usr/bin:/bin"; empty entries are skipped), or nothing.
std::optional<std::filesystem::path> FindProgramOnPath(std::string_view name, std::string_view pathList);

class SdlDeviceShell : public DeviceShell {
 public:
  void ShowAlert(const std::string& title, const std::string& message) override;
  bool OpenUrl(const std::string& address) override;
};

}  // namespace platform
