// What the game-services layer asks of the operating system: a native alert and opening a web
// address in the browser. The app picks the backend, because it owns the window: SdlDeviceShell
// in windowed runs, HeadlessDeviceShell (which only logs) in headless runs and tests. Addresses
// reach a shell already checked (see web_address.h).
#pragma once

#include <string>

namespace platform {

class DeviceShell {
 public:
  virtual ~DeviceShell() = default;
  // Blocks until dismissed where the platform's alert does.
  virtual void ShowAlert(const std::string& title, const std::string& message) = 0;
  // True if the browser was asked to open it.
  virtual bool OpenUrl(const std::string& address) = 0;
};

}  // namespace platform
