/*
 * Checks which SDL video drivers InvisibleDriverRefusal turns down, without opening a window.
 */
#include "platform/app/sdl_window_backend.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SdlWindowBackendTest, ADriverThatShowsNothingIsRefusedUnlessAskedForByName) {
  struct Case {
    const char* chosen;
    const char* asked;
    bool refused;
  };
  // A driver without a visible window passes only if the asked list names it: dummy is accepted
  // for "x11,dummy", but offscreen is refused for "x11".
  const Case cases[] = {
      {"x11", "", false},          {"wayland", "", false},       {"KMSDRM", "", false},
      {"offscreen", "", true},     {"dummy", "", true},          {"dummy", "dummy", false},
      {"offscreen", "offscreen", false}, {"offscreen", "x11", true}, {"dummy", "x11,dummy", false},
  };
  for (const Case& c : cases) {
    const auto refusal = InvisibleDriverRefusal(c.chosen, c.asked);
    EXPECT_EQ(refusal.has_value(), c.refused) << c.chosen << " asked " << c.asked;
    if (refusal) {
      EXPECT_NE(refusal->find("run with --headless"), std::string::npos) << *refusal;
    }
  }
}

}  // namespace
}  // namespace platform
