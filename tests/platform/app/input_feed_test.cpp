/*
 * Drives an InputFeed by hand against a small World and checks both what the world sees and what
 * ends up in the recording file. The scripted tests open a recording, parse a script, then move
 * the feed's time forward and play whatever has come due, so a recorded line carries the feed's
 * time at that moment. The last test leaves scripts out and looks at how a failed write is
 * reported. Calls that can fail return false and put the reason in the caller's error string.
 */
#include "platform/app/input_feed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/screen_locator.h"
#include "platform/input/input.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

TEST(InputFeedTest, NamedObjectsAreFoundWhenPlayedAndRecordedAsPositions) {
  World world;
  world.CreateObject("Main Camera").AddComponent<Camera>().MakeMain();
  auto& input = world.AddSystem(std::make_unique<Input>());
  world.CreateObject("Spot").LocalPosition = {1, 2, 0};
  test::TestFolder folder("input_feed");
  const auto recording = folder.Path() / "rec.txt";

  InputFeed feed(input);
  std::string error;
  ASSERT_TRUE(feed.OpenRecording(recording.string(), &error)) << error;
  // The literals join into one text of three lines, which is why the failure further down is
  // reported as in.txt:3. Names may hold spaces, and the trailing # remark is not part of the
  // name. Parsing succeeds although two of the objects do not exist, since names are looked up
  // only when their event is played.
  const auto script = ParseInputScript(
      "0.1 press @Spot\n"
      "0.2 release @Made Later\n"
      "0.3 press @Nobody Here  # a typo\n",
      "in.txt", &error);
  ASSERT_TRUE(script) << error;
  feed.SetScript(*script, "in.txt");

  feed.SetTime(0.1);
  ASSERT_TRUE(feed.PlayScript(world, &error)) << error;
  world.Step(0.1);
  EXPECT_TRUE(input.PointerHeld());
  const Vec2 spot = *ScreenCentreOf(world, "Spot");
  EXPECT_NEAR(input.PointerScreenPosition().x, spot.x, 1e-3f);
  EXPECT_NEAR(input.PointerScreenPosition().y, spot.y, 1e-3f);

  // Not there when the script was read, there when its event is due.
  world.CreateObject("Made Later").LocalPosition = {-3, 0, 0};
  // The release is written for 0.2 but first played at 0.25, and 0.25 is the time the recording
  // must show.
  feed.SetTime(0.25);
  ASSERT_TRUE(feed.PlayScript(world, &error)) << error;
  world.Step(0.15);
  EXPECT_FALSE(input.PointerHeld());

  // The failed press adds nothing to the recording: the text compared below ends with the release.
  feed.SetTime(0.3);
  EXPECT_FALSE(feed.PlayScript(world, &error));
  EXPECT_EQ(error, "in.txt:3: no object \"@Nobody Here\"");

  ASSERT_TRUE(feed.CloseRecording(&error)) << error;
  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  ScriptedInputEvent press;
  press.TimeSeconds = 0.1;
  press.X = spot.x;
  press.Y = spot.y;
  ScriptedInputEvent release;
  release.TimeSeconds = 0.25;
  release.EventKind = ScriptedInputEvent::Kind::Release;
  const Vec2 later = *ScreenCentreOf(world, "Made Later");
  release.X = later.x;
  release.Y = later.y;
  EXPECT_EQ(text.str(), "# input recording: seconds event arguments\n" + FormatInputEvent(press) + FormatInputEvent(release));
}

// A file that cannot be opened reads as an empty string, so a missing recording shows up as a
// failed comparison.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Headless, a scripted resize sizes the screen before the step and is recorded like the window's
// own; in the window it goes to the window instead, which records the size once the game sees it.
TEST(InputFeedTest, AScriptedResizeSizesTheScreenOrGoesToTheHandler) {
  for (const bool handled : {false, true}) {
    World world;
    auto& input = world.AddSystem(std::make_unique<Input>());
    Screen::Of(world).SetSize(800, 450);
    test::TestFolder folder("input_feed_resize");
    const auto recording = folder.Path() / "rec.txt";
    InputFeed feed(input);
    std::vector<std::pair<int, int>> asked;
    if (handled) feed.SetResizeHandler([&asked](int w, int h) { asked.emplace_back(w, h); });
    std::string error;
    ASSERT_TRUE(feed.OpenRecording(recording.string(), &error)) << error;
    // The second resize is never due, as the feed's time stops at 0.5 or 0.55; the handler must be
    // asked once and the recording hold a single resize.
    const auto script = ParseInputScript("0.5 resize 1024 600\n1.0 resize 300 700\n", "in.txt", &error);
    ASSERT_TRUE(script) << error;
    feed.SetScript(*script, "in.txt");

    feed.SetTime(0.4);
    ASSERT_TRUE(feed.PlayScript(world, &error)) << error;
    EXPECT_EQ(Screen::Of(world).WidthPixels(), 800) << "not yet due";
    feed.SetTime(0.5);
    ASSERT_TRUE(feed.PlayScript(world, &error)) << error;
    const Screen& screen = Screen::Of(world);
    if (handled) {
      EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1024, 600}}));
      EXPECT_EQ(screen.WidthPixels(), 800);
      EXPECT_EQ(screen.HeightPixels(), 450);
      // What the window does once the game is to see its new size.
      feed.SetTime(0.55);
      // Size and time both differ from the script's 1024 by 600 at 0.5, so the recorded line
      // proves that the reported size is written and not the requested one.
      feed.ScreenResized(Screen::Of(world), 1030, 610);
    } else {
      EXPECT_EQ(screen.WidthPixels(), 1024);
      EXPECT_EQ(screen.HeightPixels(), 600);
    }
    ASSERT_TRUE(feed.CloseRecording(&error)) << error;
    EXPECT_EQ(ReadAll(recording), handled ? "# input recording: seconds event arguments\n0.5500 resize 1030 610\n"
                                          : "# input recording: seconds event arguments\n0.5000 resize 1024 600\n");
  }
}

TEST(InputFeedTest, ARecordingThatCannotBeWrittenInFullIsReportedWhenClosed) {
  World world;
  auto& input = world.AddSystem(std::make_unique<Input>());
  InputFeed feed(input);
  std::string error;
  // On Linux /dev/full opens normally but fails every write for lack of space, so opening succeeds
  // and the loss is reported at closing.
  ASSERT_TRUE(feed.OpenRecording("/dev/full", &error)) << error;
  feed.PointerDown(1, 2);
  EXPECT_FALSE(feed.CloseRecording(&error));
  EXPECT_EQ(error, "/dev/full: cannot write the recording (the disk may be full)");
  // The failed close still ends the recording, so a second close has nothing left to report.
  EXPECT_TRUE(feed.CloseRecording(&error)) << "closed once";
}

}  // namespace
}  // namespace platform
