/*
 * Feeds lines with malformed UTF-8, control characters and well-formed text to the log and
 * compares what is captured with the escaped form expected. The same table checks Info, Error and
 * Escape, so the three cannot drift apart unnoticed.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_folder.h"

namespace platform {
namespace {

TEST(LogTest, BytesThatAreNotUtf8AndControlCharactersReachTheSinksEscaped) {
  struct Case {
    const char* what;
    // A std::string, not a char pointer, so that the zero byte case keeps its full three bytes
    // instead of ending at the zero.
    std::string line;
    std::string logged;
  };
  // Literals are split after \x9b because a hex escape takes in as many hex digits as follow:
  // joined up, the 2 of "2J" would become part of the escape.
  const Case cases[] = {
      {"plain and well-formed text passes as is", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\x9c \\x41",
       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\x9c \\x41"},
      {"a stray byte", "save\xff.json", "save\\xff.json"},
      {"a lone continuation byte", "a\x80z", "a\\x80z"},
      {"a sequence cut short, then text", "\xe2\x82z", "\\xe2\\x82z"},
      {"a sequence cut by the end of the line", "end\xf0\x9f", "end\\xf0\\x9f"},
      {"an overlong form", "\xc0\xaf", "\\xc0\\xaf"},
      {"an encoded surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"a zero byte", std::string("a\0b", 3), "a\\x00b"},
      // A save key that would retitle and clear the terminal.
      {"escape sequences and a bell", "key\x1b]0;owned\x07\x1b[2J", "key\\x1b]0;owned\\x07\\x1b[2J"},
      {"delete and the 8-bit CSI", "a\x7f\xc2\x9b" "2J \xc2\xa0", "a\\x7f\\xc2\\x9b" "2J \xc2\xa0"},
      {"a line break stays on the line, a tab passes", "one\ntwo\r\tthree", "one\\ntwo\\r\tthree"},
  };
  test::LogCapture log;
  for (const auto& c : cases) {
    log.Lines.clear();
    Log::Info(c.line);
    Log::Error(c.line);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{c.logged, c.logged})) << c.what;
    EXPECT_EQ(Log::Escape(c.line), c.logged) << c.what;
  }
}

}  // namespace
}  // namespace platform
