#pragma once
// The fighter component: identity, looks, the five stats, weight class, style, the special-move
// slots and the pool and ability flags of one fighter. It sits on every fighter template and on
// every spawned fighter; its operations derive the lists the fight and the screens read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

enum class WeightClass : std::int32_t { Lightweight, Middleweight, Heavyweight };

enum class FightingStyle : std::int32_t { CLASSIC, STANDARD, FREESTYLE, BRAWLER, BRUISER, STING, FURY, OLD_SCHOOLD };

// The seven punch slots have distinct types with the same members; the last slot also holds the
// bomb punch.
#define MMA_SUPER_PUNCH_MEMBERS                                                                                  \
  None, LeftJab_Special, Left_Hook_Special, LeftUppercut_Special, Right_Super_Jab, RightHookSpecial,             \
      Right_UppercutSpecial, LeftJabBodySpecial, LeftHookBodySpecial, LeftUppercutBodyLong, RightJabBodySpecial, \
      RightHookBodySpecial, RightUpperCutBodyLongSpecial, LeftOverheadPunch, RightOverHeadPunch, BlitzHook
enum class SuperPunches1 : std::int32_t { MMA_SUPER_PUNCH_MEMBERS };
enum class SuperPunches2 : std::int32_t { MMA_SUPER_PUNCH_MEMBERS };
enum class SuperPunches3 : std::int32_t { MMA_SUPER_PUNCH_MEMBERS };
enum class SuperPunches4 : std::int32_t { MMA_SUPER_PUNCH_MEMBERS };
enum class SuperPunches5 : std::int32_t { MMA_SUPER_PUNCH_MEMBERS };
enum class SuperPunches6 : std::int32_t { MMA_SUPER_PUNCH_MEMBERS };
enum class SuperPunches7 : std::int32_t { MMA_SUPER_PUNCH_MEMBERS, BombPunch };
#undef MMA_SUPER_PUNCH_MEMBERS

#define MMA_SUPER_COMBO_MEMBERS                                                                                     \
  None, Combo1, Combo2, Combo3, Combo4, Combo5, Combo6, Combo7, Combo8, Combo9, Combo10, Combo11, Combo12, Combo13, \
      Combo14, Combo15
enum class SuperCombo1 : std::int32_t { MMA_SUPER_COMBO_MEMBERS };
enum class SuperCombo2 : std::int32_t { MMA_SUPER_COMBO_MEMBERS };
enum class SuperCombo3 : std::int32_t { MMA_SUPER_COMBO_MEMBERS };
enum class SuperCombo4 : std::int32_t { MMA_SUPER_COMBO_MEMBERS };
enum class SuperCombo5 : std::int32_t { MMA_SUPER_COMBO_MEMBERS };
enum class SuperCombo6 : std::int32_t { MMA_SUPER_COMBO_MEMBERS };
enum class SuperCombo7 : std::int32_t { MMA_SUPER_COMBO_MEMBERS };
#undef MMA_SUPER_COMBO_MEMBERS

enum class HairColor : std::int32_t {
  Blond_Light,
  Medium_Blond,
  Blond_Dark,
  Brown,
  Brown_Dark,
  Brown_VeryDark,
  Black,
  LightRed,
  Medium_Red,
  Red,
  Orange,
  Ginger,
  Gray,
  Purple,
  Blue,
  Green
};

enum class BeardColor : std::int32_t {
  Nothing,
  Blond_Light,
  Medium_Blond,
  Blond_Dark,
  Brown,
  Brown_Dark,
  Brown_VeryDark,
  Black,
  LightRed,
  Medium_Red,
  Red,
  Orange,
  Gray,
  Purple,
  Blue,
  Green
};

// Tables behind the operations, as plain functions so tests and tools can read them.
namespace fighter_tables {
// The attack id a punch slot value yields; none for None, for LeftHookBodySpecial and for values
// the slot does not handle (BombPunch only counts in the seventh slot).
std::optional<int> SuperPunchAttackId(int slotValue, bool bombSlot);
// 12 + n for Combo n (1..15); none otherwise.
std::optional<int> SuperComboAttackId(int slotValue);
// The hair palette entry (alpha 1) for an index 0..15; none outside.
std::optional<eng::Color> HairPalette(int index);
// The palette index of a HairColor value; none for values outside the enumeration.
std::optional<int> HairPaletteIndex(int hairColor);
// Style name, ground percentage and ground-step count of a FightingStyle value; none outside 0..7.
struct StyleTraits {
  const char* name;
  float groundPercentage;
  int groundSteps;
};
std::optional<StyleTraits> StyleTraitsOf(int fightingStyle);
// "Lightweight", "Middleweight", "Heavyweight"; none outside 0..2.
std::optional<const char*> WeightClassName(int weightClass);
// The special-button order every style generates.
const std::vector<std::string>& SpecialOrder();
}  // namespace fighter_tables

class FighterStats : public eng::Component {
  MMA_COMPONENT(FighterStats)

