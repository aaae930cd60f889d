/*
 * Tests how FighterStats turns its authored enumerations into the values used elsewhere: attack
 * ids, style and weight texts, ground values and hair colours. Each test sets input fields, calls
 * a deriving method and compares the output fields, which live in the same object.
 * CalcAvaiblePunches runs the slot methods and the style and weight derivations together, while
 * the colour path is separate and needs HairColorSwitch before ColorSwitchFunc. Unusable values
 * are also checked for whether they log "NOTHING" and which old values they leave behind. The last
 * test checks the defaults and that fields load from template data without being derived again.
 */
#include "fighters/FighterStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace {

// Records log lines during its lifetime. The listener points at this object, so it must not be
// copied or moved.
struct LogCapture {
  LogCapture() {
    id = eng::Log::AddListener([this](const eng::LogLine& line) { lines.push_back(line.text); });
  }
  ~LogCapture() { eng::Log::RemoveListener(id); }
  // Counts lines that equal the text as a whole, so a longer message containing "NOTHING" is not
  // counted.
  int Count(const std::string& text) const {
    int n = 0;
    // The comparison binds tighter than the addition and yields 0 or 1.
    for (const auto& l : lines) n += l == text;
    return n;
  }
  int id = 0;
  std::vector<std::string> lines;
};

using Ids = std::vector<std::int32_t>;

// Each slot has its own enumeration type, so one integer has to be cast separately per slot. The
// cast lets the tables pass values with no enumerator, such as -1 or 17. Slot 7 goes through the
// default branch.
void SetPunchSlot(FighterStats& f, int slot, int value) {
  switch (slot) {
    case 1:
      f.superpunches1 = static_cast<SuperPunches1>(value);
      break;
    case 2:
      f.superpunches2 = static_cast<SuperPunches2>(value);
      break;
    case 3:
      f.superpunches3 = static_cast<SuperPunches3>(value);
      break;
    case 4:
      f.superpunches4 = static_cast<SuperPunches4>(value);
      break;
    case 5:
      f.superpunches5 = static_cast<SuperPunches5>(value);
      break;
    case 6:
      f.superpunches6 = static_cast<SuperPunches6>(value);
      break;
    default:
      f.superpunches7 = static_cast<SuperPunches7>(value);
      break;
  }
}

// The same for the combo slots, whose fields are named superkicks although their types are
// SuperCombo.
void SetComboSlot(FighterStats& f, int slot, int value) {
  switch (slot) {
    case 1:
      f.superkicks1 = static_cast<SuperCombo1>(value);
      break;
    case 2:
      f.superkicks2 = static_cast<SuperCombo2>(value);
      break;
    case 3:
      f.superkicks3 = static_cast<SuperCombo3>(value);
      break;
    case 4:
      f.superkicks4 = static_cast<SuperCombo4>(value);
      break;
    case 5:
      f.superkicks5 = static_cast<SuperCombo5>(value);
      break;
    case 6:
      f.superkicks6 = static_cast<SuperCombo6>(value);
      break;
    default:
      f.superkicks7 = static_cast<SuperCombo7>(value);
      break;
  }
}

// One slot set to one value, with the complete id list expected from it. An empty list can be
// silent or logged, so the log is expected separately.
struct SlotCase {
  int slot;
  int value;
  Ids ids;
  bool logsNothing;  // whether "NOTHING" is logged
};

