#include "platform/app/program_options.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

ProgramDescription Program() {
  ProgramDescription d;
  d.CommandName = "toy";
  d.Summary = "stack blocks";
  d.WindowTitle = "Toy";
  d.DataFolderOrganisation = "Toys";
  d.DataFolderName = "toy";
  d.Version = "3.1.4";
  return d;
}

TEST(ProgramOptionsTest, ScreenshotRequestsNameAFrameOrAGameTime) {
  std::string error;
  const auto atEnd = ParseScreenshotRequest("out.png", &error);
  ASSERT_TRUE(atEnd);
  EXPECT_FALSE(atEnd->Frame || atEnd->GameSeconds);
  const auto frame = ParseScreenshotRequest("shots/a.png@120", &error);
  ASSERT_TRUE(frame && frame->Frame);
  EXPECT_EQ(*frame->Frame, 120);
  const auto seconds = ParseScreenshotRequest("b.png@2.5s", &error);
  ASSERT_TRUE(seconds && seconds->GameSeconds);
  EXPECT_DOUBLE_EQ(*seconds->GameSeconds, 2.5);
  for (const char* bad : {"@5", "c.png@", "c.png@-1", "c.png@soon", "c.png@1.5"})
    EXPECT_FALSE(ParseScreenshotRequest(bad, &error)) << bad;
}

TEST(ProgramOptionsTest, ParsesTheTestingOptions) {
  const char* argv[] = {"eatery", "--headless", "--scene", "1", "--frames", "30", "--seed", "9",
                        "--size", "2560x1080", "--sign-in", "slow", "--screenshot", "x.png@3"};
  const auto parsed = ParseProgramOptions(Program(), static_cast<int>(std::size(argv)), argv);
  ASSERT_TRUE(parsed.Options) << parsed.Message;
  const ProgramOptions& o = *parsed.Options;
  EXPECT_TRUE(o.Headless);
  EXPECT_EQ(o.Scene, 1);
  EXPECT_EQ(*o.Frames, 30);
  EXPECT_EQ(o.Seed, 9u);
  EXPECT_EQ(*o.Width, 2560);
  EXPECT_EQ(*o.Height, 1080);
  EXPECT_EQ(o.SignIn, SignInMode::Slow);
  ASSERT_EQ(o.Screenshots.size(), 1u);
}

TEST(ProgramOptionsTest, HelpVersionAndErrorsSpeakWithTheProgramsOwnName) {
  const char* help[] = {"toy", "--help"};
  const auto helped = ParseProgramOptions(Program(), 2, help);
  EXPECT_FALSE(helped.Options);
  EXPECT_EQ(helped.ExitCode, 0);
  EXPECT_NE(helped.Message.find("toy: stack blocks"), std::string::npos) << helped.Message;
  EXPECT_NE(helped.Message.find("--screenshot"), std::string::npos);

  const char* version[] = {"toy", "--version"};
  EXPECT_EQ(ParseProgramOptions(Program(), 2, version).Message, "toy 3.1.4\n");

  const char* bad[] = {"toy", "--size", "big"};
  const auto refused = ParseProgramOptions(Program(), 3, bad);
  EXPECT_EQ(refused.ExitCode, 2);
  EXPECT_EQ(refused.Message.rfind("toy: --size big", 0), 0u) << refused.Message;
}

}  // namespace
}  // namespace platform
