/*
 * Exercises the tagged save API through real stores: values are written under paths such as
 * "Bob.txt?tag=Name" and come back through typed loads, existence checks and ordered tag lists.
 * The data folder and the stores are process-wide state, so the fixture swaps in a temporary
 * folder before a test and puts the earlier one back afterwards. Many tests call Stores::Reopen
 * between saving and loading, which makes the loads depend on what reached the database file. A
 * listener on the log shows which operations must stay silent and which must warn.
 */
#include "platform/SaveStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::Color;
using eng::SaveFiles;
using Strings = std::vector<std::string>;

// The listener holds `this`, so the object must stay at one address while registered; a copy would
// also remove the same id twice. Members are destroyed after the destructor body, so the listener
// is gone before `lines` is.
struct LogCapture {
  LogCapture() {
    id = eng::Log::AddListener([this](const eng::LogLine& line) { lines.push_back(line); });
  }
  ~LogCapture() { eng::Log::RemoveListener(id); }
  int id = 0;
  std::vector<eng::LogLine> lines;
};

// Each test gets its own data folder and a closed store, so it opens what the test put there.
class SaveFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = eng::DataFolder::Path();
    eng::DataFolder::Set(dir_.path());
    // Reopening after the folder change makes the next access use the temporary folder. The file
    // is opened on first use, which the damaged-file test relies on: it writes saves.db after
    // SetUp has run.
    eng::Stores::Reopen();
  }
  void TearDown() override {
    // The stores close while the data folder is still the test's own. dir_ is a member, so it is
    // destroyed only after TearDown has returned.
    eng::Stores::Close();
    eng::DataFolder::Set(previous_);
  }

  testsupport::TempDir dir_;
  fs::path previous_;
};