// The ids do not follow one formula. Values 1 and 2 give 100 and 101, 3 to 7 give the value plus
// 100, and 9 to 15 give the value plus 99, so 15 becomes 114.
TEST(FighterStatsSlots, PunchSlotValuesMapToAttackIds) {
  // Value 0 is an empty slot and stays silent, while 8 has no id and is logged. Value 16 gives 120
  // in slot 7 but is unknown to slots 1 and 6.
  const std::vector<SlotCase> cases = {
      {1, 0, {}, false},     {1, 1, {100}, false},  {2, 2, {101}, false},  {3, 3, {103}, false},  {4, 4, {104}, false},
      {5, 5, {105}, false},  {6, 6, {106}, false},  {1, 7, {107}, false},  {2, 8, {}, true},      {3, 9, {108}, false},
      {4, 10, {109}, false}, {5, 11, {110}, false}, {6, 12, {111}, false}, {1, 13, {112}, false}, {2, 14, {113}, false},
      {3, 15, {114}, false}, {7, 15, {114}, false}, {7, 16, {120}, false}, {6, 16, {}, true},     {1, 16, {}, true},
      {7, 17, {}, true},     {4, -1, {}, true},     {7, 8, {}, true},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " value " + std::to_string(c.value));
    // A new fighter has its other slots empty, so the list holds nothing but the result of the
    // slot under test.
    FighterStats f;
    SetPunchSlot(f, c.slot, c.value);
    // Created after the slot is set, so it sees just the lines logged by the derivation.
    LogCapture log;
    f.CalcAvaiblePunches();
    EXPECT_EQ(f.SuperPunchesList, c.ids);
    EXPECT_EQ(log.Count("NOTHING"), c.logsNothing ? 1 : 0);
  }
}

TEST(FighterStatsSlots, ComboSlotsAppendTwelvePlusTheComboNumber) {
  // The usual result is 12 plus the number, so 15 gives 27. The slots differ at the edges: slot 3
  // logs 10 as unknown where slots 4, 5 and 7 give 22, and slot 5 ignores 16 and -3 silently while
  // slot 1 logs 16.
  const std::vector<SlotCase> cases = {
      {1, 1, {13}, false}, {2, 15, {27}, false}, {4, 10, {22}, false}, {6, 7, {19}, false},  {7, 10, {22}, false},
      {3, 9, {21}, false}, {3, 10, {}, true},    {3, 11, {23}, false}, {5, 10, {22}, false}, {5, 16, {}, false},
      {5, -3, {}, false},  {1, 16, {}, true},    {7, 0, {}, false},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " value " + std::to_string(c.value));
    FighterStats f;
    SetComboSlot(f, c.slot, c.value);
    LogCapture log;
    f.CalcAvaiblePunches();
    EXPECT_EQ(f.SuperKicksList, c.ids);
    EXPECT_EQ(log.Count("NOTHING"), c.logsNothing ? 1 : 0);
  }
}

TEST(FighterStatsSlots, ListsFollowSlotOrderKeepDuplicatesAndAreRebuiltNotDoubled) {
  FighterStats f;
  // Slots 2, 4 and 6 stay empty to show that gaps leave no placeholder in the list.
  f.superpunches1 = SuperPunches1::BlitzHook;
  f.superpunches3 = SuperPunches3::LeftJab_Special;
  f.superpunches5 = SuperPunches5::BlitzHook;
  f.superpunches7 = SuperPunches7::BombPunch;
  f.superkicks2 = SuperCombo2::Combo4;
  f.superkicks6 = SuperCombo6::Combo1;
  f.CalcAvaiblePunches();
  // Slots 1, 3, 5 and 7 in turn. BlitzHook gives 114 in both slots that hold it, and the repeated
  // id is kept.
  const Ids punches = {114, 100, 114, 120};
  const Ids combos = {16, 13};
  EXPECT_EQ(f.SuperPunchesList, punches);
  EXPECT_EQ(f.SuperKicksList, combos);

  // The lists are cleared before the slots are applied. Without that a second call would give
  // eight punch ids instead of four.
  f.CalcAvaiblePunches();
  EXPECT_EQ(f.SuperPunchesList, punches);
  EXPECT_EQ(f.SuperKicksList, combos);

  // A single slot operation only appends.
  f.Super_Punches1();
  f.Super_Combo6();
  EXPECT_EQ(f.SuperPunchesList, (Ids{114, 100, 114, 120, 114}));
  EXPECT_EQ(f.SuperKicksList, (Ids{16, 13, 13}));
}

