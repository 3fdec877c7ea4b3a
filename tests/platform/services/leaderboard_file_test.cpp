/*
 * Exercises the text side of leaderboards: saved scores are formatted to JSON and parsed back, a
 * configuration maps display names to identifiers, and kept scores become the rows of a page. Both
 * parsers return an optional and, when given a string, explain a rejection in it, so the failure
 * tests share one table shape and search the message for a fragment. Broken syntax is placed by
 * line and column, a wrong structure by a path into the JSON.
 */
#include "platform/services/leaderboard_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/game_services_config.h"
#include "platform/services/leaderboard_page.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Scores = std::vector<std::int64_t>;

TEST(LeaderboardFileTest, FormatReadsBackUnchangedIncludingTheEdgesOf64Bits) {
  LeaderboardRecords records;
  // The scores are listed highest first because parsing sorts them; any other order would come
  // back changed and fail the comparison below. The largest value also shows that scores do not
  // pass through a double, which cannot hold 9223372036854775807 exactly.
  records["eat-normal-7Kq2Vx9"] = {"Normal Mode Leaderboard", {std::numeric_limits<std::int64_t>::max(), 0, -1}};
  // The quotes must be escaped in JSON, and \xc3\xa9 is one accented letter in UTF-8, so this name
  // checks both escaping and multi-byte text.
  records["eat-extreme-4Wp8Zc"] = {"Extreme \"Mode\" \xc3\xa9", {std::numeric_limits<std::int64_t>::min()}};
  // A board without scores has to come back as an entry with an empty list, not disappear.
  records["empty-board-000000"] = {"Empty", {}};
  const std::string text = FormatLeaderboardFile(records);

  std::string error;
  const auto parsed = ParseLeaderboardFile(text, "leaderboards.json", &error);
  ASSERT_TRUE(parsed.has_value()) << error;
  // Equal sizes, together with each id being found below, rule out both a lost and an invented
  // board.
  ASSERT_EQ(parsed->size(), 3u);
  for (const auto& [id, record] : records) {
    ASSERT_EQ(parsed->count(id), 1u) << id;
    EXPECT_EQ(parsed->at(id).Name, record.Name);
    EXPECT_EQ(parsed->at(id).Scores, record.Scores);
  }
  // The exact text is pinned: two-space indent, an empty map closed on its own line, and a final
  // newline.
  EXPECT_EQ(FormatLeaderboardFile({}), "{\n  \"version\": 1,\n  \"leaderboards\": {}\n}\n");
  EXPECT_TRUE(ParseLeaderboardFile(FormatLeaderboardFile({}), "leaderboards.json").has_value());
}

