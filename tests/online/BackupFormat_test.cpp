/*
 * Checks the text format of a player's backup: a snapshot is written as three strings (progress,
 * fighters, others), and ReadBackup turns such strings into a list of changes without applying
 * them. Names are accepted only if they appear in a list of known names. A single bad entry is
 * skipped and counted, while text whose structure cannot be read gives an error and no changes at
 * all. Two layouts are covered: the versioned one, with escapes and a closing marker, and the
 * older one, which has neither.
 */
#include "online/BackupFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace backup = online::backup;

// The names a reader may accept. "Odd/Name" is listed on purpose although it holds a separator, so
// a test can show that being known is not enough. "OLD SCHOOL" has a blank that the older layout
// leaves out.
backup::KnownNames Known() {
  backup::KnownNames k;
  k.keys = {"CurrentGameVersion", "Current_Career_Fighter", "Gold", "Silver", "Experience"};
  k.items[0] = {"Skin A", "Skin B"};
  k.items[1] = {"Glove A", "Glove B"};
  k.items[2] = {"Shorts A"};
  k.items[3] = {"Hair A"};
  k.items[4] = {"Tattoo A", "Tattoo B", "Tattoo C"};
  k.fighters = {"My_LW_Fighter", "My_MW_Fighter", "My_Multiplayer_Fighter", "Odd/Name"};
  k.styles = {"KICKBOXING", "STANDARD", "WUSHU", "OLD SCHOOL"};
  k.moves = {"Jab", "Armbar"};
  return k;
}

// The fields 0 to 35 of a record in the older layout, with some fields replaced.
std::string OldRecord(const std::string& name, const std::string& styleList, std::map<int, std::string> with = {}) {
  std::string out = "_FIGHTER/";
  // The order of the branches matters: 28 and 32 are caught before the general rule for 25 and
  // above would turn them into "2".
  for (int i = 0; i < 36; ++i) {
    std::string f;
    if (i == 0) f = name;
    else if (i >= 15 && i <= 24) f = "1";
    else if (i == 28) f = "true";
    else if (i == 32 || i == 14) f = "STANDARD";
    else if (i == 10) f = "TATTOO";
    else if (i >= 25) f = "2";
    else f = "Text" + std::to_string(i);
    // Applied last, so a replacement wins over any default, including the name in field 0.
    if (auto it = with.find(i); it != with.end()) f = it->second;
    out += f + "/";
  }
  // The style list is added without a closing slash. The caller decides how it ends, because some
  // older copies end it with a dash that runs into the next record.
  return out + styleList;
}

// Lookup helpers over the result of one read. It keeps a reference, so the Changes object has to
// outlive it.
struct Found {
  const backup::Changes& c;
  std::optional<backup::StoredValue> Save(const std::string& path) const {
    for (const auto& s : c.saves)
      if (s.path == path) return s.value;
    return std::nullopt;
  }
  bool Has(const std::string& path) const { return Save(path).has_value(); }
  // Empty both when the key is absent and when its value is not an int.
  std::optional<int> Pref(const std::string& key) const {
    for (const auto& p : c.prefs)
      if (p.key == key && std::holds_alternative<int>(p.value)) return std::get<int>(p.value);
    return std::nullopt;
  }
  // Searches save paths and preference keys, not the values stored under them.
  bool Mentions(const std::string& text) const {
    return std::any_of(c.saves.begin(), c.saves.end(), [&](const auto& s) { return s.path.find(text) != std::string::npos; }) ||
           std::any_of(c.prefs.begin(), c.prefs.end(), [&](const auto& p) { return p.key.find(text) != std::string::npos; });
  }
};

