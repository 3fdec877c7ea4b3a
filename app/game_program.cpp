#include "app/game_program.h"

#include "game_version.h"

namespace eatery {

platform::ProgramDescription Description() {
  platform::ProgramDescription d;
  d.CommandName = "eatery";
  d.Summary = "run a small roadside eatery through the waves of customers";
  d.WindowTitle = "Eatery";
  // Where players' data has always been: keep both parts, or saved games would be left behind.
  d.DataFolderOrganisation = "Eatery";
  d.DataFolderName = "eatery";
  d.Version = kProgramVersion;
  // The game scene keeps the home scene's managers (the game, the wave table, the sound).
  d.EnteredFrom = {{1, 0}};
  return d;
}

}  // namespace eatery
