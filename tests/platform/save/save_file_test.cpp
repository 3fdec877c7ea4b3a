/*
 * Checks the save file's text form by pairing FormatSaveFile, which turns a set of values into
 * JSON, with ParseSaveFile, which turns text back into values or gives a message. One sample set
 * feeds the exact-text check and the round trip, and its formatted text is the seed for the random
 * mutations. The identifier and size limits are tried at the last accepted length and just past
 * the limit. The tests share nothing but that constant sample, so they can run in any order.
 */
#include "platform/save/save_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

// Café stands last here but second in the expected text, so the written order cannot come from
// this list. INT32_MIN covers the low end of the integer range, and the quoted key needs escaping.
const SaveValues kSample = {
    {"AudioMute", false},         {"HighScoreNormal", std::int32_t{120}}, {"Lowest", INT32_MIN},
    {"Quote\"And\\Slash/", true}, {"Caf\xC3\xA9", std::int32_t{-1}},
};

TEST(SaveFileTest, WritesOneSortedValueALine) {
  // Quotes and backslashes in a key gain a backslash, while the slash and the two UTF-8 bytes of é
  // are written as they are.
  EXPECT_EQ(FormatSaveFile(kSample),
            "{\n"
            "  \"version\": 1,\n"
            "  \"values\": {\n"
            "    \"AudioMute\": {\"bool\": false},\n"
            "    \"Caf\xC3\xA9\": {\"int\": -1},\n"
            "    \"HighScoreNormal\": {\"int\": 120},\n"
            "    \"Lowest\": {\"int\": -2147483648},\n"
            "    \"Quote\\\"And\\\\Slash/\": {\"bool\": true}\n"
            "  }\n"
            "}\n");
  EXPECT_EQ(FormatSaveFile({}), "{\n  \"version\": 1,\n  \"values\": {}\n}\n");
}

TEST(SaveFileTest, ReadsBackWhatItWrites) {
  for (const SaveValues& values : {kSample, SaveValues{}}) {
    std::string error;
    const auto parsed = ParseSaveFile(FormatSaveFile(values), "save.json", &error);
    // Must be an ASSERT: the next line dereferences the result.
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(*parsed, values);
  }
}

TEST(SaveFileTest, IdentifiersMustBeNonEmptyUtf8) {
  EXPECT_TRUE(IsValidSaveIdentifier("HighScore"));
  EXPECT_TRUE(IsValidSaveIdentifier("Caf\xC3\xA9"));
  EXPECT_FALSE(IsValidSaveIdentifier(""));
  // C3 announces a two-byte character, but the string ends before the second byte.
  EXPECT_FALSE(IsValidSaveIdentifier("Caf\xC3"));
  EXPECT_FALSE(IsValidSaveIdentifier("\xED\xA0\x80"));  // an encoded surrogate
  // The limit counts bytes and is inclusive.
  EXPECT_TRUE(IsValidSaveIdentifier(std::string(kMaxSaveIdentifierBytes, 'k')));
  EXPECT_FALSE(IsValidSaveIdentifier(std::string(kMaxSaveIdentifierBytes + 1, 'k')));
}

// A planted or damaged save is not held and rewritten on every Set: the file is refused (and set
// aside by the store) with the place, and the message stays short however long the key.
TEST(SaveFileTest, AKeyTooLongOrTooManyValuesRejectTheFile) {
  const auto file = [](const std::string& entries) { return "{\"version\": 1, \"values\": {" + entries + "}}"; };
  std::string many;
  // The bound is inclusive, so with a limit of 1024 this writes k0 to k1024, 1025 distinct keys
  // and one too many.
  for (std::size_t i = 0; i <= kMaxSaveValues; ++i) many += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": {\"int\": 1}";
  struct Case {
    std::string text;
    std::string message;
  };
  // 1 << 20 is the 1048576 bytes the first message reports; only the key's first 32 characters are
  // quoted in it.
  const Case cases[] = {
      {file("\"" + std::string(1 << 20, 'x') + "\": {\"bool\": true}"),
       "save.json: /values: an identifier of 1048576 bytes, longer than the 256 an identifier may be (\"" +
           std::string(32, 'x') + "...\")"},
      {file(many), "save.json: /values: 1025 values, more than the 1024 a save holds"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSaveFile(c.text, "save.json", &error));
    EXPECT_EQ(error, c.message);
  }
  // A key of exactly the maximum length must still load, so the refusal above starts one byte
  // later at the earliest.
  std::string error;
  EXPECT_TRUE(ParseSaveFile(file("\"" + std::string(kMaxSaveIdentifierBytes, 'x') + "\": {\"int\": 1}"), "save.json", &error))
      << error;
}

