/*
 * Shows alerts and opens web addresses through SDL, and turns each SDL failure into a log line. On
 * a Linux desktop OpenUrl first searches PATH and returns false before it reaches SDL when the
 * opener is missing. Text put into the log goes through ForLogLine; SDL gets it unchanged.
 */
#include "platform/services/sdl_device_shell.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/services/web_address.h"

namespace platform {

std::optional<std::filesystem::path> FindProgramOnPath(std::string_view name, std::string_view pathList) {
  while (!pathList.empty()) {
    const auto colon = pathList.find(':');
    const std::string_view folder = pathList.substr(0, colon);
    // Without the npos case, colon + 1 would wrap to 0 and the last folder would be searched
    // forever.
    pathList = colon == std::string_view::npos ? std::string_view() : pathList.substr(colon + 1);
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    std::error_code ec;
    // The error_code form answers false for a missing folder instead of throwing. Folders can pass
    // the X_OK test too, hence the regular file check.
    if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

void SdlDeviceShell::ShowAlert(const std::string& title, const std::string& message) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) != 0) {
    // Play goes on; the player at least finds the message in the log.
    Log::Error("could not show the alert \"" + ForLogLine(title) + ": " + ForLogLine(message) + "\": " + SDL_GetError());
  }
}

bool SdlDeviceShell::OpenUrl(const std::string& address) {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* path = std::getenv("PATH");
  // An unset PATH is a null pointer, which a string_view cannot be built from; the empty text
  // finds nothing.
  if (!FindProgramOnPath("xdg-open", path ? path : "")) {
    Log::Error("could not open " + ForLogLine(address) +
               ": this machine has no program to open web addresses (xdg-open, from xdg-utils, is not on PATH)");
    return false;
  }
#endif
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error("could not open " + ForLogLine(address) + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
