// What the engine must know about the program it runs, handed to it by the game: the names people
// and the operating system see, and the version. The platform knows no game by name.
#pragma once

#include <string>

namespace platform {

struct ProgramDescription {
  // As typed on the command line ("mygame"): the prefix of messages, the --version line, and the
  // installed assets folder (<prefix>/share/<CommandName>/assets).
  std::string CommandName;
  // One line under the usage in --help.
  std::string Summary;
  std::string WindowTitle;
  // The user's data folder: SDL_GetPrefPath(DataFolderOrganisation, DataFolderName).
  std::string DataFolderOrganisation;
  std::string DataFolderName;
  std::string Version;
};

}  // namespace platform
