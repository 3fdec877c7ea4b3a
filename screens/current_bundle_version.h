// The version of this build, shown on the home screen ("Ver 1.0.20"). Kept in step with the
// project version in the top CMakeLists.txt.
#pragma once

namespace eatery {

class CurrentBundleVersion {
 public:
  static constexpr const char* version = "1.0.20";
};

}  // namespace eatery
