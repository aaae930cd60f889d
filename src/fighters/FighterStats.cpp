/*
 * Turns the numbers a fighter carries for style, weight class, hair and special-move slots into
 * names, attack ids and colours. The lookups in fighter_tables answer nullopt for a value they do
 * not know, and the FighterStats methods then keep the old scalar field or add nothing to a list.
 * CalcAvaiblePunches is the full rebuild: it empties both move lists, runs the slot methods in
 * order, then derives style and weight class. Hair colour takes two calls, HairColorSwitch and
 * then ColorSwitchFunc, which share ColorSwitchInt; BeardColorSwitch writes that same field, so
 * the last call wins. The registration at the end binds fields and methods to their names.
 */
#include "fighters/FighterStats.h"

#include <array>

#include "platform/Log.h"

namespace fighter_tables {

// Slot value 3 gives 103, 9 gives 108 and 15 gives 114, while 0, 8 and anything outside 0 to 15
// give nullopt. The ids do not run in step with the slot values, hence a table instead of an
// offset.
std::optional<int> SuperPunchAttackId(int slotValue, bool bombSlot) {
  // Index = slot value; 0 marks "no attack". No slot yields 102, and the left body hook has no clip.
  static constexpr std::array<int, 16> kIds = {0, 100, 101, 103, 104, 105, 106, 107,
                                               0, 108, 109, 110, 111, 112, 113, 114};
  // Tested ahead of the table, so in the bomb slot this value gives 120 whatever the table holds.
  // In the other slots the same number is treated as a plain index.
  if (bombSlot && slotValue == static_cast<int>(SuperPunches7::BombPunch)) return 120;
  // The range tests must stay to the left of the array access, since the short circuit is what
  // keeps a bad slot value from being used as an index.
  if (slotValue < 0 || slotValue >= static_cast<int>(kIds.size()) || kIds[slotValue] == 0) return std::nullopt;
  return kIds[slotValue];
}

// Combo ids are contiguous, so an offset does: slot value 1 gives 13 and 15 gives 27. Zero is an
// empty slot and has no id.
std::optional<int> SuperComboAttackId(int slotValue) {
  if (slotValue < 1 || slotValue > 15) return std::nullopt;
  return 12 + slotValue;
}

// Takes a palette index, not a HairColor number; HairPaletteIndex converts between the two. Valid
// indices are 0 to 15.
std::optional<eng::Color> HairPalette(int index) {
  struct Rgb {
    int r, g, b;
  };
  static constexpr std::array<Rgb, 16> kPalette = {{{211, 167, 120},
                                                    {193, 142, 97},
                                                    {160, 123, 87},
                                                    {100, 75, 50},
                                                    {62, 35, 20},
                                                    {44, 22, 8},
                                                    {31, 30, 30},
                                                    {160, 50, 50},
                                                    {181, 63, 63},
                                                    {200, 15, 15},
                                                    {215, 100, 23},
                                                    {155, 155, 155},
                                                    {95, 43, 147},
                                                    {0, 0, 255},
                                                    {103, 160, 50},
                                                    {162, 73, 38}}};
  if (index < 0 || index >= static_cast<int>(kPalette.size())) return std::nullopt;
  const Rgb& c = kPalette[index];
  // Channels go from 0-255 to 0-1, so 211 becomes about 0.83. The divisor has to be a float:
  // integer division would turn every channel below 255 into 0. Alpha is 1 for every entry.
  return eng::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

// Numbers 0 to 10 map to themselves, 11 goes to 15, and 12 to 15 move down by one, to 11 to 14.
// Each palette entry is reached exactly once, so a result from here is a valid argument for
// HairPalette.
std::optional<int> HairPaletteIndex(int hairColor) {
  // The palette keeps Ginger last, so the enumeration and the palette part ways from Ginger on.
  static constexpr std::array<int, 16> kIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 11, 12, 13, 14};
  if (hairColor < 0 || hairColor >= static_cast<int>(kIndex.size())) return std::nullopt;
  return kIndex[hairColor];
}

// A row's position is the number of the FightingStyle value, so rows cannot be reordered without
// changing what stored style numbers mean. The two figures are the ground percentage and the
// ground steps: rows 2 and 4 have 60 and 50 percent with 3 steps, the others 20 percent with 1.
std::optional<StyleTraits> StyleTraitsOf(int fightingStyle) {
  static constexpr std::array<StyleTraits, 8> kStyles = {{{"CLASSIC", 20, 1},
                                                          {"STANDARD", 20, 1},
                                                          {"FREESTYLE", 60, 3},
                                                          {"BRAWLER", 20, 1},
                                                          {"BRUISER", 50, 3},
                                                          {"STING", 20, 1},
                                                          {"FURY", 20, 1},
                                                          {"OLD SCHOOL", 20, 1}}};
  if (fightingStyle < 0 || fightingStyle >= static_cast<int>(kStyles.size())) return std::nullopt;
  return kStyles[fightingStyle];
}

// The position is the weight class number, 0 to 2. The pointers are to string literals, so a
// caller may keep them.
std::optional<const char*> WeightClassName(int weightClass) {
  static constexpr std::array<const char*, 3> kNames = {"Lightweight", "Middleweight", "Heavyweight"};
  if (weightClass < 0 || weightClass >= static_cast<int>(kNames.size())) return std::nullopt;
  return kNames[weightClass];
}

// One list serves every style. It is built on the first call and lives until the program ends, so
// the returned reference stays valid; Fighting_Style takes a copy for each fighter.
const std::vector<std::string>& SpecialOrder() {
  static const std::vector<std::string> kOrder = {"K", "P", "K", "K", "P", "K", "K", "P", "K", "CD"};
  return kOrder;
}

}  // namespace fighter_tables

