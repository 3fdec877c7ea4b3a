// The version of this build, shown on the home screen ("Ver 1.0.20"): the project version of the
// top CMakeLists.txt, through the generated game_version.h.
#pragma once

#include "game_version.h"

namespace eatery {

class CurrentBundleVersion {
 public:
  static constexpr const char* version = kProgramVersion;
};

}  // namespace eatery
