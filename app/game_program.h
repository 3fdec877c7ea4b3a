// The eatery as the engine sees it: names, data folder and version (see
// platform/app/program_description.h).
#pragma once

#include "platform/app/program_description.h"

namespace eatery {

platform::ProgramDescription Description();

}  // namespace eatery
