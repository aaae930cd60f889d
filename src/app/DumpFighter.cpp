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
#include "platform/TypeRegistry.h"

namespace app {
namespace {
using nlohmann::ordered_json;

// Every registered field of FighterStats, in registration order, then the figures derived from them.
ordered_json StatsJson(const FighterStats& f) {
  ordered_json j;
  for (const eng::FieldInfo& field : FighterStats::StaticType().fields) {
    if (!field.write) continue;
    eng::Json value;
    field.write(f, value);
    j[field.name] = ordered_json(value);
  }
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