namespace {
// The line logged when a value selects nothing. The callers carry on afterwards, so it marks a
// skipped step, not a failed one.
void LogNothing() { eng::Log::Info("NOTHING"); }
}  // namespace

// Names and flags are paired by position alone: entry i here must name the flag at entry i in
// Ability, so an insertion or a move has to be made in both lists. Index 13, for example, is
// BigStepBackward_Bool in each. The strings equal the field names registered below, spelling
// included.
const char* const FighterStats::kAbilityNames[kAbilityCount] = {"ExtraBlock_Bool",
                                                                "ExtraTimeBlock_Bool",
                                                                "ExtraTimeDodge_Bool",
                                                                "ExtraTimeOnClinch_Bool",
                                                                "ExtraRegenClinch_Bool",
                                                                "ClinchOnCriticalEvent_Bool",
                                                                "CriticalStartWithBlock_Bool",
                                                                "StaminaBoost_On_CriticalEvent_Bool",
                                                                "StaminaBoostOnCombo_Bool",
                                                                "Rage_When_You_are_inCritical_Bool",
                                                                "Rage_When_You_Cause_Critcial_Bool",
                                                                "ExtraTimeCriticalEventBool",
                                                                "ComboBoost_Gives_More_Damage",
                                                                "BigStepBackward_Bool",
                                                                "ReducedStaminaCoost_Bool",
                                                                "SpecialPunchesHaveChanceToCauseCuts_Bool",
                                                                "Hits_25_InRow_GivesStaminaBoost",
                                                                "Hits_30_InRow_Gives_SpecialPunch",
                                                                "Hits_30_Gives_extra_Combo"};

// Gives access to an ability flag by number, for reading and writing through the reference. The
// index is not checked, so the caller must keep it from 0 to kAbilityCount - 1.
bool& FighterStats::Ability(int index) {
  // Built anew on each call because the addresses belong to this object. A static array would keep
  // pointing into the first fighter asked, and a copied fighter would change the wrong flags.
  bool* const flags[kAbilityCount] = {&ExtraBlock_Bool,
                                      &ExtraTimeBlock_Bool,
                                      &ExtraTimeDodge_Bool,
                                      &ExtraTimeOnClinch_Bool,
                                      &ExtraRegenClinch_Bool,
                                      &ClinchOnCriticalEvent_Bool,
                                      &CriticalStartWithBlock_Bool,
                                      &StaminaBoost_On_CriticalEvent_Bool,
                                      &StaminaBoostOnCombo_Bool,
                                      &Rage_When_You_are_inCritical_Bool,
                                      &Rage_When_You_Cause_Critcial_Bool,
                                      &ExtraTimeCriticalEventBool,
                                      &ComboBoost_Gives_More_Damage,
                                      &BigStepBackward_Bool,
                                      &ReducedStaminaCoost_Bool,
                                      &SpecialPunchesHaveChanceToCauseCuts_Bool,
                                      &Hits_25_InRow_GivesStaminaBoost,
                                      &Hits_30_InRow_Gives_SpecialPunch,
                                      &Hits_30_Gives_extra_Combo};
  return *flags[index];
}