TEST(FighterStatsSlots, AllSlotsEmptyGiveEmptyListsWithoutLogging) {
  FighterStats f;
  LogCapture log;
  f.CalcAvaiblePunches();
  EXPECT_TRUE(f.SuperPunchesList.empty());
  EXPECT_TRUE(f.SuperKicksList.empty());
  EXPECT_EQ(log.Count("NOTHING"), 0);
  // CalcAvaiblePunches also derives the style and the weight class.
  EXPECT_EQ(f.FightinStyle_String, "CLASSIC");
  EXPECT_EQ(f.WeightClassString, "Lightweight");
}

TEST(FighterStatsStyle, EveryStyleDerivesItsNameGroundValuesAndTheSpecialOrder) {
  struct Case {
    FightingStyle style;
    const char* name;
    float groundPercentage;
    int groundSteps;
  };
  // FREESTYLE and BRUISER take three ground steps with 60 and 50 percent; the other six share 20
  // and 1.
  const Case cases[] = {
      {FightingStyle::CLASSIC, "CLASSIC", 20, 1},     {FightingStyle::STANDARD, "STANDARD", 20, 1},
      {FightingStyle::FREESTYLE, "FREESTYLE", 60, 3}, {FightingStyle::BRAWLER, "BRAWLER", 20, 1},
      {FightingStyle::BRUISER, "BRUISER", 50, 3},     {FightingStyle::STING, "STING", 20, 1},
      {FightingStyle::FURY, "FURY", 20, 1},           {FightingStyle::OLD_SCHOOLD, "OLD SCHOOL", 20, 1}};
  // The same sequence is expected for each style, so it does not depend on the enumeration.
  const std::vector<std::string> order = {"K", "P", "K", "K", "P", "K", "K", "P", "K", "CD"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FighterStats f;
    f.fightingStyle = c.style;
    f.Fighting_Style();
    // The second call shows that the order list is rebuilt; appending would leave twenty entries
    // instead of ten.
    f.Fighting_Style();
    EXPECT_EQ(f.FightinStyle_String, c.name);
    EXPECT_EQ(f.GroundPercentage, c.groundPercentage);
    EXPECT_EQ(f.GroundStepsInt, c.groundSteps);
    EXPECT_EQ(f.FightingStyle_Order_List, order);
  }
}

TEST(FighterStatsStyle, UnknownStyleLogsNothingEmptiesTheOrderAndKeepsTheRest) {
  FighterStats f;
  // A known style runs first, and its 60 and 3 differ from the common 20 and 1, so the checks
  // below can tell kept values from reset ones.
  f.fightingStyle = FightingStyle::FREESTYLE;
  f.Fighting_Style();
  // One past the last style, which is number 7.
  f.fightingStyle = static_cast<FightingStyle>(8);
  LogCapture log;
  f.Fighting_Style();
  EXPECT_EQ(log.Count("NOTHING"), 1);
  // The list is emptied even when the style is unknown, whereas the name and ground values are
  // written by known styles alone. A caller can therefore meet a valid name with an empty order.
  EXPECT_TRUE(f.FightingStyle_Order_List.empty());
  EXPECT_EQ(f.FightinStyle_String, "FREESTYLE");
  EXPECT_EQ(f.GroundPercentage, 60);
  EXPECT_EQ(f.GroundStepsInt, 3);
}

TEST(FighterStatsWeightClass, KnownClassesNameThemselvesOthersLeaveTheTextSilently) {
  FighterStats f;
  const char* names[] = {"Lightweight", "Middleweight", "Heavyweight"};
  for (int w = 0; w < 3; ++w) {
    f.weightclass = static_cast<WeightClass>(w);
    f.Weight_Classes();
    EXPECT_EQ(f.WeightClassString, names[w]);
    // The list is replaced on each call, so it holds the current class and not those of the
    // earlier rounds.
    EXPECT_EQ(f.WeightClass_List, std::vector<std::string>{names[w]});
  }
  // One past Heavyweight. The list is emptied and the text keeps its previous value, as with an
  // unknown style, but nothing is logged here.
  f.weightclass = static_cast<WeightClass>(3);
  LogCapture log;
  f.Weight_Classes();
  EXPECT_TRUE(f.WeightClass_List.empty());
  EXPECT_EQ(f.WeightClassString, "Heavyweight");
  EXPECT_TRUE(log.lines.empty());
}

