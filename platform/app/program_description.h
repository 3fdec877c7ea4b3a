// What the engine must know about the program it runs, handed to it by the game: the names people
// and the operating system see, and the version. The platform knows no game by name.
#pragma once

#include <map>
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
  // Scenes entered only from another one, whose kept objects they need (scene index to the index
  // of the scene it is entered from). Started on its own (--scene), such a scene is loaded right
  // after the one it is entered from, before the first frame: that scene's objects are made, keep
  // what they keep, and go without ever starting.
  std::map<int, int> EnteredFrom;
};

}  // namespace platform
