// The runner's --dump-fighter NAME: prints a fighter template's FighterStats, and the same fighter
// with its record applied when the store holds one, with the derived lists and the moves behind
// them, so the content can be checked without reading code.
#include "app/DumpFighter.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/Fighting_Styles.h"
#include "fighters/Moves.h"
#include "platform/Resources.h"

namespace app {
namespace {
using nlohmann::ordered_json;

ordered_json ColorJson(const eng::Color& c) { return ordered_json::array({c.r, c.g, c.b, c.a}); }

ordered_json StatsJson(const FighterStats& f) {
  ordered_json j;
  j["legend"] = f.legend;
  j["notForLeague"] = f.notForLeague;
  j["Not_In_Career"] = f.Not_In_Career;
  j["Female"] = f.Female;
  j["Avaible_Store"] = f.Avaible_Store;
  j["YourFighter"] = f.YourFighter;
  j["Age"] = f.Age;
  j["Price"] = f.Price;
  j["FinalPrice"] = f.FinalPrice;
  j["ChallengeUnlock"] = f.ChallengeUnlock;
  j["Level"] = f.Level;
  j["QuickFight"] = f.QuickFight;
  j["Lightweight_Challange"] = f.Lightweight_Challange;
  j["Middleweight_Challange"] = f.Middleweight_Challange;
  j["Heavyweight_Challange"] = f.Heavyweight_Challange;
  j["Your_Customize_Fighter_LW"] = f.Your_Customize_Fighter_LW;
  j["Your_Customize_Fighter_MW"] = f.Your_Customize_Fighter_MW;
  j["Your_Customize_Fighter_HW"] = f.Your_Customize_Fighter_HW;
  j["Your_Customize_Fighter_Multiplayer"] = f.Your_Customize_Fighter_Multiplayer;
  j["Rumble_Challange"] = f.Rumble_Challange;
  j["Name"] = f.Name;
  j["ShownName"] = f.ShownName;
  j["Surname"] = f.Surname;
  j["Skin_Name"] = f.Skin_Name;
  j["profileImage"] = f.profileImage ? f.profileImage->name : "";
  j["CountryName"] = f.CountryName;
  j["Prefab_MeshName"] = f.Prefab_MeshName;
  j["PantsBool"] = f.PantsBool;
  j["Shorts_Name"] = f.Shorts_Name;
  j["Gloves_Name"] = f.Gloves_Name;
  j["Eyes_Name"] = f.Eyes_Name;
  j["NormalMap_Name"] = f.NormalMap_Name;
  j["AnimationName"] = f.AnimationName;
  j["Chinesef"] = f.Chinesef;
  j["Afrof"] = f.Afrof;
  j["Intensity"] = f.Intensity;
  j["SpecularMap_Name"] = f.SpecularMap_Name;
  j["Tattoo_Name"] = f.Tattoo_Name;
  j["Hair_Name"] = f.Hair_Name;
  j["Beard_Name"] = f.Beard_Name;
  j["Height"] = f.Height;
  j["Fat"] = f.Fat;
  j["Muscle"] = f.Muscle;
  j["Health"] = f.Health;
  j["Power"] = f.Power;
  j["Speed"] = f.Speed;
  j["Stamina"] = f.Stamina;
  j["Defense"] = f.Defense;
  j["IdleFloat"] = f.IdleFloat;
  j["TrainingBoost"] = f.TrainingBoost;
  j["weightclass"] = static_cast<int>(f.weightclass);
  j["WeightClassString"] = f.WeightClassString;
  j["fightingStyle"] = static_cast<int>(f.fightingStyle);
  j["GroundPercentage"] = f.GroundPercentage;
  j["GroundStepsInt"] = f.GroundStepsInt;
  j["FightinStyle_String"] = f.FightinStyle_String;
  j["superpunches"] = {static_cast<int>(f.superpunches1), static_cast<int>(f.superpunches2),
                       static_cast<int>(f.superpunches3), static_cast<int>(f.superpunches4),
                       static_cast<int>(f.superpunches5), static_cast<int>(f.superpunches6),
                       static_cast<int>(f.superpunches7)};
  j["superkicks"] = {static_cast<int>(f.superkicks1), static_cast<int>(f.superkicks2), static_cast<int>(f.superkicks3),
                     static_cast<int>(f.superkicks4), static_cast<int>(f.superkicks5), static_cast<int>(f.superkicks6),
                     static_cast<int>(f.superkicks7)};
  j["haircolor"] = static_cast<int>(f.haircolor);
  j["beardColor"] = static_cast<int>(f.beardColor);
  j["WeightClass_List"] = f.WeightClass_List;
  j["FightingStyle_Order_List"] = f.FightingStyle_Order_List;
  j["SuperPunchesList"] = f.SuperPunchesList;
  j["SuperKicksList"] = f.SuperKicksList;
  j["CheckErrorInt"] = f.CheckErrorInt;
  j["ColorSwitchInt"] = f.ColorSwitchInt;
  j["HairColorSetup"] = ColorJson(f.HairColorSetup);
  j["Unlock_In_Career"] = f.Unlock_In_Career;
  j["Stage_OF_Unlocking"] = f.Stage_OF_Unlocking;
  j["WeightClass_To_Unlock"] = f.WeightClass_To_Unlock;
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) j[FighterStats::kAbilityNames[i]] = f.Ability(i);
  j["TotalStrength"] = f.TotalStrength();
  return j;
}

ordered_json MoveJson(const std::string& path) {
  ordered_json j;
  j["template"] = path;
  if (const auto m = fighter_templates::ReadMove(path)) {
    j["Name"] = m->Name;
    j["Attack_Int"] = m->Attack_Int;
    j["BaseDamage"] = m->BaseDamage;
    j["EnergyCost"] = m->EnergyCost;
    j["KnockoutValue"] = m->KnockoutValue;
  } else {
    j["missing"] = true;
  }
  return j;
}

// The stand-up move templates that carry an attack id, in folder order.
ordered_json MovesWithId(int id) {
  ordered_json out = ordered_json::array();
  for (const eng::Template* tpl : eng::Resources::LoadAll("MovesPrefab")) {
    const auto m = fighter_templates::ReadRootComponent<Moves>(*tpl);
    if (m && m->Attack_Int == id) out.push_back(MoveJson(tpl->path()));
  }
  return out;
}

// The fighter with every derived field worked out, and what its lists lead to.
ordered_json Derived(FighterStats f) {
  f.CalcAvaiblePunches();
  f.HairColorSwitch();
  f.ColorSwitchFunc();
  ordered_json j;
  j["stats"] = StatsJson(f);
  ordered_json punches = ordered_json::array(), combos = ordered_json::array();
  for (const int id : f.SuperPunchesList) punches.push_back({{"id", id}, {"moves", MovesWithId(id)}});
  for (const int id : f.SuperKicksList) combos.push_back({{"id", id}, {"moves", MovesWithId(id)}});
  j["special_punches"] = punches;
  j["special_combos"] = combos;
  ordered_json style;
  style["template"] = "Styles/" + f.FightinStyle_String;
  if (const auto s = fighter_templates::ReadStyle(f.FightinStyle_String)) {
    style["idleStyle"] = s->idleStyle;
    style["SilverPrice"] = s->SilverPrice;
    ordered_json standup = ordered_json::array(), ground = ordered_json::array();
    for (const std::string& m : s->Standup_List) standup.push_back(MoveJson(m));
    for (const std::string& m : s->Ground_List) ground.push_back(MoveJson(m));
    style["Standup_List"] = standup;
    style["Ground_List"] = ground;
  } else {
    style["missing"] = true;
  }
  j["style"] = style;
  return j;
}
}  // namespace

int DumpFighter(const std::string& name, std::ostream& out, std::ostream& err) {
  const auto tpl = fighter_templates::ReadFighter(name);
  const bool hasRecord = fighter_record::Exists(name);
  if (!tpl && !hasRecord) {
    err << "error: no fighter template or record named '" << name << "'\n";
    return 2;
  }
  ordered_json j;
  j["name"] = name;
  if (tpl) j["template"] = Derived(*tpl);
  if (hasRecord) {
    // A record applies over its template, as the screens read it; without one, over the defaults.
    FighterStats withRecord = tpl ? *tpl : FighterStats{};
    fighter_record::Read(withRecord, name, fighter_record::kCanonical);
    j["record"] = Derived(withRecord);
    j["owned"] = owned_fighters::IsOwned(name);
  }
  out << j.dump(2) << '\n';
  return 0;
}

}  // namespace app