TEST(BackupFormat, WrittenCopiesReadBackWhole) {
  backup::Snapshot s;
  // An item's name is written once for each flag that is set: Skin A and Skin B once each, Glove A
  // twice, Glove B not at all. One set flag of either kind is enough for the item to be restored,
  // as Skin B and Tattoo A show below.
  s.items[0] = {{"Skin A", true, false}, {"Skin B", false, true}};
  s.items[1] = {{"Glove A", true, true}, {"Glove B", false, false}};
  s.items[4] = {{"Tattoo A", false, true}};
  s.pairs = {{"CurrentGameVersion", "1.2"}, {"Current_Career_Fighter", "3"}, {"Gold", "1200"}, {"Silver", "7"}};
  s.styles = {{"KICKBOXING", false}, {"STANDARD", true}, {"WUSHU", false}};
  backup::FighterSnapshot f;
  f.name = "My_LW_Fighter";
  // All fields get "2" first, and those with a special meaning are then overwritten. Field 34, the
  // permanent boost, keeps its 2 and is checked at the end.
  for (int i = 0; i < 36; ++i) f.fields[i] = "2";
  f.fields[0] = "My_LW_Fighter";
  f.fields[1] = "Ann/Bee 100%";  // separators inside a typed name
  f.fields[15] = backup::FormatFloat(0.5f);
  f.fields[14] = f.fields[32] = "STANDARD";
  f.ownedStyles = {"KICKBOXING", "WUSHU"};  // one before and one after the start style
  f.moves = {{"Jab", 4}, {"Armbar", 2}};
  backup::FighterSnapshot g = f;
  // A second record straight after the first shows whether the reader stops at the right place in
  // the first one's style list.
  g.name = g.fields[0] = "My_MW_Fighter";
  g.ownedStyles = {"WUSHU"};
  s.fighters = {f, g};

  const std::string gp = backup::WriteGameProgress(s, true);
  EXPECT_EQ(gp.substr(0, 50), "_V2/_SKINS/Skin A/Skin B/_CLOTHES/Glove A/Glove A/");
  // The closing marker separates the tattoo names from the key and value pairs that follow, so the
  // reader need not work out where the list ends.
  EXPECT_NE(gp.find("_TATTOOS/Tattoo A/_END/CurrentGameVersion/1.2/"), std::string::npos);
  // With the flag false, the gold pair is left out of the text.
  EXPECT_EQ(backup::WriteGameProgress(s, false).find("Gold"), std::string::npos);

  const backup::Changes c = backup::ReadBackup(gp, backup::WriteFighters(s), backup::WriteOthers(s), Known());
  ASSERT_TRUE(c.ok()) << c.error;
  const Found r{c};
  EXPECT_EQ(c.skipped, 0);
  EXPECT_EQ(c.fighters, 2);
  EXPECT_EQ(r.Pref("Gold"), 1200);
  // The career fighter's "3" does not come back as a number preference, and it does not count as
  // skipped either.
  EXPECT_FALSE(r.Pref("Current_Career_Fighter"));
  EXPECT_TRUE(r.Has("ALL_MY_SKINS.txt?tag=Skin B"));
  EXPECT_TRUE(r.Has("ALL_MY_TATTOO.txt?tag=Tattoo A"));
  EXPECT_EQ(std::get<std::string>(*r.Save("My_LW_Fighter.txt?tag=ShownName")), "Ann/Bee 100%");
  EXPECT_EQ(std::get<float>(*r.Save("My_LW_Fighter.txt?tag=Afro")), 0.5f);
  // STANDARD is not among the owned styles; it is restored because it is the start style.
  for (const char* style : {"KICKBOXING", "STANDARD", "WUSHU"})
    EXPECT_TRUE(r.Has(std::string("ALL_MY_COACHESMy_LW_Fighter.txt?tag=") + style)) << style;
  EXPECT_TRUE(r.Has("ALL_MY_COACHESMy_MW_Fighter.txt?tag=WUSHU"));  // the next record was not swallowed
  EXPECT_EQ(std::get<int>(*r.Save("ALL_MY_MOVESMy_MW_Fighter.txt?tag=Armbar")), 2);
  EXPECT_TRUE(r.Has("ALL_MY_FIGHTERS.txt?tag=My_MW_Fighter"));
  EXPECT_EQ(r.Pref("PermanentBoostMy_LW_Fighter"), 2);
}

