/*
 * Sets a label's Text, asks LaidOutText for the part to lay out at a pixel size and wrap width,
 * and compares the length in bytes. The fixture collects log lines through a sink, so a test can
 * also check what a cut reports. Stderr echo is off while a test runs.
 */
#include "platform/ui/ui_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

class UITextTest : public ::testing::Test {
 protected:
  UITextTest() : label(world.CreateObject("Label").AddComponent<UIText>()) {
    sink = Log::AddSink([this](std::string_view line) { logged.emplace_back(line); });
    Log::SetEchoToStderr(false);
  }
  ~UITextTest() override {
    // The sink writes to logged through this, so it has to go before the members are destroyed.
    Log::RemoveSink(sink);
    Log::SetEchoToStderr(true);
  }

  World world;
  UIText& label;
  std::vector<std::string> logged;
  Log::SinkId sink = 0;
};

TEST_F(UITextTest, WhatALabelLaysOutIsBoundByCharactersAndByHeight) {
  struct Case {
    std::string text;
    int pixelSize, wrapWidth;
    std::size_t keptBytes;
  } cases[] = {
      {"Score 10", 40, 300, 8},                                          // short: all of it
      {std::string(5000, 'a'), 4, 100000, UIText::MaxCharacters},        // the character bound
      {std::string(5000, 'a'), 100, 1000, 33 * 10},                      // 33 lines of 10 at 100 px
      {std::string(5000, '\n'), 100, 1000, 33},                          // lines of nothing count too
      {std::string(500, 'a'), 4096, 0, 1},                               // one huge glyph, no wrap
      {std::string(3000, 'a') + std::string(3000, 'b'), 10, 0, 409},    // no wrap: one line's width
  };
  // At 10 px without wrapping, 409 bytes is 4096 / 10 rounded down; at 4096 px the same division
  // leaves one.
  for (const auto& c : cases) {
    label.Text = c.text;
    EXPECT_EQ(label.LaidOutText(c.pixelSize, c.wrapWidth).size(), c.keptBytes)
        << c.text.size() << " bytes at " << c.pixelSize << " px in " << c.wrapWidth;
  }
}

TEST_F(UITextTest, ACutFallsBetweenCharactersAndIsLoggedOnceWithoutTheText) {
  std::string names;
  for (int i = 0; i < 3000; ++i) names += "\xE2\x82\xAC";  // the euro sign, three bytes
  label.Text = names;
  const std::string_view shown = label.LaidOutText(10, 0);
  // 409 characters of three bytes make 1227 bytes. A cut at byte 409 would split a character, as
  // 409 = 3 * 136 + 1.
  EXPECT_EQ(shown.size(), 3u * 409);
  label.LaidOutText(10, 0);
  label.LaidOutText(12, 0);
  // Three cut layouts of one Text, at two sizes, share a single log line.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Label"), std::string::npos) << logged[0];
  EXPECT_EQ(logged[0].find("\xE2\x82\xAC"), std::string::npos) << logged[0];
  label.Text = "short";
  EXPECT_EQ(label.LaidOutText(10, 100), "short");
}

}  // namespace
}  // namespace platform