TEST_F(SaveFilesTest, MissingEntriesGiveDefaultsAndLogNothing) {
  LogCapture log;
  // Gives Fighter.txt one tag, so the paths below cover a missing file, a missing tag in a present
  // file, and a missing file named without a tag.
  SaveFiles::Save("Fighter.txt?tag=Name", "Bob");
  for (const char* path : {"Nothing.txt?tag=Name", "Fighter.txt?tag=Health", "Nothing.txt"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(SaveFiles::Exists(path));
    EXPECT_EQ(SaveFiles::LoadString(path), "");
    EXPECT_EQ(SaveFiles::LoadString(path, "none"), "none");
    EXPECT_EQ(SaveFiles::LoadInt(path), 0);
    EXPECT_EQ(SaveFiles::LoadInt(path, 5), 5);
    EXPECT_EQ(SaveFiles::LoadFloat(path, 1.5f), 1.5f);
    EXPECT_FALSE(SaveFiles::LoadBool(path));
    EXPECT_TRUE(SaveFiles::LoadBool(path, true));
    EXPECT_EQ(SaveFiles::LoadColor(path, Color(0.1f, 0.2f, 0.3f, 0.4f)), Color(0.1f, 0.2f, 0.3f, 0.4f));
  }
  EXPECT_TRUE(SaveFiles::TagsOf("Nothing.txt").empty());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveFilesTest, EveryTypeSurvivesReopen) {
  // Quotes, a semicolon, a comment mark, a newline and a two-byte UTF-8 character, used below as
  // file name, tag and value at once. Text pasted into an SQL statement instead of bound to it
  // would break on this.
  const std::string awkward = "O'Neil\"; DROP TABLE entries; --\n\xC3\xA9";
  SaveFiles::Save("Bob.txt?tag=Name", std::string("Bob"));
  SaveFiles::Save("Bob.txt?tag=Surname", "Smith");  // a literal stays a string, not a bool
  SaveFiles::Save("Bob.txt?tag=Height", 3);
  SaveFiles::Save("Bob.txt?tag=Min", INT_MIN);
  // 0.1f has no exact binary value and the check below compares with plain equality, so the stored
  // form must give back the very same float.
  SaveFiles::Save("Bob.txt?tag=Health", 0.1f);
  SaveFiles::Save("Bob.txt?tag=PantsBool", true);
  SaveFiles::Save("Bob.txt?tag=haircolor", Color(0.1f, 0.25f, 1.0f / 3.0f, 0.5f));
  SaveFiles::Save("Bob.txt?tag=Empty", "");
  SaveFiles::Save(awkward + "?tag=" + awkward, awkward);
  SaveFiles::Save("Bob.txt?tag=Boosts", 1);
  SaveFiles::Save("Bob.txt?tag=Boosts", 4);  // the last save wins

  eng::Stores::Reopen();
  EXPECT_TRUE(SaveFiles::Exists("Bob.txt"));
  EXPECT_EQ(SaveFiles::LoadString("Bob.txt?tag=Name"), "Bob");
  EXPECT_EQ(SaveFiles::LoadString("Bob.txt?tag=Surname"), "Smith");
  EXPECT_EQ(SaveFiles::LoadInt("Bob.txt?tag=Height"), 3);
  EXPECT_EQ(SaveFiles::LoadInt("Bob.txt?tag=Min"), INT_MIN);
  EXPECT_EQ(SaveFiles::LoadFloat("Bob.txt?tag=Health"), 0.1f);
  EXPECT_TRUE(SaveFiles::LoadBool("Bob.txt?tag=PantsBool"));
  EXPECT_EQ(SaveFiles::LoadColor("Bob.txt?tag=haircolor"), Color(0.1f, 0.25f, 1.0f / 3.0f, 0.5f));
  EXPECT_TRUE(SaveFiles::Exists("Bob.txt?tag=Empty"));
  // The default "x" tells a stored empty string from a missing entry, which would return "x".
  EXPECT_EQ(SaveFiles::LoadString("Bob.txt?tag=Empty", "x"), "");
  EXPECT_EQ(SaveFiles::LoadString(awkward + "?tag=" + awkward), awkward);
  EXPECT_EQ(SaveFiles::LoadInt("Bob.txt?tag=Boosts"), 4);
}

// One stored value read back as every type; nullopt means "the default comes back".
struct ConversionCase {
  // Becomes the last part of the GoogleTest test name, so it must be unique in the suite and use
  // only letters, digits and underscores.
  const char* name;
  std::function<void(const std::string&)> save;
  std::optional<int> asInt;
  std::optional<float> asFloat;
  std::optional<bool> asBool;
  // Not optional, because every stored value has a text form: the string load never falls back to
  // its default here.
  std::string asString;
};

// Adds WithParamInterface rather than deriving from TestWithParam, because the fixture already
// brings in ::testing::Test and a second copy of that base would be ambiguous.
class SaveFilesConversionTest : public SaveFilesTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(SaveFilesConversionTest, LoadsAsEveryType) {
  const ConversionCase& c = GetParam();
  const std::string path = "Conv.txt?tag=Value";
  c.save(path);
  // -77 and -7.5 are not expected values of any case, so getting one back can only mean that the
  // load fell back to its default.
  EXPECT_EQ(SaveFiles::LoadInt(path, -77), c.asInt.value_or(-77));
  EXPECT_EQ(SaveFiles::LoadFloat(path, -7.5f), c.asFloat.value_or(-7.5f));
  // A bool has no spare value to mark the fallback, so it is loaded with both defaults: a
  // convertible value gives the same answer twice, while "abc" gives false and then true.
  EXPECT_EQ(SaveFiles::LoadBool(path, false), c.asBool.value_or(false));
  EXPECT_EQ(SaveFiles::LoadBool(path, true), c.asBool.value_or(true));
  EXPECT_EQ(SaveFiles::LoadString(path, "default"), c.asString);
}

template <typename T>
std::function<void(const std::string&)> Saving(T value) {
  // Captures by value because the call happens long after Saving has returned. For a literal, T is
  // const char*, so the pointer is copied; it stays valid since literals live as long as the
  // program.
  return [value](const std::string& path) { SaveFiles::Save(path, value); };
}

// Floats round to the nearest int with halves away from zero (2.5 to 3, -2.5 to -3), and 3e9 is
// held at INT_MAX. The bool comes from the value before rounding: 0.1 loads as int 0 but as true.
// Text counts as a number only when all of it is one, apart from surrounding spaces: " 7 " gives
// 7, "12abc" gives the default. A stored bool converts to 1 or 0, yet the text "True" converts to
// a bool only.
INSTANTIATE_TEST_SUITE_P(
    SaveFiles, SaveFilesConversionTest,
    ::testing::Values(ConversionCase{"Int", Saving(42), 42, 42.0f, true, "42"},
                      ConversionCase{"IntZero", Saving(0), 0, 0.0f, false, "0"},
                      ConversionCase{"IntNegative", Saving(-3), -3, -3.0f, true, "-3"},
                      ConversionCase{"FloatHalfRoundsAway", Saving(2.5f), 3, 2.5f, true, "2.5"},
                      ConversionCase{"FloatNegativeHalf", Saving(-2.5f), -3, -2.5f, true, "-2.5"},
                      ConversionCase{"FloatTenth", Saving(0.1f), 0, 0.1f, true, "0.1"},
                      ConversionCase{"FloatBeyondInt", Saving(3e9f), INT_MAX, 3e9f, true, "3e+09"},
                      ConversionCase{"BoolTrue", Saving(true), 1, 1.0f, true, "true"},
                      ConversionCase{"BoolFalse", Saving(false), 0, 0.0f, false, "false"},
                      ConversionCase{"TextInt", Saving("12"), 12, 12.0f, true, "12"},
                      ConversionCase{"TextPadded", Saving(" 7 "), 7, 7.0f, true, " 7 "},
                      ConversionCase{"TextFloat", Saving("2.6"), 3, 2.6f, true, "2.6"},
                      ConversionCase{"TextPlus", Saving("+5"), 5, 5.0f, true, "+5"},
                      ConversionCase{"TextZero", Saving("0"), 0, 0.0f, false, "0"},
                      ConversionCase{"TextTrue", Saving("True"), std::nullopt, std::nullopt, true, "True"},
                      ConversionCase{"TextFalse", Saving("false"), std::nullopt, std::nullopt, false, "false"},
                      ConversionCase{"TextWord", Saving("abc"), std::nullopt, std::nullopt, std::nullopt, "abc"},
                      ConversionCase{"TextNumberThenWord", Saving("12abc"), std::nullopt, std::nullopt, std::nullopt,
                                     "12abc"},
                      ConversionCase{"TextEmpty", Saving(""), std::nullopt, std::nullopt, std::nullopt, ""},
                      ConversionCase{"Color", Saving(Color(0.5f, 0.25f, 1.0f, 1.0f)), std::nullopt, std::nullopt,
                                     std::nullopt, "0.5,0.25,1,1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFilesTest, ColorsLoadFromColorOrColorText) {
  // Differs from every colour saved below, so a fallback cannot pass for a successful load.
  const Color def(0.9f, 0.9f, 0.9f, 0.9f);
  SaveFiles::Save("C.txt?tag=Text4", "0.5, 0.25, 1, 0");
  SaveFiles::Save("C.txt?tag=Text3", "0.5,0.25,1");
  SaveFiles::Save("C.txt?tag=TooFew", "0.5,0.25");
  SaveFiles::Save("C.txt?tag=TooMany", "1,1,1,1,1");
  SaveFiles::Save("C.txt?tag=Int", 1);
  // Channels that are hard to write as text: 1/3 has no finite decimal form, 1e-7 is tiny, and
  // 123456.78 loses its fraction when printed with six significant digits.
  SaveFiles::Save("C.txt?tag=Odd", Color(1.0f / 3.0f, 1e-7f, 123456.78f, 0.0f));
  EXPECT_EQ(SaveFiles::LoadColor("C.txt?tag=Text4", def), Color(0.5f, 0.25f, 1.0f, 0.0f));
  // With three numbers the alpha becomes 1; two or five numbers are refused as a whole instead of
  // being filled up or cut.
  EXPECT_EQ(SaveFiles::LoadColor("C.txt?tag=Text3", def), Color(0.5f, 0.25f, 1.0f, 1.0f));
  EXPECT_EQ(SaveFiles::LoadColor("C.txt?tag=TooFew", def), def);
  EXPECT_EQ(SaveFiles::LoadColor("C.txt?tag=TooMany", def), def);
  EXPECT_EQ(SaveFiles::LoadColor("C.txt?tag=Int", def), def);
  // A colour's text form reads back as the same colour.
  SaveFiles::Save("C.txt?tag=Copy", SaveFiles::LoadString("C.txt?tag=Odd"));
  EXPECT_EQ(SaveFiles::LoadColor("C.txt?tag=Copy"), Color(1.0f / 3.0f, 1e-7f, 123456.78f, 0.0f));
}

TEST_F(SaveFilesTest, FileNamesAndTagsAreCaseSensitive) {
  SaveFiles::Save("My_Cyber_League.txt?tag=Stage", 1);
  SaveFiles::Save("MY_Cyber_League.txt?tag=Stage", 2);
  SaveFiles::Save("MY_Cyber_League.txt?tag=stage", 3);
  eng::Stores::Reopen();
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League.txt?tag=Stage"), 1);
  EXPECT_EQ(SaveFiles::LoadInt("MY_Cyber_League.txt?tag=Stage"), 2);
  EXPECT_EQ(SaveFiles::LoadInt("MY_Cyber_League.txt?tag=stage"), 3);
  // This spelling matches neither saved file, so it must not find either of them.
  EXPECT_FALSE(SaveFiles::Exists("my_cyber_league.txt"));

  SaveFiles::Delete("MY_Cyber_League.txt");
  eng::Stores::Reopen();
  EXPECT_FALSE(SaveFiles::Exists("MY_Cyber_League.txt"));
  EXPECT_EQ(SaveFiles::LoadInt("My_Cyber_League.txt?tag=Stage"), 1);
}

TEST_F(SaveFilesTest, DeleteRemovesATagOrTheWholeFile) {
  SaveFiles::Save("Run.txt?tag=Stage", 4);
  SaveFiles::Save("Run.txt?tag=Name", "Bob");
  SaveFiles::Save("Other.txt?tag=Stage", 9);

  SaveFiles::Delete("Run.txt?tag=Stage");
  eng::Stores::Reopen();
  EXPECT_FALSE(SaveFiles::Exists("Run.txt?tag=Stage"));
  EXPECT_TRUE(SaveFiles::Exists("Run.txt?tag=Name"));
  EXPECT_TRUE(SaveFiles::Exists("Run.txt"));

  // Puts the second tag back, so deleting the file has two entries to remove.
  SaveFiles::Save("Run.txt?tag=Stage", 5);
  SaveFiles::Delete("Run.txt");
  eng::Stores::Reopen();
  EXPECT_FALSE(SaveFiles::Exists("Run.txt"));
  EXPECT_FALSE(SaveFiles::Exists("Run.txt?tag=Name"));
  EXPECT_EQ(SaveFiles::LoadInt("Other.txt?tag=Stage"), 9);

  // A file lives as long as it has tags.
  SaveFiles::Delete("Other.txt?tag=Stage");
  // Checked without a reopen: removing the last tag must show at once in the open store.
  EXPECT_FALSE(SaveFiles::Exists("Other.txt"));
}

TEST_F(SaveFilesTest, DeletingWhatDoesNotExistChangesNothing) {
  SaveFiles::Save("Run.txt?tag=Stage", 4);
  SaveFiles::Save("Run.txt?tag=Name", "Bob");
  LogCapture log;
  SaveFiles::Delete("Missing.txt");
  SaveFiles::Delete("Missing.txt?tag=Stage");
  SaveFiles::Delete("Run.txt?tag=Missing");
  // An empty tag means the file's untagged value, not the whole file. Run.txt has no such value,
  // so nothing goes, whereas "Run.txt" alone would delete both tags.
  SaveFiles::Delete("Run.txt?tag=");
  SaveFiles::Delete("run.txt");
  eng::Stores::Reopen();
  EXPECT_EQ(SaveFiles::TagsOf("Run.txt"), (Strings{"Stage", "Name"}));
  EXPECT_EQ(SaveFiles::LoadInt("Run.txt?tag=Stage"), 4);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveFilesTest, DeleteAllEmptiesTheStore) {
  SaveFiles::Save("A.txt?tag=X", 1);
  SaveFiles::Save("B.txt?tag=Y", 2);
  SaveFiles::DeleteAll();
  eng::Stores::Reopen();
  EXPECT_FALSE(SaveFiles::Exists("A.txt"));
  EXPECT_FALSE(SaveFiles::Exists("B.txt"));
  // The store must stay usable after being emptied, and the new file must list only its new tag.
  SaveFiles::Save("A.txt?tag=X", 3);
  EXPECT_EQ(SaveFiles::TagsOf("A.txt"), Strings{"X"});
}

TEST_F(SaveFilesTest, TagsKeepTheOrderTheyWereFirstSaved) {
  const char* registry = "ALL_MY_FIGHTERS.txt";
  SaveFiles::Save("ALL_MY_FIGHTERS.txt?tag=Zed", "Zed");
  SaveFiles::Save("ALL_MY_FIGHTERS.txt?tag=Abe", "Abe");
  SaveFiles::Save("ALL_MY_FIGHTERS.txt?tag=Max", "Max");
  SaveFiles::Save("Other.txt?tag=Between", 1);        // other files do not disturb the order
  SaveFiles::Save("ALL_MY_FIGHTERS.txt?tag=Zed", 7);  // an overwrite keeps its place, even as another type
  SaveFiles::Delete("ALL_MY_FIGHTERS.txt?tag=Abe");
  SaveFiles::Save("ALL_MY_FIGHTERS.txt?tag=Abe", "Abe");  // saved anew: now last
  EXPECT_EQ(SaveFiles::TagsOf(registry), (Strings{"Zed", "Max", "Abe"}));

  eng::Stores::Reopen();
  SaveFiles::Save("ALL_MY_FIGHTERS.txt?tag=Bea", "Bea");  // after a reopen new tags still go last
  EXPECT_EQ(SaveFiles::TagsOf(registry), (Strings{"Zed", "Max", "Abe", "Bea"}));
  // Values come in the same order as the tags. Zed's entry now holds the int 7, which is returned
  // in its text form.
  EXPECT_EQ(SaveFiles::LoadStringsOf(registry), (Strings{"7", "Max", "Abe", "Bea"}));
  EXPECT_TRUE(SaveFiles::LoadStringsOf("Missing.txt").empty());
}

TEST_F(SaveFilesTest, PathWithoutTagUsesTheFilesUntaggedValue) {
  SaveFiles::Save("Plain.txt", "whole");
  SaveFiles::Save("Split.txt?tag=a?tag=b", 1);  // only the first mark splits
  eng::Stores::Reopen();
  EXPECT_TRUE(SaveFiles::Exists("Plain.txt"));
  EXPECT_EQ(SaveFiles::LoadString("Plain.txt"), "whole");
  EXPECT_EQ(SaveFiles::LoadString("Plain.txt?tag="), "whole");
  // The untagged value is listed as a tag with an empty name, so code that walks the tags must
  // expect "".
  EXPECT_EQ(SaveFiles::TagsOf("Plain.txt"), Strings{""});
  EXPECT_EQ(SaveFiles::TagsOf("Split.txt"), Strings{"a?tag=b"});
}

TEST_F(SaveFilesTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  const fs::path db = dir_.path() / "saves.db";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the store first opens it.
  std::ofstream(db, std::ios::binary) << "definitely not a database";
  LogCapture log;
  // This first access opens the store: it meets the damaged file, moves it aside and then answers
  // from an empty one.
  EXPECT_FALSE(SaveFiles::Exists("ALL_MY_FIGHTERS.txt"));
  // An ASSERT, because the next lines index the first entry and must not run on an empty list.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, eng::LogLevel::Warning);
  EXPECT_NE(log.lines[0].text.find("saves.db"), std::string::npos);

  int moved = 0;
  for (const auto& e : fs::directory_iterator(dir_.path())) {
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // name is left open.
    if (e.path().filename().string().rfind("saves.db.corrupt-", 0) != 0) continue;
    ++moved;
    std::ifstream in(e.path());
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "definitely not a database");
  }
  EXPECT_EQ(moved, 1);

  SaveFiles::Save("ALL_MY_FIGHTERS.txt?tag=Bob", "Bob");
  eng::Stores::Reopen();
  EXPECT_EQ(SaveFiles::LoadString("ALL_MY_FIGHTERS.txt?tag=Bob"), "Bob");
  // Still the one warning from the start: the replacement file reopened without a complaint.
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace

namespace {
TEST_F(SaveFilesTest, NamesThatCouldReachOtherFilesAreRefusedWithALogLine) {
  LogCapture log;
  // The explicit length of 8 (3 + 1 + 4) keeps the NUL and what follows it; without it the string
  // would end after "Bad".
  const std::string withNul = std::string("Bad\0Name", 8) + ".txt?tag=Power";
  for (const std::string bad : {std::string("../escape.txt?tag=Power"), std::string("dir/Name.txt?tag=Power"),
                                std::string("a\\b.txt?tag=Power"), withNul}) {
    SaveFiles::Save(bad, 5);
    EXPECT_FALSE(SaveFiles::Exists(bad));
    EXPECT_EQ(SaveFiles::LoadInt(bad, 7), 7) << "the caller gets the default";
    SaveFiles::Delete(bad);
  }
  // Four names are tried with several calls each, so at least one line per name is required and
  // the exact number is left open.
  EXPECT_GE(log.lines.size(), 4u);
  EXPECT_EQ(log.lines.front().level, eng::LogLevel::Warning);
  SaveFiles::Save("Good Name.txt?tag=Power", 5);
  EXPECT_EQ(SaveFiles::LoadInt("Good Name.txt?tag=Power"), 5);
}
}  // namespace
