/*
 * Tests how a FighterStats becomes a save record of named tags and how the record is applied to
 * another FighterStats. Most tests write with fighter_record::Write or WriteTags, or save tags
 * directly, then check the stored tags through SaveFiles addresses such as
 * "Ivo_Test.txt?tag=Health" or call Read and compare fields. A ReaderVariant passed to Read
 * decides which tags are taken, how missing shorts are recognised and when the ownership flags are
 * set. The save store is shared by the whole test program, so the fixture empties it before each
 * test. The last two tests cover refused names and the owned_fighters registry, which keeps its
 * entries in the same store.
 */
#include "fighters/FighterRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"

namespace {

using eng::SaveFiles;
using Strings = std::vector<std::string>;

// Collects the text of each log line written while the object is alive. The listener captures
// this, so the object must stay where it was built, and the destructor has to unregister it before
// lines is destroyed.
struct LogCapture {
  LogCapture() {
    id = eng::Log::AddListener([this](const eng::LogLine& line) { lines.push_back(line.text); });
  }
  ~LogCapture() { eng::Log::RemoveListener(id); }
  // Matches a part of a line, so a test can look for one word such as "Refused" without fixing the
  // whole message.
  bool Has(const std::string& part) const {
    for (const auto& l : lines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  int id = 0;
  std::vector<std::string> lines;
};

// Gives each test an empty store and a fighter with known values.
class FighterRecordTest : public ::testing::Test {
 protected:
  // Saving a tag leaves the other tags of a file in place, so leftovers from an earlier test would
  // change the tag lists and orders compared here.
  void SetUp() override { SaveFiles::DeleteAll(); }

  // Fields not set here, such as beardColor, PantsBool and the derived texts, keep their defaults.
  // The five stats are multiples of a hundred, so a tenth of each is a whole number and can be
  // compared exactly.
  static FighterStats Sample() {
    FighterStats f;
    f.Name = "Ivo_Test";
    f.ShownName = "Ivo";
    f.Surname = "Test";
    f.Skin_Name = "Skin Tan";
    f.CountryName = "PL";
    f.Shorts_Name = "Shorts Red";
    f.Gloves_Name = "Gloves Red";
    f.Eyes_Name = "Eye Blue";
    f.NormalMap_Name = "Body Normal";
    f.SpecularMap_Name = "Body Specular";
    f.Tattoo_Name = "Tiger";
    f.Hair_Name = "Hair Buzz";
    f.Beard_Name = "Beard 2";
    f.Height = 183;
    f.Fat = 12;
    f.Muscle = 44;
    f.Afrof = 30;
    f.Chinesef = 10;
    f.Health = 2000;
    f.Power = 1500;
    f.Speed = 1200;
    f.Stamina = 1100;
    f.Defense = 900;
    f.IdleFloat = 2;
    f.weightclass = WeightClass::Middleweight;
    // This enumerator is number 7, and its stored text is "OLD SCHOOL".
    f.fightingStyle = FightingStyle::OLD_SCHOOLD;
    f.haircolor = HairColor::Ginger;
    return f;
  }
};

TEST_F(FighterRecordTest, WriterStoresEveryTagInOrderAtOneTenthUnlessFinal) {
  FighterStats f = Sample();
  fighter_record::Write(f, "Ivo_Test", false);
  // Eyes_Name is absent because the call above leaves out the fourth argument, which adds it.
  // Saved files depend on this sequence, so a new tag in the table has to be added here at the
  // same place.
  const Strings order = {"Name",
                         "ShownName",
                         "Skin_Name",
                         "Surname",
                         "CountryName",
                         "Prefab_MeshName",
                         "PantsBool",
                         "Shorts_Name",
                         "Gloves_Name",
                         "ColorEnum",
                         "ColorEnum_Beard",
                         "NormalMap_Name",
                         "SpecularMap_Name",
                         "Tattoo_Name",
                         "Hair_Name",
                         "Beard_Name",
                         "Height",
                         "Fat",
                         "Muscle",
                         "Afro",
                         "Chinese",
                         "Health",
                         "Power",
                         "Speed",
                         "Stamina",
                         "Defense",
                         "IdleFloat",
                         "weightclass",
                         "fightingStyleInt",
                         "fightingStyle",
                         "haircolor"};
  // Comparing the vectors checks the set of tags and their order in one step.
  EXPECT_EQ(SaveFiles::TagsOf("Ivo_Test.txt"), order);
  // A record that is not final holds a tenth of each stat: 2000 becomes 200 here and a Defense of
  // 900 becomes 90. Height and the other body values are not scaled.
  EXPECT_EQ(SaveFiles::LoadFloat("Ivo_Test.txt?tag=Health"), 200);
  EXPECT_EQ(SaveFiles::LoadFloat("Ivo_Test.txt?tag=Defense"), 90);
  // Both colour tags take the number of the hair colour, 11 for Ginger, since Sample sets no beard
  // colour.
  EXPECT_EQ(SaveFiles::LoadInt("Ivo_Test.txt?tag=ColorEnum"), 11);
  EXPECT_EQ(SaveFiles::LoadInt("Ivo_Test.txt?tag=ColorEnum_Beard"), 11);
  // Sample sets just the enumeration, so this text must have been derived from it by the writer.
  EXPECT_EQ(SaveFiles::LoadString("Ivo_Test.txt?tag=weightclass"), "Middleweight");
  EXPECT_EQ(SaveFiles::LoadInt("Ivo_Test.txt?tag=fightingStyleInt"), 7);
  EXPECT_EQ(SaveFiles::LoadString("Ivo_Test.txt?tag=fightingStyle"), "OLD SCHOOL");

  // With the final flag set the stats are stored unscaled, 2000 staying 2000.
  fighter_record::Write(f, "Ivo_Final", true);
  EXPECT_EQ(SaveFiles::LoadFloat("Ivo_Final.txt?tag=Health"), 2000);
  EXPECT_EQ(SaveFiles::LoadFloat("Ivo_Final.txt?tag=Speed"), 1200);
}

TEST_F(FighterRecordTest, WriterDerivesTheStyleNameAndKeepsOtherOwnersTags) {
  // These two tags exist before the record is written. Write has to update its own tags in place
  // and not replace the file, or both would be lost.
  SaveFiles::Save("Ivo_Test.txt?tag=Eyes_Name", "Eye Green");
  SaveFiles::Save("Ivo_Test.txt?tag=Boosts", 4);
  FighterStats f = Sample();
  f.FightinStyle_String = "Old School Masters";  // a style screen's display name
  fighter_record::Write(f, "Ivo_Test", true);
  EXPECT_EQ(SaveFiles::LoadString("Ivo_Test.txt?tag=fightingStyle"), "OLD SCHOOL");
  // The fighter itself has "Eye Blue", so the old value shows that Write leaves the eyes alone
  // unless asked for them.
  EXPECT_EQ(SaveFiles::LoadString("Ivo_Test.txt?tag=Eyes_Name"), "Eye Green");
  EXPECT_EQ(SaveFiles::LoadInt("Ivo_Test.txt?tag=Boosts"), 4);

  // The writers of whole new fighters put the eyes right after the gloves.
  fighter_record::Write(f, "Ivo_New", false, true);
  const Strings tags = SaveFiles::TagsOf("Ivo_New.txt");
  // Stops the test before the indexing below could run past the end of a short list.
  ASSERT_GT(tags.size(), 10u);
  EXPECT_EQ(tags[8], "Gloves_Name");
  // Index 9 held ColorEnum in the order without eyes; asking for the eyes moves it and the later
  // tags down by one.
  EXPECT_EQ(tags[9], "Eyes_Name");
  EXPECT_EQ(SaveFiles::LoadString("Ivo_New.txt?tag=Eyes_Name"), "Eye Blue");
}

TEST_F(FighterRecordTest, ReaderAppliesTheRecordAtRecordScale) {
  FighterStats source = Sample();
  // Written as not final, so the stats in the record are a tenth of those in source, and with the
  // eyes included.
  fighter_record::Write(source, "Ivo_Test", false, true);

  FighterStats f;  // a template with other values
  // Differs from the Middleweight in the record, so the last weight check can tell a kept value
  // from a loaded one.
  f.weightclass = WeightClass::Heavyweight;
  fighter_record::Read(f, "Ivo_Test");
  EXPECT_EQ(f.Name, "Ivo_Test");
  EXPECT_EQ(f.Surname, "Test");
  EXPECT_EQ(f.Health, 200);  // never multiplied back
  EXPECT_EQ(f.Defense, 90);
  EXPECT_EQ(f.Height, 183);
  EXPECT_EQ(f.haircolor, HairColor::Ginger);
  EXPECT_EQ(f.Eyes_Name, "Eye Blue");
  EXPECT_EQ(f.Tattoo_Name, "Tiger");
  EXPECT_EQ(f.Afrof, 30);
  EXPECT_EQ(f.fightingStyle, FightingStyle::OLD_SCHOOLD);
  EXPECT_EQ(f.FightinStyle_String, "OLD SCHOOL");
  EXPECT_EQ(f.WeightClassString, "Middleweight");
  EXPECT_EQ(f.weightclass, WeightClass::Heavyweight);  // the enumeration is not stored back
  // PantsBool true means that no shorts are worn; the record names "Shorts Red", so it comes out
  // false.
  EXPECT_FALSE(f.PantsBool);
  // The reader sets both flags itself, based on the file name and the variant, and not from a tag.
  EXPECT_TRUE(f.QuickFight);
  EXPECT_TRUE(f.YourFighter);
}

TEST_F(FighterRecordTest, MissingTagsKeepTheTemplatesValues) {
  // A record with just two tags. Fields whose tag is missing must keep what the template gave
  // them, so the values set below differ from the defaults.
  SaveFiles::Save("Half.txt?tag=Name", "Half");
  SaveFiles::Save("Half.txt?tag=Health", 150.0f);
  FighterStats f;
  f.Afrof = 55;
  f.Chinesef = 25;
  f.Height = 188;
  f.Skin_Name = "Skin Dark";
  f.Eyes_Name = "Eye Gray";
  f.haircolor = HairColor::Blue;
  fighter_record::Read(f, "Half");
  EXPECT_EQ(f.Health, 150);
  // No Power tag is stored and the test sets none, so this is the default of FighterStats.
  EXPECT_EQ(f.Power, 100);
  EXPECT_EQ(f.Afrof, 55);
  EXPECT_EQ(f.Chinesef, 25);
  EXPECT_EQ(f.Height, 188);
  EXPECT_EQ(f.Skin_Name, "Skin Dark");
  EXPECT_EQ(f.Eyes_Name, "Eye Gray");
  EXPECT_EQ(f.haircolor, HairColor::Blue);
  // No shorts named: no shorts worn, whatever was stored.
  EXPECT_TRUE(f.PantsBool);
}

TEST_F(FighterRecordTest, EachReaderCopyDecidesTheShortsItsOwnWay) {
  // One row per marker and variant; noShorts is the PantsBool expected after reading.
  struct Case {
    const char* shorts;
    const fighter_record::ReaderVariant* variant;
    const char* reader;
    bool noShorts;
  };
  // Each variant has its own marker for no shorts. "NoShorts" counts for the canonical reader but
  // is an ordinary name to the fight set-up and the pre-fight panel, while "NoPants" counts for
  // the panel and not for the canonical reader.
  const Case cases[] = {
      {"NoShorts", &fighter_record::kCanonical, "canonical", true},
      {"NoShorts", &fighter_record::kFightSetUp, "fight set-up", false},
      {"NoShorts", &fighter_record::kPreFightPanel, "pre-fight panel", false},
      {"NoPants", &fighter_record::kPreFightPanel, "pre-fight panel", true},
      {"NoPants", &fighter_record::kCanonical, "canonical", false},
      {"", &fighter_record::kFightSetUp, "fight set-up", true},
      {"Shorts Red", &fighter_record::kCanonical, "canonical", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reader) + " with '" + c.shorts + "'");
    SaveFiles::Save("Pants.txt?tag=Shorts_Name", c.shorts);
    // Stores the opposite of the expected answer, so a reader that copied the PantsBool tag
    // instead of applying its shorts rule would fail each row.
    SaveFiles::Save("Pants.txt?tag=PantsBool", !c.noShorts);
    FighterStats f;
    fighter_record::Read(f, "Pants", *c.variant);
    EXPECT_EQ(f.PantsBool, c.noShorts);
  }
}

TEST_F(FighterRecordTest, ReaderCopiesSkipTheirTagsAndSetTheOwnFlagsByName) {
  FighterStats source = Sample();
  // One ordinary name and the two names that the ownership rule treats specially.
  for (const char* file : {"Ivo_Test", "My_Multiplayer_Fighter", "MultiplayerOpponent"}) {
    fighter_record::Write(source, file, false, true);
  }
  FighterStats fight;
  // The record holds "Tiger", so "Kept" survives only if the variant skips the tag.
  fight.Tattoo_Name = "Kept";
  fighter_record::Read(fight, "Ivo_Test", fighter_record::kFightSetUp);
  EXPECT_EQ(fight.Tattoo_Name, "Kept");
  EXPECT_EQ(fight.Eyes_Name, "Eye Blue");

  FighterStats panel;
  panel.Eyes_Name = "Kept";
  fighter_record::Read(panel, "Ivo_Test", fighter_record::kPreFightPanel);
  EXPECT_EQ(panel.Eyes_Name, "Kept");

  FighterStats career;
  fighter_record::Read(career, "Ivo_Test", fighter_record::kCareerScreen);
  EXPECT_EQ(career.Afrof, 0);
  // This variant skips the numeric style tag but still reads the text tag, so the enumeration
  // stays at its default while the string says "OLD SCHOOL".
  EXPECT_EQ(career.fightingStyle, FightingStyle::CLASSIC);
  EXPECT_EQ(career.FightinStyle_String, "OLD SCHOOL");

  struct FlagCase {
    const char* file;
    const fighter_record::ReaderVariant* variant;
    bool flags;
  };
  // The canonical reader leaves the flags off for both multiplayer names. The fight set-up and the
  // move screen set them for the opponent's file, and the move screen still leaves them off for
  // My_Multiplayer_Fighter.
  const FlagCase flagCases[] = {
      {"Ivo_Test", &fighter_record::kCanonical, true},
      {"My_Multiplayer_Fighter", &fighter_record::kCanonical, false},
      {"MultiplayerOpponent", &fighter_record::kCanonical, false},
      {"MultiplayerOpponent", &fighter_record::kFightSetUp, true},
      {"MultiplayerOpponent", &fighter_record::kMoveScreen, true},
      {"My_Multiplayer_Fighter", &fighter_record::kMoveScreen, false},
  };
  for (const FlagCase& c : flagCases) {
    SCOPED_TRACE(c.file);
    FighterStats f;
    fighter_record::Read(f, c.file, *c.variant);
    EXPECT_EQ(f.QuickFight, c.flags);
    EXPECT_EQ(f.YourFighter, c.flags);
  }
}

// Every reader copy reads the table's tags but the ones it names, and only those: a fighter whose
// every field differs from the record shows which tags arrived.
TEST_F(FighterRecordTest, EachReaderReadsTheTableButTheTagsItLeaves) {
  // The field left lists the tags that the variant must not apply; the others marked readBack in
  // the table must arrive.
  struct Case {
    const char* reader;
    const fighter_record::ReaderVariant* variant;
    std::vector<std::string_view> left;
  };
  const Case cases[] = {
      {"canonical", &fighter_record::kCanonical, {}},
      {"fight set-up", &fighter_record::kFightSetUp, {"Tattoo_Name"}},
      {"selection", &fighter_record::kSelectionScreen, {"Shorts_Name", "Eyes_Name", "Tattoo_Name"}},
      {"career", &fighter_record::kCareerScreen, {"Afro", "Chinese", "Eyes_Name", "fightingStyleInt"}},
      {"cinematic", &fighter_record::kCinematic, {"Prefab_MeshName", "Afro", "Chinese"}},
      {"customisation dummy", &fighter_record::kCustomizeDummy, {"ShownName", "Afro", "Chinese", "fightingStyleInt"}},
  };
  FighterStats source = Sample();
  // Written as final, so the stats are not divided and the record can be compared directly with
  // source.
  fighter_record::Write(source, "Ivo_Test", true, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    FighterStats f;
    for (const fighter_record::RecordTag& t : fighter_record::kTags) {
      // Each table entry holds a pointer to a member of one of several types. The visitor fills
      // that member with a marker that Sample does not use: "unread" for text and 99 for numbers
      // and enumerations.
      std::visit(
          [&f](auto member) {
            auto& field = f.*member;
            using M = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<M, std::string>) {
              field = "unread";
            } else if constexpr (std::is_same_v<M, bool>) {
              field = true;
            } else {
              field = static_cast<M>(99);
            }
          },
          t.member);
    }
    // Kept so that a skipped tag can be checked against the marker it had before reading.
    const FighterStats before = f;
    fighter_record::Read(f, "Ivo_Test", *c.variant);
    for (const fighter_record::RecordTag& t : fighter_record::kTags) {
      const std::string_view tag = t.tag;
      if (!t.readBack || tag == "PantsBool") continue;  // the shorts rule decides PantsBool
      SCOPED_TRACE(t.tag);
      const bool left = std::find(c.left.begin(), c.left.end(), tag) != c.left.end();
      // A skipped tag must still show its marker and a read tag must match source, so both a
      // missing and an extra tag fail here.
      EXPECT_EQ(fighter_record::ValueOf(f, t), fighter_record::ValueOf(left ? before : source, t));
    }
  }
}

TEST_F(FighterRecordTest, TagWritersTakeOverridesAndReportUnknownTags) {
  LogCapture log;
  FighterStats f = Sample();
  // "Colour" is not in the table. It must be logged and skipped without stopping the tags after
  // it.
  const std::string_view order[] = {"Surname", "Colour", "Height", "ColorEnum"};
  // The overrides replace the fighter's values, 4 instead of 11 for ColorEnum. Their own sequence
  // does not matter, since the tags are stored in the sequence of order.
  fighter_record::WriteTags(f, "Ivo_Test", order, {{"ColorEnum", 4}, {"Surname", std::string("Other")}});
  EXPECT_EQ(SaveFiles::TagsOf("Ivo_Test.txt"), (Strings{"Surname", "Height", "ColorEnum"}));
  EXPECT_EQ(SaveFiles::LoadString("Ivo_Test.txt?tag=Surname"), "Other");
  EXPECT_EQ(SaveFiles::LoadInt("Ivo_Test.txt?tag=Height"), 183);
  EXPECT_EQ(SaveFiles::LoadInt("Ivo_Test.txt?tag=ColorEnum"), 4);
  EXPECT_TRUE(log.Has("no tag \"Colour\""));
  EXPECT_EQ(fighter_record::TagsBut({"Eyes_Name"}).size(), fighter_record::kTags.size() - 1);
}

TEST_F(FighterRecordTest, NamesThatCouldReachAnotherFileAreRefused) {
  // Names become part of a save address. Path separators and ".." could lead to another folder,
  // and "?tag=" would be taken as the address of a single tag.
  const char* bad[] = {"../Bob", "Bob/Ann", "Bob\\Ann", "Bob.txt?tag=Health", "a..b"};
  for (const char* name : bad) {
    SCOPED_TRACE(name);
    FighterStats f = Sample();
    LogCapture log;
    fighter_record::Write(f, name, false);
    EXPECT_TRUE(log.Has("Refused"));
    FighterStats read;
    fighter_record::Read(read, name);
    // A refused read leaves the fighter at its defaults and does not set the ownership flags.
    EXPECT_EQ(read.Name, "");
    EXPECT_FALSE(read.YourFighter);
    EXPECT_FALSE(owned_fighters::IsOwned(name));
    // Nothing is checked at this point; the empty registry after the loop shows that none of these
    // names was added.
    owned_fighters::Add(name);
  }
  // The explicit length keeps the zero byte and the x after it. Without it the string would end at
  // "Bob" and be an acceptable name.
  const std::string withNul("Bob\0x", 5);
  FighterStats f = Sample();
  fighter_record::Write(f, withNul, false);
  // A name cut at the zero byte would have ended up in this file.
  EXPECT_TRUE(SaveFiles::TagsOf("Bob.txt").empty());
  EXPECT_TRUE(owned_fighters::Names().empty());
  // Refusal must not fall back to the fighter's own Name, which is "Ivo_Test".
  EXPECT_TRUE(SaveFiles::TagsOf("Ivo_Test.txt").empty());
}

TEST_F(FighterRecordTest, RegistryHoldsOneTagPerOwnedFighter) {
  EXPECT_FALSE(owned_fighters::IsOwned("My_LW_Fighter"));
  owned_fighters::Add("My_LW_Fighter");
  owned_fighters::Add("Ivo_Test");
  // Adding a name again must neither duplicate it nor move it, so the list below keeps the
  // sequence of first additions.
  owned_fighters::Add("My_LW_Fighter");
  EXPECT_TRUE(owned_fighters::IsOwned("My_LW_Fighter"));
  EXPECT_FALSE(owned_fighters::IsOwned("my_lw_fighter"));  // names differing in case are others
  EXPECT_EQ(owned_fighters::Names(), (Strings{"My_LW_Fighter", "Ivo_Test"}));
  // The name serves as both the tag and its value.
  EXPECT_EQ(SaveFiles::LoadString("ALL_MY_FIGHTERS.txt?tag=Ivo_Test"), "Ivo_Test");
}

}  // namespace