TEST(LeaderboardFileTest, AHandEditedListIsSortedAndCutToTheKeptCount) {
  const auto parsed = ParseLeaderboardFile(
      R"({"version": 1, "leaderboards": {"b": {"name": "B", "scores": [3, 11, 7, 1, 9, 12, 5, 2, 8, 4, 10, 6]}}})",
      "leaderboards.json");
  ASSERT_TRUE(parsed.has_value());
  // The input is 1 to 12 shuffled; sorting and keeping ten drops 2 and 1.
  EXPECT_EQ(parsed->at("b").Scores, (Scores{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
}

TEST(LeaderboardRecordTest, InsertKeepsTheBestInOrderAndSaysWhenAScoreIsTooLow) {
  LeaderboardRecord record;
  EXPECT_TRUE(record.Insert(5));
  EXPECT_TRUE(record.Insert(9));
  EXPECT_TRUE(record.Insert(5));
  // The second 5 stays: equal scores are separate entries and are not merged.
  EXPECT_EQ(record.Scores, (Scores{9, 5, 5}));
  // Three scores plus seven fill the ten places. Ties are accepted as long as there is room.
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(record.Insert(1));
  EXPECT_EQ(record.Scores.size(), kKeptLeaderboardScores);
  EXPECT_FALSE(record.Insert(1));  // ties the lowest kept: no room
  EXPECT_FALSE(record.Insert(0));
  // 2 beats the lowest kept score, lands behind the two 5s and pushes out one of the seven 1s,
  // leaving six.
  EXPECT_TRUE(record.Insert(2));
  EXPECT_EQ(record.Scores, (Scores{9, 5, 5, 2, 1, 1, 1, 1, 1, 1}));
}

struct BadFile {
  // Becomes the last part of the test's name, so it must be unique within its table and made of
  // letters, digits or underscores.
  const char* name;
  const char* text;
  // A fragment looked for anywhere in the error message, so the text around it is free to change.
  const char* problem;
};

// gtest ties a table to a fixture, so each parser has a fixture of its own even though both tables
// hold BadFile cases.
class BadLeaderboardFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadLeaderboardFileTest, IsRejectedSayingWhereAndWhat) {
  std::string error;
  EXPECT_FALSE(ParseLeaderboardFile(GetParam().text, "leaderboards.json", &error).has_value());
  EXPECT_THAT(error, HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLeaderboardFileTest,
    ::testing::Values(
        BadFile{"Empty", "", "line 1, column 1"},
        BadFile{"Truncated", "{\n  \"version\": 1,\n  \"leaderboards\": {\n", "line 4, column 1"},
        BadFile{"NotAnObject", "[1, 2]", "leaderboards.json: expected {\"version\": 1, \"leaderboards\": {...}}"},
        BadFile{"NoVersion", R"({"leaderboards": {}})", "/version: missing"},
        BadFile{"NewerVersion", R"({"version": 2, "leaderboards": {}})", "/version: version 2 was written by a newer game"},
        BadFile{"UnknownTopMember", R"({"version": 1, "leaderboards": {}, "player": "x"})", "/player: unknown field \"player\""},
        BadFile{"BoardsNotObject", R"({"version": 1, "leaderboards": []})", "/leaderboards: expected an object"},
        BadFile{"EmptyId", R"({"version": 1, "leaderboards": {"": {"name": "a", "scores": []}}})",
                "leaderboards.json: /leaderboards/: empty name"},
        BadFile{"NoName", R"({"version": 1, "leaderboards": {"a": {"scores": []}}})", "/leaderboards/a/name: missing"},
        BadFile{"NoScores", R"({"version": 1, "leaderboards": {"a": {"name": "A"}}})", "/leaderboards/a/scores: missing"},
        BadFile{"UnknownBoardMember", R"({"version": 1, "leaderboards": {"a": {"name": "A", "scores": [], "rank": 1}}})",
                "/leaderboards/a/rank: unknown field \"rank\""},
        BadFile{"FractionalScore", R"({"version": 1, "leaderboards": {"a": {"name": "A", "scores": [1.5]}}})",
                "/leaderboards/a/scores/0: expected an integer, found 1.5"},
        BadFile{"PastSigned64", R"({"version": 1, "leaderboards": {"a": {"name": "A", "scores": [9223372036854775808]}}})",
                "/leaderboards/a/scores/0: 9223372036854775808 is out of range"},
        BadFile{"PastUnsigned64", R"({"version": 1, "leaderboards": {"a": {"name": "A", "scores": [1e30]}}})",
                "1e+30 is out of range"},
        BadFile{"ScoreAsText", R"({"version": 1, "leaderboards": {"a": {"name": "A", "scores": [null]}}})",
                "/leaderboards/a/scores/0: expected an integer"}),
    [](const ::testing::TestParamInfo<BadFile>& c) { return std::string(c.param.name); });

// --- Configuration -------------------------------------------------------------------------------

TEST(GameServicesConfigTest, MapsNamesToIdentifiers) {
  std::string error;
  // Both identifiers are 18 characters long, one joined with hyphens and the other with
  // underscores; either form is accepted.
  const auto config = GameServicesConfig::Parse(
      R"({"leaderboards": {"Normal Mode Leaderboard": "eat-normal-7Kq2Vx9", "Extreme Mode Leaderboard": "eat_extreme_4Wp8Zc"}})",
      "config/game_services.json", &error);
  ASSERT_TRUE(config.has_value()) << error;
  // An unknown name gives a null pointer, so this is asserted before the pointer is read.
  ASSERT_NE(config->FindLeaderboardId("Normal Mode Leaderboard"), nullptr);
  EXPECT_EQ(*config->FindLeaderboardId("Normal Mode Leaderboard"), "eat-normal-7Kq2Vx9");
  EXPECT_EQ(config->FindLeaderboardId("normal mode leaderboard"), nullptr);  // names match exactly
  EXPECT_TRUE(GameServicesConfig::Parse(R"({"leaderboards": {}})", "config/game_services.json").has_value());
}

class BadConfigTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadConfigTest, IsRejectedSayingWhereAndWhat) {
  std::string error;
  EXPECT_FALSE(GameServicesConfig::Parse(GetParam().text, "config/game_services.json", &error).has_value());
  EXPECT_THAT(error, HasSubstr(GetParam().problem));
}

// Column 24 is the closing brace found where the value of "a" should start. The identifiers that
// are refused have 16 and 19 characters, or the accepted 18 with spaces among them. Two names may
// not share an identifier, since their scores would then land on one board; the message names both
// the second user and the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadConfigTest,
    ::testing::Values(
        BadFile{"BrokenJson", "{\"leaderboards\": {\"a\": }}", "line 1, column 24"},
        BadFile{"NoLeaderboards", "{}", "/leaderboards: missing"},
        BadFile{"UnknownMember", R"({"leaderboards": {}, "achievements": {}})", "/achievements: unknown field \"achievements\""},
        BadFile{"ListNotMap", R"({"leaderboards": ["eat-normal-7Kq2Vx9"]})", "/leaderboards: expected an object"},
        BadFile{"IdNotString", R"({"leaderboards": {"A": 12}})", "/leaderboards/A: expected a string"},
        BadFile{"IdTooShort", R"({"leaderboards": {"A": "eat-normal-7Kq2V"}})", "is not a leaderboard identifier"},
        BadFile{"IdTooLong", R"({"leaderboards": {"A": "eat-normal-7Kq2Vx9z"}})", "is not a leaderboard identifier"},
        BadFile{"IdWithSpace", R"({"leaderboards": {"A": "eat normal 7Kq2Vx9"}})", "is not a leaderboard identifier"},
        BadFile{"EmptyName", R"({"leaderboards": {"": "eat-normal-7Kq2Vx9"}})", "config/game_services.json: /leaderboards/: empty name"},
        BadFile{"SharedId", R"({"leaderboards": {"A": "eat-normal-7Kq2Vx9", "B": "eat-normal-7Kq2Vx9"}})",
                "/leaderboards/B: identifier \"eat-normal-7Kq2Vx9\" is already used by \"A\""}),
    [](const ::testing::TestParamInfo<BadFile>& c) { return std::string(c.param.name); });

// --- Page ----------------------------------------------------------------------------------------

TEST(LeaderboardPageTest, RowsAreRankNameAndScoreUpToTenWithThePlayersBestMarked) {
  EXPECT_THAT(MakeLeaderboardPage("N", {}, "Ana").Rows, ::testing::IsEmpty());
  // Five billion does not fit in 32 bits, so a narrower score type anywhere on the way to the row
  // would show here.
  const auto page = MakeLeaderboardPage("N", {5'000'000'000, 120, -3}, "Ana");
  EXPECT_EQ(page.Title, "N");
  // Rank is the position counted from 1. The scores arrive highest first, so the player's best is
  // the first row and the other rows stay unmarked.
  EXPECT_THAT(page.Rows, ElementsAre(LeaderboardRow{1, "Ana", 5'000'000'000, true}, LeaderboardRow{2, "Ana", 120, false},
                                     LeaderboardRow{3, "Ana", -3, false}));
  // Parentheses matter: this is fourteen scores of 1, while braces would make the two scores 14
  // and 1.
  const auto full = MakeLeaderboardPage("N", Scores(14, 1), "Ana");
  ASSERT_EQ(full.Rows.size(), 10u);
  // Ties do not share a rank: the tenth equal score is still ranked 10, and it is not marked
  // although it equals the best.
  EXPECT_EQ(full.Rows.back(), (LeaderboardRow{10, "Ana", 1, false}));
  EXPECT_EQ(DescribeRow(page.Rows[0]), "1.  Ana  5000000000  (you)");
  EXPECT_EQ(DescribeRow(page.Rows[2]), "3.  Ana  -3");
}

}  // namespace
}  // namespace platform