  bool legend = false;
  bool notForLeague = false;
  bool Not_In_Career = false;
  bool Female = false;
  bool Avaible_Store = false;
  bool YourFighter = false;
  std::string Age;
  std::int32_t Price = 0;
  float FinalPrice = 0;
  bool ChallengeUnlock = false;
  std::int32_t Level = 0;
  bool QuickFight = false;
  bool Lightweight_Challange = false;
  bool Middleweight_Challange = false;
  bool Heavyweight_Challange = false;
  bool Your_Customize_Fighter_LW = false;
  bool Your_Customize_Fighter_MW = false;
  bool Your_Customize_Fighter_HW = false;
  bool Your_Customize_Fighter_Multiplayer = false;
  bool Rumble_Challange = false;
  std::string Name;
  std::string ShownName;
  std::string Surname;
  std::string Skin_Name;
  const eng::Sprite* profileImage = nullptr;
  std::string CountryName;
  std::string Prefab_MeshName = "Base";
  bool PantsBool = false;
  std::string Shorts_Name;
  std::string Gloves_Name;
  std::string Eyes_Name;
  std::string NormalMap_Name;
  std::string AnimationName;
  float Chinesef = 0;
  float Afrof = 0;
  float Intensity = 0;
  std::string SpecularMap_Name;
  std::string Tattoo_Name;
  std::string Hair_Name;
  std::string Beard_Name;
  std::int32_t Height = 170;
  float Fat = 0;
  float Muscle = 0;
  float Health = 100;
  float Power = 100;
  float Speed = 100;
  float Stamina = 100;
  float Defense = 100;
  float IdleFloat = 0;
  float TrainingBoost = 1;
  WeightClass weightclass = WeightClass::Lightweight;
  std::string WeightClassString;
  FightingStyle fightingStyle = FightingStyle::CLASSIC;
  float GroundPercentage = 0;
  std::int32_t GroundStepsInt = 0;
  std::string FightinStyle_String;
  SuperPunches1 superpunches1 = SuperPunches1::None;
  SuperPunches2 superpunches2 = SuperPunches2::None;
  SuperPunches3 superpunches3 = SuperPunches3::None;
  SuperPunches4 superpunches4 = SuperPunches4::None;
  SuperPunches5 superpunches5 = SuperPunches5::None;
  SuperPunches6 superpunches6 = SuperPunches6::None;
  SuperPunches7 superpunches7 = SuperPunches7::None;
  SuperCombo1 superkicks1 = SuperCombo1::None;
  SuperCombo2 superkicks2 = SuperCombo2::None;
  SuperCombo3 superkicks3 = SuperCombo3::None;
  SuperCombo4 superkicks4 = SuperCombo4::None;
  SuperCombo5 superkicks5 = SuperCombo5::None;
  SuperCombo6 superkicks6 = SuperCombo6::None;
  SuperCombo7 superkicks7 = SuperCombo7::None;
  HairColor haircolor = HairColor::Blond_Light;
  BeardColor beardColor = BeardColor::Nothing;
  std::vector<std::string> WeightClass_List;
  std::vector<std::string> FightingStyle_Order_List;
  std::vector<std::int32_t> SuperPunchesList;
  std::vector<std::int32_t> SuperKicksList;
  std::int32_t CheckErrorInt = 0;
  std::int32_t ColorSwitchInt = 0;
  eng::Color HairColorSetup{0, 0, 0, 0};
  bool Unlock_In_Career = false;
  std::int32_t Stage_OF_Unlocking = 0;
  std::string WeightClass_To_Unlock;
  bool ExtraBlock_Bool = false;
  bool ExtraTimeBlock_Bool = false;
  bool ExtraTimeDodge_Bool = false;
  bool ExtraTimeOnClinch_Bool = false;
  bool ExtraRegenClinch_Bool = false;
  bool ClinchOnCriticalEvent_Bool = false;
  bool CriticalStartWithBlock_Bool = false;
  bool StaminaBoost_On_CriticalEvent_Bool = false;
  bool StaminaBoostOnCombo_Bool = false;
  bool Rage_When_You_are_inCritical_Bool = false;
  bool Rage_When_You_Cause_Critcial_Bool = false;
  bool ExtraTimeCriticalEventBool = false;
  bool ComboBoost_Gives_More_Damage = false;
  bool BigStepBackward_Bool = false;
  bool ReducedStaminaCoost_Bool = false;
  bool SpecialPunchesHaveChanceToCauseCuts_Bool = false;
  bool Hits_25_InRow_GivesStaminaBoost = false;
  bool Hits_30_InRow_Gives_SpecialPunch = false;
  bool Hits_30_Gives_extra_Combo = false;

  void Weight_Classes();
  void Fighting_Style();
  void Super_Punches1();
  void Super_Punches2();
  void Super_Punches3();
  void Super_Punches4();
  void Super_Punches5();
  void Super_Punches6();
  void Super_Punches7();
  void Super_Combo1();
  void Super_Combo2();
  void Super_Combo3();
  void Super_Combo4();
  void Super_Combo5();
  void Super_Combo6();
  void Super_Combo7();
  void CalcAvaiblePunches();
  void HairColorSwitch();
  void ColorSwitchFunc();
  void BeardColorSwitch();

  // The nineteen special-ability flags in their declared order, with their names (which are also
  // the preference keys of the career ability chooser).
  static constexpr int kAbilityCount = 19;
  static const char* const kAbilityNames[kAbilityCount];
  bool& Ability(int index);
  bool Ability(int index) const;

  // The five stats summed: the fighter's total strength.
  float TotalStrength() const { return Health + Power + Speed + Stamina + Defense; }

 private:
  void AppendPunch(int slotValue, bool bombSlot);
  void AppendCombo(int slotValue, bool silentOutsideRange, bool refuseCombo10);
};
