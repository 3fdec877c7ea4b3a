#include "platform/services/sdl_device_shell.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/services/web_address.h"

namespace platform {

void SdlDeviceShell::ShowAlert(const std::string& title, const std::string& message) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) != 0) {
    // Play goes on; the player at least finds the message in the log.
    Log::Error("could not show the alert \"" + ForLogLine(title) + ": " + ForLogLine(message) + "\": " + SDL_GetError());
  }
}

bool SdlDeviceShell::OpenUrl(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error("could not open " + ForLogLine(address) + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