// The cast lets both overloads share one list. The other overload only looks up an address, and
// the flag is returned by value, so a const fighter is not changed through this one.
bool FighterStats::Ability(int index) const { return const_cast<FighterStats*>(this)->Ability(index); }

// Derives the text from the weightclass number, replacing any text a record put into
// WeightClassString. The list is emptied first, so it holds one name however often this runs. An
// unknown number leaves the list empty, keeps the old string and logs nothing.
void FighterStats::Weight_Classes() {
  WeightClass_List.clear();
  if (const auto name = fighter_tables::WeightClassName(static_cast<int>(weightclass))) {
    WeightClassString = *name;
    WeightClass_List.emplace_back(*name);
  }
}

void FighterStats::Fighting_Style() {
  // Cleared before the lookup, so an unknown style ends with an empty order list, while the style
  // name, ground percentage and ground steps keep their earlier values.
  FightingStyle_Order_List.clear();
  const auto traits = fighter_tables::StyleTraitsOf(static_cast<int>(fightingStyle));
  if (!traits) {
    LogNothing();
    return;
  }
  // From here on the style is known, and the four fields are set together so that they describe
  // the same style.
  FightingStyle_Order_List = fighter_tables::SpecialOrder();
  FightinStyle_String = traits->name;
  GroundPercentage = traits->groundPercentage;
  GroundStepsInt = traits->groundSteps;
}

// Adds the slot's attack id to the end of SuperPunchesList. It does not look for duplicates: two
// slots with the value 3 put 103 in the list twice.
void FighterStats::AppendPunch(int slotValue, bool bombSlot) {
  // An empty slot is normal and leaves quietly. Without this line the lookup would fail on 0 and
  // log a line for each empty slot.
  if (slotValue == 0) return;
  if (const auto id = fighter_tables::SuperPunchAttackId(slotValue, bombSlot)) {
    SuperPunchesList.push_back(*id);
  } else {
    // Reached by a filled slot that has no attack, such as the value 8, or by a value outside the
    // table. The list is left unchanged.
    LogNothing();
  }
}

// The combo counterpart of AppendPunch, adding to SuperKicksList. The two switches carry the
// differences between slots: one mutes the log for values that have no id, the other turns the
// tenth combo away.
void FighterStats::AppendCombo(int slotValue, bool silentOutsideRange, bool refuseCombo10) {
  if (slotValue == 0) return;
  const auto id = fighter_tables::SuperComboAttackId(slotValue);
  // Combo10 does have an id in the lookup, so the slot that cannot play it has to refuse it here.
  if (id && !(refuseCombo10 && slotValue == static_cast<int>(SuperCombo3::Combo10))) {
    SuperKicksList.push_back(*id);
  } else if (!(silentOutsideRange && !id)) {
    // A refused tenth combo is logged even with silentOutsideRange, because its id exists; the
    // switch covers just the values outside 1 to 15.
    LogNothing();
  }
}

// Each slot method only appends. Called alone, without the clearing done in CalcAvaiblePunches, it
// adds its id a second time.
void FighterStats::Super_Punches1() { AppendPunch(static_cast<int>(superpunches1), false); }
void FighterStats::Super_Punches2() { AppendPunch(static_cast<int>(superpunches2), false); }
void FighterStats::Super_Punches3() { AppendPunch(static_cast<int>(superpunches3), false); }
void FighterStats::Super_Punches4() { AppendPunch(static_cast<int>(superpunches4), false); }
void FighterStats::Super_Punches5() { AppendPunch(static_cast<int>(superpunches5), false); }
void FighterStats::Super_Punches6() { AppendPunch(static_cast<int>(superpunches6), false); }
// The one punch slot that passes true, so only here can the bomb punch give 120.
void FighterStats::Super_Punches7() { AppendPunch(static_cast<int>(superpunches7), true); }

void FighterStats::Super_Combo1() { AppendCombo(static_cast<int>(superkicks1), false, false); }
void FighterStats::Super_Combo2() { AppendCombo(static_cast<int>(superkicks2), false, false); }
// The third slot has no clip for the tenth combo.
void FighterStats::Super_Combo3() { AppendCombo(static_cast<int>(superkicks3), false, true); }
void FighterStats::Super_Combo4() { AppendCombo(static_cast<int>(superkicks4), false, false); }
// The one combo slot that skips a value outside the range without a log line.
void FighterStats::Super_Combo5() { AppendCombo(static_cast<int>(superkicks5), true, false); }
void FighterStats::Super_Combo6() { AppendCombo(static_cast<int>(superkicks6), false, false); }
void FighterStats::Super_Combo7() { AppendCombo(static_cast<int>(superkicks7), false, false); }

