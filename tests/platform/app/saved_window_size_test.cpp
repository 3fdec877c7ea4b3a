// window.json: read back as written, and an unusable file set aside with a report naming the
// file and the place, both on its own and through the window backend (dummy video driver).
#include "platform/app/saved_window_size.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/app/program_options.h"
#include "platform/app/sdl_window_backend.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "tests/support/test_folder.h"

namespace platform {
namespace {

using ::testing::HasSubstr;

class SavedWindowSizeTest : public ::testing::Test {
 protected:
  test::TestFolder folder{"window_size"};
  // Built from folder, and members are initialised in the order they are declared, so folder has
  // to stay above this line.
  std::filesystem::path file = folder.Path() / "window.json";
  // Collects the log lines of one test; an unusable file must add exactly one and normal use none.
  test::LogCapture log;
};

TEST_F(SavedWindowSizeTest, TheFileKeepsItsFormatAndReadsBackAndNoFileIsNoSize) {
  EXPECT_FALSE(SavedWindowSize::Load(file));
  const SavedWindowSize size{800, 450};
  // The exact text matters, because the file on disk is this string: height before width, no
  // spaces, and a line break at the end.
  EXPECT_EQ(size.Format(), "{\"height\":450,\"width\":800}\n");
  test::WriteText(file, size.Format());
  const auto loaded = SavedWindowSize::Load(file);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Width, 800);
  EXPECT_EQ(loaded->Height, 450);
  // The smallest width and the largest height are themselves valid; the TooNarrow and TooTall
  // cases below lie one pixel outside, at 319 and 16385.
  const auto limits = SavedWindowSize::Parse(R"({"width": 320, "height": 16384})", "window.json");
  ASSERT_TRUE(limits);
  EXPECT_EQ(limits->Height, 16384);
  // Covers the first Load too: a file that does not exist is an ordinary first launch and is not
  // reported.
  EXPECT_TRUE(log.Lines.empty());
}

struct UnusableCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits,
  // without spaces or dashes.
  const char* name;
  const char* text;
  const char* problem;  // part of the report, after the file's name
};

class UnusableWindowSizeTest : public SavedWindowSizeTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableWindowSizeTest, IsReportedAndSetAside) {
  test::WriteText(file, GetParam().text);
  EXPECT_FALSE(SavedWindowSize::Load(file));
  // Stops the test here if nothing was logged, since the next lines read the first entry.
  ASSERT_EQ(log.Lines.size(), 1u);
  EXPECT_THAT(log.Lines[0], HasSubstr(file.string() + ": " + GetParam().problem));
  EXPECT_THAT(log.Lines[0], HasSubstr("window.json.corrupt-1"));
  // The file is moved, not copied: its old name is free again for the next save, and the text
  // survives unchanged under the new one.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(test::ReadText(folder.Path() / "window.json.corrupt-1"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableWindowSizeTest,
    ::testing::Values(UnusableCase{"BrokenJson", "{\"width\": 800,\n \"height\" 450}", "line 2, column 13"},
                      UnusableCase{"NotAnObject", "[800, 450]", "expected an object"},
                      UnusableCase{"MissingHeight", R"({"width": 800})", "/height: missing"},
                      UnusableCase{"UnknownMember", R"({"width": 800, "height": 450, "x": 3})", "/x: unknown field"},
                      UnusableCase{"TextForANumber", R"({"width": "800", "height": 450})", "/width: expected an integer"},
                      UnusableCase{"Fractional", R"({"width": 800.5, "height": 450})", "/width: expected an integer"},
                      UnusableCase{"TooNarrow", R"({"width": 319, "height": 450})",
                                   "/width: 319 is below the smallest window width, 320"},
                      UnusableCase{"TooTall", R"({"width": 800, "height": 16385})",
                                   "/height: 16385 is above the largest window height, 16384"},
                      UnusableCase{"Negative", R"({"width": 800, "height": -450})", "/height: -450 is below"}),
    [](const ::testing::TestParamInfo<UnusableCase>& c) { return c.param.name; });