// In the older layout nothing closes the tattoo list, so the reader has to find where the names
// stop and the pairs begin. Odd and even counts are both tried, because reading the tail two by
// two from the marker would go wrong for one of them.
TEST(BackupFormat, OlderLayoutCopiesRestoreEverything) {
  struct Case {
    const char* what;
    std::string gameProgress, fighters;
    std::vector<std::string> saved;  // paths that must be written
    std::map<std::string, int> prefs;
  };
  // Glove A appears twice and the shorts list is empty, so one marker directly follows another.
  const std::string start = "_SKINS/Skin A/_CLOTHES/Glove A/Glove A/_SHORTS/_HAIRS/Hair A/_TATTOOS/";
  const std::string lw = OldRecord("My_LW_Fighter", "_STYLES-KICKBOXING-STANDARD/");
  // When styles follow the start style, the list ends in a dash and joins the next record:
  // "WUSHU-" and "_FIGHTER/" become "WUSHU-_FIGHTER/", and the second fighter must still be found.
  // In the last case "OLDSCHOOL" has to match "OLD SCHOOL", the multiplayer fighter's listed style
  // goes under its own prefix, and STANDARD is saved although it stands only in the record's
  // fields.
  const std::vector<Case> cases = {
      {"odd tattoo count", start + "Tattoo A/Tattoo B/Tattoo C/Gold/120/Silver/5/", lw,
       {"ALL_MY_TATTOO.txt?tag=Tattoo A", "ALL_MY_TATTOO.txt?tag=Tattoo C", "ALL_MY_GLOVES.txt?tag=Glove A"},
       {{"Gold", 120}, {"Silver", 5}}},
      {"even tattoo count", start + "Tattoo A/Tattoo B/Gold/120/Silver/5/", lw,
       {"ALL_MY_TATTOO.txt?tag=Tattoo B", "ALL_MY_HAIRS.txt?tag=Hair A"},
       {{"Gold", 120}, {"Silver", 5}}},
      {"no tattoos, no pairs", start, lw, {"ALL_MY_SKINS.txt?tag=Skin A"}, {}},
      {"owned styles after the start style swallow the next marker", start + "Gold/1/",
       OldRecord("My_LW_Fighter", "_STYLES-KICKBOXING-STANDARD/WUSHU-") + OldRecord("My_MW_Fighter", "_STYLES-WUSHU-"),
       {"ALL_MY_COACHESMy_LW_Fighter.txt?tag=WUSHU", "ALL_MY_COACHESMy_LW_Fighter.txt?tag=KICKBOXING",
        "My_MW_Fighter.txt?tag=Name", "ALL_MY_COACHESMy_MW_Fighter.txt?tag=WUSHU"},
       {{"Gold", 1}}},
      {"a list without start style, names with blanks", start,
       OldRecord("My_Multiplayer_Fighter", "_STYLES-OLDSCHOOL-") + OldRecord("My_LW_Fighter", "_STYLES-STANDARD/"),
       {"ALL_MY_COACHES_MultiplayerMy_Multiplayer_Fighter.txt?tag=OLD SCHOOL",
        "ALL_MY_COACHESMy_Multiplayer_Fighter.txt?tag=STANDARD", "My_LW_Fighter.txt?tag=Name"},
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The third string holds pairs of path and level. The reader puts "ALL_MY_MOVES" in front of
    // the path, as the check on Jab shows.
    const backup::Changes c = backup::ReadBackup(k.gameProgress, k.fighters, "My_LW_Fighter.txt?tag=Jab/3/", Known());
    ASSERT_TRUE(c.ok()) << c.error;
    const Found r{c};
    for (const std::string& p : k.saved) EXPECT_TRUE(r.Has(p)) << p;
    for (const auto& [key, value] : k.prefs) EXPECT_EQ(r.Pref(key), value) << key;
    // A marker or a name with a slash among the changes would mean that the text was split in the
    // wrong place.
    EXPECT_FALSE(r.Mentions("_TATTOOS"));
    EXPECT_FALSE(r.Mentions("Tattoo A/"));
    EXPECT_EQ(std::get<int>(*r.Save("ALL_MY_MOVESMy_LW_Fighter.txt?tag=Jab")), 3);
    EXPECT_EQ(c.skipped, 0);
  }
}

// Fields 15, 21 and 24 come back as Afro, Speed and IdleFloat. A comma is accepted when reading,
// while FormatFloat writes a point.
TEST(BackupFormat, EitherDecimalSeparatorReadsTheSameNumber) {
  for (const char* half : {"0.5", "0,5"}) {
    const std::string rec = OldRecord("My_LW_Fighter", "_STYLES-STANDARD/", {{15, half}, {21, half}, {24, half}});
    const backup::Changes c = backup::ReadBackup("_SKINS/", rec, "", Known());
    ASSERT_TRUE(c.ok()) << c.error;
    const Found r{c};
    for (const char* tag : {"Afro", "Speed", "IdleFloat"})
      EXPECT_EQ(std::get<float>(*r.Save(std::string("My_LW_Fighter.txt?tag=") + tag)), 0.5f) << half << " " << tag;
  }
  EXPECT_EQ(backup::FormatFloat(0.5f), "0.5");
}

TEST(BackupFormat, APlayerWithoutFightersRestoresItemsAndCounters) {
  // Empty fighter and move strings are valid and mean that there are none. An empty progress
  // string is not, as the last case of the next test shows.
  const backup::Changes c = backup::ReadBackup("_SKINS/Skin A/_TATTOOS/Gold/3/", "", "", Known());
  ASSERT_TRUE(c.ok()) << c.error;
  EXPECT_TRUE(Found{c}.Has("ALL_MY_SKINS.txt?tag=Skin A"));
  EXPECT_EQ(Found{c}.Pref("Gold"), 3);
}

// Each case spoils one thing in an otherwise plausible copy. Bad names and values out of range are
// skipped one at a time; broken structure makes the whole copy unreadable.
TEST(BackupFormat, HostileCopiesChangeNothingTheyName) {
  const std::string ok = OldRecord("My_LW_Fighter", "_STYLES-STANDARD/");
  struct Case {
    const char* what;
    std::string gameProgress, fighters, others;
    const char* mark;  // no change may name it
    bool unreadable;
  };
  // One byte over the limit, the smallest size that has to be refused.
  const std::string huge(backup::kMaxStringBytes + 1, 'x');
  // "Odd%2FName" decodes to a known name, so it must be refused for its slash; the 35 slashes
  // after it are fields 1 to 35 left empty. 99999999999 is above the int limit of 2147483647. The
  // versioned copy with an open tattoo list would pass in the older layout, but after "_V2" the
  // closing marker is required.
  const std::vector<Case> cases = {
      {"unknown key", "_SKINS/_TATTOOS/Gold/5/isUpdateDB/1/", ok, "", "isUpdateDB", false},
      {"negative gold", "_SKINS/_TATTOOS/Gold/-500/", ok, "", "Gold", false},
      {"gold beyond an int", "_SKINS/_TATTOOS/Gold/99999999999/", ok, "", "Gold", false},
      {"unknown item", "_SKINS/Skin Z/", ok, "", "Skin Z", false},
      {"item name with a path", "_SKINS/../", ok, "", "..", false},
      {"registry as a fighter", "_SKINS/", OldRecord("ALL_MY_FIGHTERS", "_STYLES-STANDARD/"), "", "ALL_MY_FIGHTERS", false},
      {"fighter name with ..", "_SKINS/", OldRecord("../My_LW_Fighter", "_STYLES-STANDARD/"), "", "..", false},
      {"fighter name with an escaped slash", "_V2/_SKINS/_CLOTHES/_SHORTS/_HAIRS/_TATTOOS/_END/",
       "_FIGHTER/Odd%2FName/" + std::string(35 * 2, '/').substr(0, 35) + "_STYLES-/", "", "Odd", false},
      {"unknown style", "_SKINS/", OldRecord("My_LW_Fighter", "_STYLES-HACK/", {{32, "HACK"}}), "", "HACK", false},
      {"unknown move", "_SKINS/", ok, "My_LW_Fighter.txt?tag=Fly/3/", "Fly", false},
      {"move of an unknown fighter", "_SKINS/", ok, "Stranger.txt?tag=Jab/3/", "Stranger", false},
      {"move level out of bounds", "_SKINS/", ok, "My_LW_Fighter.txt?tag=Jab/9999/", "Jab", false},
      {"career stage out of bounds", "_SKINS/", OldRecord("My_LW_Fighter", "_STYLES-STANDARD/", {{29, "-4"}}), "",
       "CareerStage", false},
      {"negative permanent boost", "_SKINS/", OldRecord("My_LW_Fighter", "_STYLES-STANDARD/", {{34, "-1"}}), "",
       "PermanentBoost", false},
      {"over-size string", "_SKINS/" + huge, ok, "", "Skin", true},
      {"control characters", "_SKINS/Skin A\n/", ok, "", "Skin", true},
      {"odd move list", "_SKINS/Skin A/", ok, "My_LW_Fighter.txt?tag=Jab/", "Skin", true},
      {"record cut short", "_SKINS/Skin A/", "_FIGHTER/My_LW_Fighter/x/", "", "Skin", true},
      {"fighters without a marker", "_SKINS/Skin A/", "My_LW_Fighter/", "", "Skin", true},
      {"versioned tattoo list left open", "_V2/_SKINS/Skin A/_TATTOOS/Gold/5/", "", "", "Skin", true},
      {"broken escape", "_V2/_SKINS/Skin%G1/_CLOTHES/_SHORTS/_HAIRS/_TATTOOS/_END/", "", "", "Skin", true},
      {"empty progress", "", ok, "", "My_LW", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const backup::Changes c = backup::ReadBackup(k.gameProgress, k.fighters, k.others, Known());
    EXPECT_EQ(!c.ok(), k.unreadable) << c.error;
    if (k.unreadable) {
      // Several of these copies also hold a valid Skin A. It must not be restored either: an
      // unreadable copy is refused whole.
      EXPECT_TRUE(c.saves.empty() && c.prefs.empty());
      // CheckBackup answers with a message, so a non-empty result means that the same text is
      // refused there too.
      EXPECT_FALSE(backup::CheckBackup(k.gameProgress, k.fighters, k.others).empty());
    } else {
      // At least one, since a single bad entry may take further entries with it.
      EXPECT_GE(c.skipped, 1);
    }
    EXPECT_FALSE(Found{c}.Mentions(k.mark)) << k.mark;
  }
}

TEST(BackupFormat, EscapesRoundTripAndBrokenOnesAreRefused) {
  std::string out;
  // "%2F" as plain text becomes "%252F" and must come back as "%2F", so decoding may happen once
  // and no more.
  for (const char* s : {"", "a/b", "100%", "%2F", "A-B"}) {
    ASSERT_TRUE(backup::Unescape(backup::Escape(s, "-"), out));
    EXPECT_EQ(out, s);
  }
  // Slash and percent are escaped in any case; the second argument names further characters, here
  // the dash that separates styles.
  EXPECT_EQ(backup::Escape("a/b%-", "-"), "a%2Fb%25%2D");
  // A percent sign needs two hex digits after it: these have none, one, and two that are not hex.
  for (const char* s : {"%", "%2", "%zz"}) EXPECT_FALSE(backup::Unescape(s, out)) << s;
}

}  // namespace