TEST(FighterStatsHair, HairColoursMapToThePaletteWhichDiffersFromGingerOn) {
  struct Case {
    HairColor hair;
    int index;
    int r, g, b;
  };
  // Enumeration number and palette index are not interchangeable: Ginger is number 11 but takes
  // index 15, while index 11 is the gray. Code that has a HairColor must convert it before
  // choosing a colour.
  const Case cases[] = {{HairColor::Blond_Light, 0, 211, 167, 120}, {HairColor::Orange, 10, 215, 100, 23},
                        {HairColor::Ginger, 15, 162, 73, 38},       {HairColor::Gray, 11, 155, 155, 155},
                        {HairColor::Purple, 12, 95, 43, 147},       {HairColor::Blue, 13, 0, 0, 255},
                        {HairColor::Green, 14, 103, 160, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    FighterStats f;
    f.haircolor = c.hair;
    // The first call stores the palette index in ColorSwitchInt and the second turns that index
    // into HairColorSetup. In the opposite sequence the colour would come from the old index.
    f.HairColorSwitch();
    f.ColorSwitchFunc();
    EXPECT_EQ(f.ColorSwitchInt, c.index);
    // The palette is given in bytes and stored as fractions, so 162 becomes about 0.635. The
    // comparison allows for float rounding.
    EXPECT_FLOAT_EQ(f.HairColorSetup.r, c.r / 255.0f);
    EXPECT_FLOAT_EQ(f.HairColorSetup.g, c.g / 255.0f);
    EXPECT_FLOAT_EQ(f.HairColorSetup.b, c.b / 255.0f);
    EXPECT_EQ(f.HairColorSetup.a, 1.0f);
  }
}

TEST(FighterStatsHair, OutOfRangeValuesChangeNothing) {
  FighterStats f;
  // Any index other than the default works here; it shows that the failed conversion did not write
  // to the field.
  f.ColorSwitchInt = 4;
  f.haircolor = static_cast<HairColor>(16);
  LogCapture log;
  f.HairColorSwitch();
  EXPECT_EQ(log.Count("NOTHING"), 1);
  EXPECT_EQ(f.ColorSwitchInt, 4);

  // The nearest values outside the palette, which runs from 0 to 15. The colour keeps its default
  // of zeros, including alpha.
  for (const int index : {-1, 16}) {
    f.ColorSwitchInt = index;
    f.ColorSwitchFunc();
    EXPECT_EQ(f.HairColorSetup, eng::Color(0, 0, 0, 0));
  }
}

TEST(FighterStatsHair, BeardColoursMapAsTheDataHasThem) {
  // The beard has its own mapping: Orange gives 11 here but 10 for hair. Both conversions write
  // ColorSwitchInt, so the one called last decides which colour ColorSwitchFunc picks.
  const std::pair<BeardColor, int> cases[] = {
      {BeardColor::Blond_Light, 0}, {BeardColor::Red, 9},   {BeardColor::Orange, 11}, {BeardColor::Gray, 12},
      {BeardColor::Purple, 13},     {BeardColor::Blue, 13}, {BeardColor::Green, 14}};
  for (const auto& [beard, index] : cases) {
    FighterStats f;
    f.beardColor = beard;
    f.BeardColorSwitch();
    EXPECT_EQ(f.ColorSwitchInt, index);
  }
  FighterStats f;
  // A new fighter's beardColor is Nothing, which has no palette index. The call logs it and must
  // leave this 7 alone.
  f.ColorSwitchInt = 7;
  LogCapture log;
  f.BeardColorSwitch();  // Nothing
  EXPECT_EQ(log.Count("NOTHING"), 1);
  EXPECT_EQ(f.ColorSwitchInt, 7);
}

TEST(FighterStatsData, DefaultsAndEveryFieldReadFromTemplateData) {
  const FighterStats d;
  EXPECT_EQ(d.Prefab_MeshName, "Base");
  EXPECT_EQ(d.Height, 170);
  EXPECT_EQ(d.TotalStrength(), 500);
  EXPECT_EQ(d.TrainingBoost, 1);
  EXPECT_EQ(d.HairColorSetup, eng::Color(0, 0, 0, 0));
  EXPECT_EQ(d.weightclass, WeightClass::Lightweight);
  EXPECT_EQ(d.fightingStyle, FightingStyle::CLASSIC);
  EXPECT_EQ(d.haircolor, HairColor::Blond_Light);
  EXPECT_EQ(d.beardColor, BeardColor::Nothing);

  // 101 fields, each readable by its name.
  EXPECT_EQ(FighterStats::StaticType().fields.size(), 101u);
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) {
    // Abilities are looked up by name, so a name in the array without a registered field would
    // give a null pointer here.
    EXPECT_NE(FighterStats::StaticType().FindField(FighterStats::kAbilityNames[i]), nullptr);
  }

  eng::World world(1);
  // Enumerations are given as numbers in the data. The path lies outside "Fighters", so tests that
  // load that folder do not pick this template up.
  const eng::Template* tpl = eng::Resources::Add(
      "Test/FighterStatsData", eng::Json::parse(R"({"name": "Probe", "components": [{"type": "FighterStats", "fields": {
        "Name": "Probe", "Height": 191, "Health": 2000, "weightclass": 2, "fightingStyle": 7,
        "superpunches7": 16, "superkicks3": 9, "haircolor": 11, "beardColor": 4,
        "HairColorSetup": [0.5, 0.25, 0, 1], "WeightClass_List": ["x"], "SuperPunchesList": [1, 2],
        "Hits_30_Gives_extra_Combo": true, "Rumble_Challange": true, "FinalPrice": 12.5}}]})"));
  eng::GameObject* o = world.Instantiate(*tpl);
  const FighterStats* f = o->GetComponent<FighterStats>();
  // Ends the test here if the component was not built, since the pointer is dereferenced from now
  // on.
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Name, "Probe");
  EXPECT_EQ(f->Height, 191);
  EXPECT_EQ(f->Health, 2000);
  EXPECT_EQ(f->weightclass, WeightClass::Heavyweight);
  EXPECT_EQ(f->fightingStyle, FightingStyle::OLD_SCHOOLD);
  EXPECT_EQ(f->superpunches7, SuperPunches7::BombPunch);
  EXPECT_EQ(f->superkicks3, SuperCombo3::Combo9);
  EXPECT_EQ(f->haircolor, HairColor::Ginger);
  EXPECT_EQ(f->beardColor, BeardColor::Brown);
  // These fractions are exact in binary, so the colour can be compared without a tolerance.
  EXPECT_EQ(f->HairColorSetup, eng::Color(0.5f, 0.25f, 0, 1));
  EXPECT_EQ(f->WeightClass_List, std::vector<std::string>{"x"});
  // Loading copies the lists as they are. Slot 7 holds 16, which would derive 120, but the list
  // stays at 1 and 2 until CalcAvaiblePunches is called.
  EXPECT_EQ(f->SuperPunchesList, (Ids{1, 2}));
  EXPECT_TRUE(f->Hits_30_Gives_extra_Combo);
  EXPECT_TRUE(f->Ability(18));
  EXPECT_TRUE(f->Rumble_Challange);
  EXPECT_EQ(f->FinalPrice, 12.5f);
}

}  // namespace