// The same property the fuzz target checks, on seeded mutations so every build exercises it:
// any text either parses into values that survive a write and a read unchanged, or is rejected
// with a message; nothing throws.
TEST(SaveFileTest, MutatedFilesAreReadBackExactlyOrRejectedWithAMessage) {
  const std::string seed = FormatSaveFile(kSample);
  // Besides JSON punctuation, these hold values at the edges of what can be stored: 2147483647 is
  // the largest 32-bit integer and 2147483648 one past it, 1e400 overflows a double, and the byte
  // FF never occurs in UTF-8.
  const std::vector<std::string> tokens = {"{",
                                           "}",
                                           "[",
                                           "]",
                                           "\"",
                                           ":",
                                           ",",
                                           " ",
                                           "\n",
                                           "\\",
                                           "\"int\"",
                                           "\"bool\"",
                                           "\"version\"",
                                           "\"values\"",
                                           "true",
                                           "false",
                                           "null",
                                           "0",
                                           "-",
                                           "1.5",
                                           "1e400",
                                           "2147483647",
                                           "2147483648",
                                           "-2147483649",
                                           "18446744073709551616",
                                           "\\u0000",
                                           "\\ud800",
                                           "\xff",
                                           "\xC3\xA9",
                                           "{\"int\": 7}",
                                           "{\"bool\": true}"};
  // A fixed seed with plain modulo draws gives the same mutations with any standard library, which
  // the library's distributions would not promise.
  std::mt19937 rng(0x5A7E);
  const auto below = [&rng](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };

  int accepted = 0;
  int rejected = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text = seed;
    const std::size_t edits = 1 + below(4);
    for (std::size_t edit = 0; edit < edits; ++edit) {
      // May equal the size, so insertions can append; erasing there removes nothing, but
      // overwriting a byte needs the check below.
      const std::size_t at = below(text.size() + 1);
      switch (rng() % 4) {
        case 0:
          if (at < text.size()) text[at] = static_cast<char>(rng() & 0xFF);
          break;
        case 1:
          text.erase(at, 1 + below(8));
          break;
        case 2:
          text.insert(at, tokens[below(tokens.size())]);
          break;
        default: {
          // Drawn in its own statement because the order of two draws inside one call's arguments
          // is unspecified.
          const std::size_t from = below(text.size());
          // Copying a piece of the text itself can repeat keys or nest fragments, which single
          // tokens rarely do.
          text.insert(at, text.substr(from, 1 + below(24)));
          break;
        }
      }
    }

    std::string error;
    std::optional<SaveValues> parsed;
    ASSERT_NO_THROW(parsed = ParseSaveFile(text, "save.json", &error)) << text;
    if (!parsed) {
      ++rejected;
      EXPECT_FALSE(error.empty()) << text;
      continue;
    }
    ++accepted;
    std::string again;
    // The comparison is with the parsed values, not the sample, since a mutation may change a
    // number or key and still leave a valid file.
    const auto reparsed = ParseSaveFile(FormatSaveFile(*parsed), "save.json", &again);
    ASSERT_TRUE(reparsed) << again << "\n" << text;
    EXPECT_EQ(*reparsed, *parsed) << text;
  }
  // Both outcomes must be common, or the mutations are not probing the parser.
  EXPECT_GT(accepted, 200);
  EXPECT_GT(rejected, 200);
}

}  // namespace
}  // namespace platform
