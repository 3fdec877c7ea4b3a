// A world with a tween system on a stepped clock, and a journal the callbacks write to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace platform {

using Lines = std::vector<std::string>;

class TweenFixture : public ::testing::Test {
 protected:
  TweenCallback Note(std::string line) {
    return [this, line] { journal.push_back(line); };
  }
  Lines Take() { return std::exchange(journal, {}); }
  // Quarter-second frames: every time below is exact in binary.
  void Frames(int count, double seconds = 0.25) {
    for (int i = 0; i < count; ++i) world.Step(seconds);
  }

  World world;
  TweenSystem& tweens = Tweens::Of(world);
  Lines journal;
};

}  // namespace platform