// The window opens at the saved size, or at its default beside a set-aside file, and closing
// writes the size it had.
TEST_F(SavedWindowSizeTest, TheWindowOpensAtTheSavedSizeOrTheDefault) {
  // The dummy driver needs no display. The hint has to be set before the backend starts SDL's
  // video.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  struct Case {
    std::string text;
    int width, height;
  };
  // The second text is cut off in the middle, so the window falls back to 1280x720.
  for (const Case& c : {Case{"{\"height\":450,\"width\":800}\n", 800, 450}, Case{"{\"width\": 80", 1280, 720}}) {
    SCOPED_TRACE(c.text);
    test::WriteText(file, c.text);
    // Declared outside the inner block so that it outlives the backend opened on it.
    World world;
    {
      // The block around the backend ends its life, and so closes the window, before the saved
      // file is read back.
      SdlWindowBackend backend(folder.Path(), "Window size test");
      std::string error;
      ASSERT_TRUE(backend.Open(ProgramOptions{}, world, &error)) << error;
      EXPECT_EQ(Screen::Of(world).WidthPixels(), c.width);
      EXPECT_EQ(Screen::Of(world).HeightPixels(), c.height);
    }
    // In the second round the broken file has already been moved aside, so this reads a new file
    // holding the default size.
    EXPECT_EQ(test::ReadText(file), (SavedWindowSize{c.width, c.height}.Format()));
  }
  // The log runs over both rounds, so a single line means the good file caused no report. The
  // cut-off text is 12 characters long, and column 13 is where its end was met.
  ASSERT_EQ(log.Lines.size(), 1u);
  EXPECT_THAT(log.Lines[0], HasSubstr("window.json: line 1, column 13"));
  EXPECT_EQ(test::ReadText(folder.Path() / "window.json.corrupt-1"), "{\"width\": 80");
}

// A remembered size is fitted onto the screen's usable area, each side on its own, never below
// the smallest window.
TEST_F(SavedWindowSizeTest, ARememberedSizeIsFittedOntoTheScreen) {
  struct Case {
    SavedWindowSize saved;
    int usableWidth, usableHeight;
    int width, height;
  };
  // The proportions are not kept: 2560x600 on 1366x740 becomes 1366x600, with only the width cut.
  // The last case shows which limit wins: an area of 200x150 still gives 320x240, larger than the
  // screen offers.
  for (const Case& c : {Case{{1280, 720}, 1920, 1050, 1280, 720}, Case{{2560, 1440}, 1920, 1050, 1920, 1050},
                        Case{{2560, 600}, 1366, 740, 1366, 600}, Case{{800, 1400}, 1366, 740, 800, 740},
                        Case{{1280, 720}, 200, 150, 320, 240}}) {
    const SavedWindowSize fitted = c.saved.FitOnto(c.usableWidth, c.usableHeight);
    EXPECT_EQ(fitted.Width, c.width) << c.saved.Width << " onto " << c.usableWidth;
    EXPECT_EQ(fitted.Height, c.height) << c.saved.Height << " onto " << c.usableHeight;
  }
}

// A size asked below the window's smallest is saved as the smallest, so the next launch reads it.
TEST_F(SavedWindowSizeTest, ATooSmallAskedSizeIsSavedAsTheSmallestWindow) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ProgramOptions options;
  options.Width = 200;
  options.Height = 100;
  World world;
  {
    SdlWindowBackend backend(folder.Path(), "Window size test");
    std::string error;
    ASSERT_TRUE(backend.Open(options, world, &error)) << error;
  }
  // Both sides are raised separately, 200 to 320 and 100 to 240. Saved as asked, the file would be
  // set aside as unusable at the next Load.
  EXPECT_EQ(test::ReadText(file), "{\"height\":240,\"width\":320}\n");
  EXPECT_TRUE(SavedWindowSize::Load(file));
  EXPECT_TRUE(log.Lines.empty());
}

}  // namespace
}  // namespace platform
