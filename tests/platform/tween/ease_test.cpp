#include "platform/tween/ease.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct EaseSample {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesMatchHandWorkedValues) {
  const EaseSample samples[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f},  // sin(pi/6)
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InExpo, 0.5f, 0.03125f},  // 2^(10t - 10)
      {Ease::InExpo, 0.8f, 0.25f},
      {Ease::InExpo, 0.9f, 0.5f},
      // In-out bounce: (1 - bounce(1 - 2t)) / 2 below the middle, (1 + bounce(2t - 1)) / 2 above,
      // one sample in each of the four bounce arcs.
      {Ease::InOutBounce, 0.05f, 0.0059375f},
      {Ease::InOutBounce, 0.1f, 0.03f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InOutBounce, 0.45f, 0.4621875f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutBounce, 0.75f, 0.8828125f},
      {Ease::InOutBounce, 0.9f, 0.97f},
      {Ease::InOutBounce, 0.98f, 0.9923f},
  };
  for (const auto& s : samples) {
    EXPECT_NEAR(EaseValue(s.ease, s.t), s.expected, 2e-6f) << "ease " << static_cast<int>(s.ease) << " at " << s.t;
  }
}

TEST(EaseTest, EveryCurveIsExactAtAndBeyondItsEnds) {
  for (Ease ease : {Ease::Linear, Ease::InOutBounce, Ease::OutSine, Ease::InExpo}) {
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << static_cast<int>(ease);
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << static_cast<int>(ease);
  }
  // Just inside the ends the curves are continuous (in-expo's formula alone gives 2^-10 at 0).
  EXPECT_LT(EaseValue(Ease::InExpo, 1e-6f), 0.001f);
  EXPECT_LT(EaseValue(Ease::InOutBounce, 1e-6f), 1e-4f);
  EXPECT_GT(EaseValue(Ease::InOutBounce, 1.0f - 1e-6f), 0.9999f);
}

}  // namespace
}  // namespace platform