// Rebuilds everything derived from the slots, the style and the weight class. Clearing first makes
// it repeatable: a second call gives the same lists, not doubled ones. Ids stand in slot order,
// but empty slots leave no gap, so a position in the list is not a slot number: slots holding 4, 0
// and 5 give 104, 105.
void FighterStats::CalcAvaiblePunches() {
  SuperPunchesList.clear();
  Super_Punches1();
  Super_Punches2();
  Super_Punches3();
  Super_Punches4();
  Super_Punches5();
  Super_Punches6();
  Super_Punches7();
  // The combos have their own list, so this clear can stand anywhere ahead of Super_Combo1; after
  // it, combos already added would be lost.
  SuperKicksList.clear();
  Super_Combo1();
  Super_Combo2();
  Super_Combo3();
  Super_Combo4();
  Super_Combo5();
  Super_Combo6();
  Super_Combo7();
  // These two read neither move list, and each sets its own fields, so their order does not
  // matter. The record writer also calls both before it stores a fighter.
  Fighting_Style();
  Weight_Classes();
}

// First half of the hair colour: it sets only the palette index. HairColorSetup keeps its old
// colour until ColorSwitchFunc runs. Hair colour 11, for example, sets ColorSwitchInt to 15, from
// which ColorSwitchFunc then makes the colour 162, 73, 38.
void FighterStats::HairColorSwitch() {
  if (const auto index = fighter_tables::HairPaletteIndex(static_cast<int>(haircolor))) {
    ColorSwitchInt = *index;
  } else {
    LogNothing();
  }
}

// Uses whatever index was stored last, from the hair or from the beard. An index outside the
// palette leaves HairColorSetup as it was, without a log line.
void FighterStats::ColorSwitchFunc() {
  if (const auto color = fighter_tables::HairPalette(ColorSwitchInt)) HairColorSetup = *color;
}

// Sets the same ColorSwitchInt as HairColorSwitch. To get the hair colour, ColorSwitchFunc must
// run after HairColorSwitch and before this method replaces the index.
void FighterStats::BeardColorSwitch() {
  // Orange, Gray and Purple land one entry off (on Gray, Purple and Blue); beards are tinted with
  // the hair colour anyway, so this mapping is kept as the data has it.
  static constexpr std::array<int, 16> kIndex = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 13, 14};
  const int value = static_cast<int>(beardColor);
  // The beard numbering has an extra value in front, marked -1, which has no colour: value 1 gives
  // index 0 and value 10 gives index 9. The -1 must be caught here so that it does not reach
  // ColorSwitchInt. The range tests come first because they guard the array access.
  if (value < 0 || value >= static_cast<int>(kIndex.size()) || kIndex[value] < 0) {
    LogNothing();
    return;
  }
  ColorSwitchInt = kIndex[value];
}

