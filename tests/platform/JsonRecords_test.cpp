/*
 * Parses JSON text into flat records and checks three things: how the getters convert values, what
 * a missing field gives, and when a warning is logged. Text that is not one well-formed array of
 * acceptable depth gives no records and one warning. An array item that is not an object costs a
 * warning too, but leaves an empty record in its place.
 */
#include "platform/JsonRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace {

using eng::JsonRecord;
using eng::JsonRecords;

// Counts the warnings logged during its lifetime. The listener holds a pointer to this object, so
// keep it a local that is not copied, and make it before the call it watches.
struct WarningCount {
  WarningCount() {
    id = eng::Log::AddListener([this](const eng::LogLine& l) { count += l.level == eng::LogLevel::Warning; });
  }
  ~WarningCount() { eng::Log::RemoveListener(id); }
  int id = 0;
  int count = 0;
};

TEST(JsonRecordsTest, ReadsFlatRecordsByName) {
  const auto records = JsonRecords::Parse(
      R"([{"mpb_rewards_won_id": 12, "reward_name": "Gold", "amount_name": "500", "ladder": "d",
           "belts_won": "3", "total_mxp": "40", "boxing_device_id": "a1b2"},
          {"mpb_rewards_won_id": "13", "win_rate": 0.75, "username": null}])");
  ASSERT_EQ(records.size(), 2u);
  const JsonRecord& first = records[0];
  EXPECT_EQ(first.GetInt("mpb_rewards_won_id"), 12);
  EXPECT_EQ(first.GetString("reward_name"), "Gold");
  EXPECT_EQ(first.GetInt("total_mxp"), 40);  // digits in a string read as a number
  EXPECT_EQ(first.GetString("belts_won"), "3");
  EXPECT_EQ(first.fields().front().first, "mpb_rewards_won_id");  // written order kept
  EXPECT_EQ(first.fields().back().first, "boxing_device_id");

  const JsonRecord& second = records[1];
  // This id is written as a string and the one in the first record as a number; both read the
  // same.
  EXPECT_EQ(second.GetInt("mpb_rewards_won_id"), 13);
  EXPECT_FLOAT_EQ(second.GetFloat("win_rate"), 0.75f);
  EXPECT_FALSE(second.Has("username"));  // null is missing
  EXPECT_EQ(second.GetString("reward_name"), "");
  EXPECT_EQ(second.GetInt("total_mxp"), 0);
  EXPECT_FALSE(second.FindInt("username").has_value());
}

TEST(JsonRecordsTest, IntegerFieldsAre32Bit) {
  // Fractions are cut towards zero, so -3.9 gives -3. A value one past INT_MAX counts as missing
  // instead of wrapping round. GetInt gives 0 for anything missing, so only FindInt tells that
  // from a real 0.
  const struct {
    const char* json;
    std::int32_t value;
    bool present;
  } cases[] = {
      {"2147483647", INT_MAX, true},
      {"-2147483648", INT_MIN, true},
      {"2147483648", 0, false},
      {"\"-5\"", -5, true},
      {"3.9", 3, true},
      {"-3.9", -3, true},
      {"1e3", 1000, true},
      {"\"abc\"", 0, false},
      {"true", 0, false},
      {"\"\"", 0, false},
      {"\" 7\"", 0, false},
      {"1e300", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto records = JsonRecords::Parse(std::string("[{\"n\": ") + c.json + "}]");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].GetInt("n"), c.value);
    EXPECT_EQ(records[0].FindInt("n").has_value(), c.present);
  }
}

TEST(JsonRecordsTest, OtherValuesKeepTheirText) {
  const auto records = JsonRecords::Parse(R"([{"o": {"k": 1}, "l": [1, 2], "b": true, "s": "x]y"}])");
  ASSERT_EQ(records.size(), 1u);
  // Nested values are written out again without spaces, so the text can differ from the input.
  EXPECT_EQ(records[0].GetString("o"), R"({"k":1})");
  EXPECT_EQ(records[0].GetString("l"), "[1,2]");
  EXPECT_TRUE(records[0].GetBool("b"));
  // A bracket inside a string does not end the array.
  EXPECT_EQ(records[0].GetString("s"), "x]y");
}

TEST(JsonRecordsTest, ItemsThatAreNotRecordsKeepTheirPlace) {
  WarningCount warnings;
  const auto records = JsonRecords::Parse(R"([1, {"username": "Ana"}, "x"])");
  // The record for "Ana" keeps index 1, so positions still match the input.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(records[0].fields().empty());
  EXPECT_EQ(records[1].GetString("username"), "Ana");
  EXPECT_EQ(warnings.count, 2);
}

TEST(JsonRecordsTest, EmptyArrayIsNoRecordsWithoutAWarning) {
  WarningCount warnings;
  EXPECT_TRUE(JsonRecords::Parse("[]").empty());
  EXPECT_TRUE(JsonRecords::Parse(" [ ] \n").empty());
  EXPECT_EQ(warnings.count, 0);
}

TEST(JsonRecordsTest, MalformedInputGivesNothingAndALogLine) {
  // The brackets balance in both strings, so it is the depth that gets them refused; 50 levels
  // inside a field are already too many.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepInRecord = "[{\"a\": " + std::string(50, '[') + std::string(50, ']') + "}]";
  // The length of 11 keeps the zero byte and the bracket after it in the string, which would
  // otherwise end at the zero. The \xff\xfe bytes are not valid UTF-8.
  const std::string inputs[] = {
      "",
      "   ",
      "User does not exists",
      "No matches",
      "[",
      "[{\"a\": 1}",
      "[{\"a\": 1}][{\"b\": 2}]",  // glued arrays are split by the caller first
      "{\"a\": 1}",
      "null",
      "\"text\"",
      "[{\"a\": 1,}]",
      std::string("[{\"a\": \"\xff\xfe\"}]"),
      std::string("[{\"a\": 1}\0]", 11),
      deep,
      deepInRecord,
  };
  for (const std::string& input : inputs) {
    // Cut short because one input is 200000 characters long.
    SCOPED_TRACE(input.substr(0, 40));
    // Made anew for each input, so the count of 1 holds for each and is not a total.
    WarningCount warnings;
    EXPECT_TRUE(JsonRecords::Parse(input).empty());
    EXPECT_EQ(warnings.count, 1);
  }
}

}  // namespace
