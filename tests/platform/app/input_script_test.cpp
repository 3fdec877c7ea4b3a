/*
 * Checks the text form of scripted input in both directions. ParseInputScript turns text into a
 * list of timed events or fills an error string, and FormatInputEvent turns one event back into a
 * line that the parser must accept. The cases cover the round trip, the rounding of step times,
 * whole-pixel resizes and the refusal of bad lines. All text is held in memory, so the file name
 * passed in serves as the label at the front of an error, and no test depends on another.
 */
#include "platform/app/input_script.h"

#include <gtest/gtest.h>

#include <string>


namespace platform {
namespace {

TEST(InputScriptTest, ReadsEventsAndRoundTripsThroughTheRecordingFormat) {
  // Mixes in what the parser has to skip or tolerate: whole-line and trailing comments, a blank
  // line, extra spaces before a path, a lower-case key name and one carriage return before the
  // newline.
  const std::string text =
      "# a comment\n"
      "0.5 press 960 540\n"
      "\n"
      "0.55 move 980.5 560   # trailing comment\n"
      "0.6 release 980 560\n"
      "1 keydown Space\n"
      "1.1 keyup space\n"
      "2 press   @Canvas/Start Button  # the rest of the line, less the comment, is the path\r\n"
      "2.1 release @Customer-3\n"
      "2.5 wheel -1.5\n"
      "3 focus off\n"
      "3.5 background on\n";
  std::string error;
  const auto events = ParseInputScript(text, "in.txt", &error);
  ASSERT_TRUE(events) << error;
  // Twelve lines less one comment and one blank leave ten events. This must be an ASSERT, since
  // the fixed indexes below would otherwise run past a shorter list.
  ASSERT_EQ(events->size(), 10u);
  EXPECT_EQ((*events)[8].EventKind, ScriptedInputEvent::Kind::Focus);
  EXPECT_FALSE((*events)[8].On);
  EXPECT_EQ((*events)[9].EventKind, ScriptedInputEvent::Kind::Background);
  EXPECT_TRUE((*events)[9].On);
  EXPECT_EQ((*events)[1].EventKind, ScriptedInputEvent::Kind::Move);
  EXPECT_FLOAT_EQ((*events)[1].X, 980.5f);
  EXPECT_EQ((*events)[3].Key, "Space");
  // The path keeps its inner space but loses the @, the spaces before the comment and the comment
  // itself.
  EXPECT_EQ((*events)[5].ObjectPath, "Canvas/Start Button");
  EXPECT_EQ((*events)[5].Line, 8);
  EXPECT_EQ((*events)[6].EventKind, ScriptedInputEvent::Kind::Release);
  EXPECT_EQ((*events)[6].ObjectPath, "Customer-3");
  EXPECT_EQ((*events)[7].EventKind, ScriptedInputEvent::Kind::Wheel);
  // X holds the notches for a wheel event, where a move keeps its horizontal pixel position.
  EXPECT_FLOAT_EQ((*events)[7].X, -1.5f);

  std::string recorded;
  // Each formatted event ends in its own newline, so plain concatenation gives a valid script.
  for (const auto& e : *events) recorded += FormatInputEvent(e);
  const auto again = ParseInputScript(recorded, "rec.txt", &error);
  ASSERT_TRUE(again) << error;
  ASSERT_EQ(again->size(), events->size());
  for (std::size_t i = 0; i < events->size(); ++i) {
    // Times are written with four decimals and rounded down, so reading one back may lose up to
    // 0.0001 s.
    EXPECT_NEAR((*again)[i].TimeSeconds, (*events)[i].TimeSeconds, 1e-4);
    EXPECT_EQ((*again)[i].EventKind, (*events)[i].EventKind);
    EXPECT_EQ((*again)[i].Key, (*events)[i].Key);
    EXPECT_EQ((*again)[i].ObjectPath, (*events)[i].ObjectPath);
    if ((*events)[i].EventKind == ScriptedInputEvent::Kind::Wheel) {
      EXPECT_FLOAT_EQ((*again)[i].X, (*events)[i].X);
    }
    EXPECT_EQ((*again)[i].On, (*events)[i].On);
  }
}

// A recorded time must never read back later than the step it was fed at, or a replay would feed
// it a step late: times are written rounded down, and one rounding error under a printed value
// stays on it.
TEST(InputScriptTest, RecordedTimesAreNeverLaterThanTheStepTheyWereFedAt) {
  const double step = 1.0 / 60.0;
  // Mixes steps that four decimals can't hold (7 steps, 0.11666... s, is written 0.1166) with ones
  // on whole seconds (60 steps, or 216000 for an hour), where a tiny error could tip the rounding.
  for (int n : {1, 2, 3, 7, 30, 59, 60, 61, 3599, 216000}) {
    ScriptedInputEvent event;
    event.TimeSeconds = static_cast<double>(n) * step;
    std::string error;
    const auto back = ParseInputScript(FormatInputEvent(event), "rec.txt", &error);
    ASSERT_TRUE(back) << error;
    const double read = (*back)[0].TimeSeconds;
    EXPECT_LE(read, event.TimeSeconds + 1e-9) << n << " steps: " << FormatInputEvent(event);
    // The lower bound keeps the event from slipping to the step before: rounding takes less than
    // 0.0001 s, far under a step of about 0.0167 s.
    EXPECT_GT(read, static_cast<double>(n - 1) * step) << n << " steps: " << FormatInputEvent(event);
  }
  // Thirty steps make half a second, which must print as 0.5000 and not 0.4999. The rest of the
  // line shows an untouched event's defaults: a press at 0, 0.
  ScriptedInputEvent half;
  half.TimeSeconds = 30 * step;
  EXPECT_EQ(FormatInputEvent(half), "0.5000 press 0.0 0.0\n");
}

TEST(InputScriptTest, AResizeIsReadAndWrittenInWholePixels) {
  struct Case {
    const char* line;
    int width;
    int height;
    const char* written;
  };
  // Sizes run from 1 to 16384. A value such as 800.0 counts as whole and is written back as 800;
  // tabs, a carriage return and a missing final newline are accepted too.
  const Case cases[] = {
      {"12.5 resize 1024 600", 1024, 600, "12.5000 resize 1024 600\n"},
      {"0 resize 1 1", 1, 1, "0.0000 resize 1 1\n"},
      {"1 resize 16384 16384  # the largest", 16384, 16384, "1.0000 resize 16384 16384\n"},
      {"2\tresize\t800.0 450\r", 800, 450, "2.0000 resize 800 450\n"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto events = ParseInputScript(c.line, "in.txt", &error);
    ASSERT_TRUE(events) << c.line << ": " << error;
    ASSERT_EQ(events->size(), 1u) << c.line;
    const ScriptedInputEvent& e = events->front();
    EXPECT_EQ(e.EventKind, ScriptedInputEvent::Kind::Resize) << c.line;
    EXPECT_EQ(e.WidthPixels, c.width) << c.line;
    EXPECT_EQ(e.HeightPixels, c.height) << c.line;
    EXPECT_EQ(FormatInputEvent(e), c.written) << c.line;
  }
}

TEST(InputScriptTest, ABadLineIsRefusedWithItsNumber) {
  struct Case {
    const char* text;
    const char* message;
  };
  // In the two-line cases the first line is good, which shows that one bad line refuses the whole
  // script and that the number given is the bad line's own. Several cases sit just past a limit,
  // such as 1000000.5 seconds or 16385 pixels.
  const Case cases[] = {
      {"0.1 press 1 2\nsoon press 1 2\n", "in.txt:2: expected a time in seconds first"},
      {"1.0 press 1 2\n0.5 release 1 2\n", "in.txt:2: times must not go backwards"},
      {"0.1 wiggle\n", "in.txt:1: unknown event \"wiggle\""},
      {"0.1 press 5\n", "in.txt:1: press needs a screen position: x y"},
      {"0.1 keydown\n", "in.txt:1: keydown needs a key name"},
      {"0.1 release 1 2 3\n", "in.txt:1: unexpected \"3\" at the end of the line"},
      {"-1 press 1 2\n", "in.txt:1: time -1: must be a finite number of seconds from 0 to 1000000"},
      // Numbers that are not finite, or too large to be a time, a float or a step count.
      {"1e300 press 1 2\n", "in.txt:1: time 1e300: must be a finite number of seconds from 0 to 1000000"},
      {"0.1 press 1 2\ninf press 1 2\n", "in.txt:2: time inf: must be a finite number of seconds"},
      {"nan press 1 2\n", "in.txt:1: time nan: must be a finite number of seconds"},
      {"1000000.5 press 1 2\n", "in.txt:1: time 1000000.5: must be a finite number of seconds"},
      {"0.1 press nan 2\n", "in.txt:1: press nan 2: a position must be finite numbers of pixels from -100000 to 100000"},
      {"0.1 move 5 1e300\n", "in.txt:1: move 5 1e300: a position must be finite numbers of pixels"},
      {"0.1 release -1e400 5\n", "in.txt:1: release -1e400 5: a position must be finite numbers of pixels"},
      {"0.1 wheel 1e300\n", "in.txt:1: wheel 1e300: must be a finite number of notches from -10000 to 10000"},
      {"0.1 press @  \n", "in.txt:1: press @ needs an object's path"},
      {"0.1 move\n", "in.txt:1: move needs a screen position: x y, or an object: @path"},
      {"0.1 keydown Space\n0.2 keyup Spacebar\n", "in.txt:2: unknown key \"Spacebar\""},
      {"0.1 keydown F13\n", "in.txt:1: unknown key \"F13\""},
      {"0.1 keyup A B\n", "in.txt:1: unexpected \"B\" at the end of the line"},
      {"0.1 wheel\n", "in.txt:1: wheel needs a number of notches"},
      {"0.1 wheel up\n", "in.txt:1: wheel needs a number of notches"},
      {"0.1 wheel 1 2\n", "in.txt:1: unexpected \"2\" at the end of the line"},
      {"0.1 focus\n", "in.txt:1: focus needs on or off"},
      {"0.1 background yes\n", "in.txt:1: background needs on or off"},
      {"0.1 focus on now\n", "in.txt:1: unexpected \"now\" at the end of the line"},
      {"0.1 resize\n", "in.txt:1: resize needs the screen's width and height in pixels"},
      {"0.1 resize 1024\n", "in.txt:1: resize needs the screen's width and height in pixels"},
      {"0.1 resize 1024x600\n", "in.txt:1: resize needs the screen's width and height in pixels"},
      {"0.1 resize 0 600\n", "in.txt:1: resize needs the screen's width and height in pixels"},
      {"0.1 resize 1024 -600\n", "in.txt:1: resize needs the screen's width and height in pixels"},
      {"0.1 resize 16385 600\n", "in.txt:1: resize needs the screen's width and height in pixels"},
      {"0.1 resize 1024.5 600\n", "in.txt:1: resize needs the screen's width and height in pixels"},
      {"0.1 resize 1024 nan\n", "in.txt:1: resize needs the screen's width and height in pixels"},
      {"0.1 resize 1024 600 2\n", "in.txt:1: unexpected \"2\" at the end of the line"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, "in.txt", &error)) << c.text;
    // rfind from position 0 can match only at the start, so this is a prefix test: a case may
    // leave off the end of a long message, as the later time and position cases do.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace platform