// Pairs each name with a pointer to member. The names follow the C++ members and are not the
// record's tags: the record stores Afrof as "Afro" and Chinesef as "Chinese", and its
// "weightclass" tag holds the text, whereas "weightclass" here is the enumeration.
MMA_REGISTER_COMPONENT(FighterStats) {
  // Derived fields such as WeightClassString, the move lists and ColorSwitchInt are registered
  // beside the ones they come from. Setting a source field by name does not refresh them; the
  // matching method has to run afterwards.
  b.Field("legend", &FighterStats::legend)
      .Field("notForLeague", &FighterStats::notForLeague)
      .Field("Not_In_Career", &FighterStats::Not_In_Career)
      .Field("Female", &FighterStats::Female)
      .Field("Avaible_Store", &FighterStats::Avaible_Store)
      .Field("YourFighter", &FighterStats::YourFighter)
      .Field("Age", &FighterStats::Age)
      .Field("Price", &FighterStats::Price)
      .Field("FinalPrice", &FighterStats::FinalPrice)
      .Field("ChallengeUnlock", &FighterStats::ChallengeUnlock)
      .Field("Level", &FighterStats::Level)
      .Field("QuickFight", &FighterStats::QuickFight)
      .Field("Lightweight_Challange", &FighterStats::Lightweight_Challange)
      .Field("Middleweight_Challange", &FighterStats::Middleweight_Challange)
      .Field("Heavyweight_Challange", &FighterStats::Heavyweight_Challange)
      .Field("Your_Customize_Fighter_LW", &FighterStats::Your_Customize_Fighter_LW)
      .Field("Your_Customize_Fighter_MW", &FighterStats::Your_Customize_Fighter_MW)
      .Field("Your_Customize_Fighter_HW", &FighterStats::Your_Customize_Fighter_HW)
      .Field("Your_Customize_Fighter_Multiplayer", &FighterStats::Your_Customize_Fighter_Multiplayer)
      .Field("Rumble_Challange", &FighterStats::Rumble_Challange)
      .Field("Name", &FighterStats::Name)
      .Field("ShownName", &FighterStats::ShownName)
      .Field("Surname", &FighterStats::Surname)
      .Field("Skin_Name", &FighterStats::Skin_Name)
      .Field("profileImage", &FighterStats::profileImage)
      .Field("CountryName", &FighterStats::CountryName)
      .Field("Prefab_MeshName", &FighterStats::Prefab_MeshName)
      .Field("PantsBool", &FighterStats::PantsBool)
      .Field("Shorts_Name", &FighterStats::Shorts_Name)
      .Field("Gloves_Name", &FighterStats::Gloves_Name)
      .Field("Eyes_Name", &FighterStats::Eyes_Name)
      .Field("NormalMap_Name", &FighterStats::NormalMap_Name)
      .Field("AnimationName", &FighterStats::AnimationName)
      .Field("Chinesef", &FighterStats::Chinesef)
      .Field("Afrof", &FighterStats::Afrof)
      .Field("Intensity", &FighterStats::Intensity)
      .Field("SpecularMap_Name", &FighterStats::SpecularMap_Name)
      .Field("Tattoo_Name", &FighterStats::Tattoo_Name)
      .Field("Hair_Name", &FighterStats::Hair_Name)
      .Field("Beard_Name", &FighterStats::Beard_Name)
      .Field("Height", &FighterStats::Height)
      .Field("Fat", &FighterStats::Fat)
      .Field("Muscle", &FighterStats::Muscle)
      .Field("Health", &FighterStats::Health)
      .Field("Power", &FighterStats::Power)
      .Field("Speed", &FighterStats::Speed)
      .Field("Stamina", &FighterStats::Stamina)
      .Field("Defense", &FighterStats::Defense)
      .Field("IdleFloat", &FighterStats::IdleFloat)
      .Field("TrainingBoost", &FighterStats::TrainingBoost)
      .Field("weightclass", &FighterStats::weightclass)
      .Field("WeightClassString", &FighterStats::WeightClassString)
      .Field("fightingStyle", &FighterStats::fightingStyle)
      .Field("GroundPercentage", &FighterStats::GroundPercentage)
      .Field("GroundStepsInt", &FighterStats::GroundStepsInt)
      .Field("FightinStyle_String", &FighterStats::FightinStyle_String)
      .Field("superpunches1", &FighterStats::superpunches1)
      .Field("superpunches2", &FighterStats::superpunches2)
      .Field("superpunches3", &FighterStats::superpunches3)
      .Field("superpunches4", &FighterStats::superpunches4)
      .Field("superpunches5", &FighterStats::superpunches5)
      .Field("superpunches6", &FighterStats::superpunches6)
      .Field("superpunches7", &FighterStats::superpunches7)
      .Field("superkicks1", &FighterStats::superkicks1)
      .Field("superkicks2", &FighterStats::superkicks2)
      .Field("superkicks3", &FighterStats::superkicks3)
      .Field("superkicks4", &FighterStats::superkicks4)
      .Field("superkicks5", &FighterStats::superkicks5)
      .Field("superkicks6", &FighterStats::superkicks6)
      .Field("superkicks7", &FighterStats::superkicks7)
      .Field("haircolor", &FighterStats::haircolor)
      .Field("beardColor", &FighterStats::beardColor)
      .Field("WeightClass_List", &FighterStats::WeightClass_List)
      .Field("FightingStyle_Order_List", &FighterStats::FightingStyle_Order_List)
      .Field("SuperPunchesList", &FighterStats::SuperPunchesList)
      .Field("SuperKicksList", &FighterStats::SuperKicksList)
      .Field("CheckErrorInt", &FighterStats::CheckErrorInt)
      .Field("ColorSwitchInt", &FighterStats::ColorSwitchInt)
      .Field("HairColorSetup", &FighterStats::HairColorSetup)
      .Field("Unlock_In_Career", &FighterStats::Unlock_In_Career)
      .Field("Stage_OF_Unlocking", &FighterStats::Stage_OF_Unlocking)
      .Field("WeightClass_To_Unlock", &FighterStats::WeightClass_To_Unlock)
      .Field("ExtraBlock_Bool", &FighterStats::ExtraBlock_Bool)
      .Field("ExtraTimeBlock_Bool", &FighterStats::ExtraTimeBlock_Bool)
      .Field("ExtraTimeDodge_Bool", &FighterStats::ExtraTimeDodge_Bool)
      .Field("ExtraTimeOnClinch_Bool", &FighterStats::ExtraTimeOnClinch_Bool)
      .Field("ExtraRegenClinch_Bool", &FighterStats::ExtraRegenClinch_Bool)
      .Field("ClinchOnCriticalEvent_Bool", &FighterStats::ClinchOnCriticalEvent_Bool)
      .Field("CriticalStartWithBlock_Bool", &FighterStats::CriticalStartWithBlock_Bool)
      .Field("StaminaBoost_On_CriticalEvent_Bool", &FighterStats::StaminaBoost_On_CriticalEvent_Bool)
      .Field("StaminaBoostOnCombo_Bool", &FighterStats::StaminaBoostOnCombo_Bool)
      .Field("Rage_When_You_are_inCritical_Bool", &FighterStats::Rage_When_You_are_inCritical_Bool)
      .Field("Rage_When_You_Cause_Critcial_Bool", &FighterStats::Rage_When_You_Cause_Critcial_Bool)
      .Field("ExtraTimeCriticalEventBool", &FighterStats::ExtraTimeCriticalEventBool)
      .Field("ComboBoost_Gives_More_Damage", &FighterStats::ComboBoost_Gives_More_Damage)
      .Field("BigStepBackward_Bool", &FighterStats::BigStepBackward_Bool)
      .Field("ReducedStaminaCoost_Bool", &FighterStats::ReducedStaminaCoost_Bool)
      .Field("SpecialPunchesHaveChanceToCauseCuts_Bool", &FighterStats::SpecialPunchesHaveChanceToCauseCuts_Bool)
      .Field("Hits_25_InRow_GivesStaminaBoost", &FighterStats::Hits_25_InRow_GivesStaminaBoost)
      .Field("Hits_30_InRow_Gives_SpecialPunch", &FighterStats::Hits_30_InRow_Gives_SpecialPunch)
      .Field("Hits_30_Gives_extra_Combo", &FighterStats::Hits_30_Gives_extra_Combo);
  // The methods listed take no arguments and work on the fighter's own fields. The helpers with
  // parameters, AppendPunch, AppendCombo and Ability, are left out. For a full refresh by name use
  // "CalcAvaiblePunches", since a single slot method only adds to the list already there.
  b.Method("Weight_Classes", &FighterStats::Weight_Classes)
      .Method("Fighting_Style", &FighterStats::Fighting_Style)
      .Method("Super_Punches1", &FighterStats::Super_Punches1)
      .Method("Super_Punches2", &FighterStats::Super_Punches2)
      .Method("Super_Punches3", &FighterStats::Super_Punches3)
      .Method("Super_Punches4", &FighterStats::Super_Punches4)
      .Method("Super_Punches5", &FighterStats::Super_Punches5)
      .Method("Super_Punches6", &FighterStats::Super_Punches6)
      .Method("Super_Punches7", &FighterStats::Super_Punches7)
      .Method("Super_Combo1", &FighterStats::Super_Combo1)
      .Method("Super_Combo2", &FighterStats::Super_Combo2)
      .Method("Super_Combo3", &FighterStats::Super_Combo3)
      .Method("Super_Combo4", &FighterStats::Super_Combo4)
      .Method("Super_Combo5", &FighterStats::Super_Combo5)
      .Method("Super_Combo6", &FighterStats::Super_Combo6)
      .Method("Super_Combo7", &FighterStats::Super_Combo7)
      .Method("CalcAvaiblePunches", &FighterStats::CalcAvaiblePunches)
      .Method("HairColorSwitch", &FighterStats::HairColorSwitch)
      .Method("ColorSwitchFunc", &FighterStats::ColorSwitchFunc)
      .Method("BeardColorSwitch", &FighterStats::BeardColorSwitch);
}
