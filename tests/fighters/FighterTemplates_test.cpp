/*
 * Checks the authored game data instead of code paths: fighters, styles, moves and textures are
 * loaded from their resource folders and compared with what the deriving code and the game modes
 * need. ReadRootComponent takes a component from a template, and several tests run FighterStats
 * derivations on the result to follow its names and ids to other templates. A failure here usually
 * means that a data file has to change, and traces or messages name the entry. The last two tests
 * build the templates in a world while watching the log, and check the refusal of unusable names.
 */
#include "fighters/FighterTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Texture.h"
#include "platform/World.h"

namespace {

using fighter_templates::ReadRootComponent;

// Returns copies of the fighter components. A template without one is reported but skipped, so the
// remaining fighters are still checked. The fatal ASSERT macros cannot be used here because the
// function returns a value.
std::vector<FighterStats> AllFighters() {
  std::vector<FighterStats> out;
  for (const eng::Template* t : eng::Resources::LoadAll("Fighters")) {
    auto f = ReadRootComponent<FighterStats>(*t);
    EXPECT_TRUE(f) << t->path() << " carries no FighterStats";
    if (f) out.push_back(*f);
  }
  return out;
}

TEST(FighterTemplates, EveryFighterIsNamedAfterItsFileAndConsistent) {
  const auto templates = eng::Resources::LoadAll("Fighters");
  // Without a minimum count an empty or misplaced folder would pass, because the loop would have
  // nothing to check.
  ASSERT_GE(templates.size(), 60u);
  for (const eng::Template* t : templates) {
    SCOPED_TRACE(t->path());
    const auto f = ReadRootComponent<FighterStats>(*t);
    ASSERT_TRUE(f);
    // Fighters are looked up by name, so the Name inside the template has to equal the last part
    // of its path.
    EXPECT_EQ("Fighters/" + f->Name, t->path());
    EXPECT_TRUE(fighter_templates::IsSafeName(f->Name));
    // Derivation overwrites the texts and lists, so it runs on a copy and the authored values stay
    // available for comparison.
    FighterStats derived = *f;
    derived.CalcAvaiblePunches();
    // Screens filter on the authored weight-class text, so it must be the derived one.
    EXPECT_EQ(f->WeightClassString, derived.WeightClassString);
    // The style text is used to find a style template, so a fighter whose text matches none would
    // have no moves.
    EXPECT_TRUE(fighter_templates::ReadStyle(derived.FightinStyle_String)) << derived.FightinStyle_String;
    for (const float stat : {f->Health, f->Power, f->Speed, f->Stamina, f->Defense}) EXPECT_GT(stat, 0);
    EXPECT_FALSE(f->CountryName.empty());
    // Every special the slots produce has a move template.
    for (const int id : derived.SuperPunchesList) EXPECT_GE(id, 100);
    EXPECT_FALSE(derived.SuperPunchesList.empty());
    EXPECT_FALSE(derived.SuperKicksList.empty());
  }
}

TEST(FighterTemplates, PoolsHoldEnoughFightersForEveryMode) {
  const auto all = AllFighters();
  // Counts per weight-class text: fighters sold in the store, and those that can fill a career
  // without being sold.
  std::map<std::string, int> store, generic;
  int quick = 0, league = 0, legends = 0;
  // Lightweight, middleweight, heavyweight and rumble, in this sequence.
  int challenge[4] = {};
  std::set<std::string> names;
  for (const FighterStats& f : all) {
    names.insert(f.Name);
    // The player's own customisable fighters must not count as generic opponents.
    const bool own = f.Your_Customize_Fighter_LW || f.Your_Customize_Fighter_MW || f.Your_Customize_Fighter_HW ||
                     f.Your_Customize_Fighter_Multiplayer;
    // Being in the store is tested first, so a store fighter never counts as generic, whatever its
    // other flags say.
    if (f.Avaible_Store) {
      ++store[f.WeightClassString];
      EXPECT_GT(f.Price, 0) << f.Name;
      for (const float stat : {f.Health, f.Power, f.Speed, f.Stamina, f.Defense}) EXPECT_LE(stat, 3000) << f.Name;
    } else if (!own && !f.Not_In_Career) {
      ++generic[f.WeightClassString];
    }
    // The condition adds 0 or 1. The player's lightweight is excluded by name because it may carry
    // the QuickFight flag too.
    quick += f.QuickFight && f.Name != "My_LW_Fighter";
    league +=
        !f.notForLeague && !f.YourFighter && f.Name != "MultiplayerOpponent" && f.Name != "My_Multiplayer_Fighter";
    legends += f.legend;
    challenge[0] += f.Lightweight_Challange;
    challenge[1] += f.Middleweight_Challange;
    challenge[2] += f.Heavyweight_Challange;
    challenge[3] += f.Rumble_Challange;
  }
  for (const char* w : {"Lightweight", "Middleweight", "Heavyweight"}) {
    // A class with no fighters has no entry in the map; the lookup creates one with 0, which fails
    // the check.
    EXPECT_GE(store[w], 10) << w;
    EXPECT_GE(generic[w], 2) << w;
  }
  // A lightweight career ends with twenty middleweight store fighters.
  EXPECT_GE(store["Middleweight"], 20);
  EXPECT_GE(quick, 8);
  EXPECT_GE(league, 15);
  EXPECT_GE(legends, 3);
  for (const int c : challenge) EXPECT_GE(c, 7);
  // Names that must exist as fighter templates whatever the pool sizes are.
  for (const char* n : {"My_LW_Fighter", "My_MW_Fighter", "My_HW_Fighter", "My_Multiplayer_Fighter",
                        "MultiplayerOpponent", "Tutorial_Player", "Tutorial_Opponent", "Dummy_LW", "Dummy_MW",
                        "Dummy_HW", "Dummy_Rumble", "END_Career_Fight_LW", "Sam_Rookie"}) {
    EXPECT_TRUE(names.count(n)) << n;
  }
}

TEST(FighterTemplates, StylesCarryTheirMovesUnderTheNamesTheFightLooksFor) {
  const std::set<std::string> groundNames = {
      "Armbar",      "Kneebar",      "Guitine",       "Ground Elbow Left", "Ground Elbow Right",
      "Left Hammer", "Right Hammer", "Slam Takedown", "Throw Takedown",    "Trip Takedown"};
  // Two more than the eight values of FightingStyle, so not each style template can be reached
  // through the enumeration.
  EXPECT_EQ(eng::Resources::LoadAll("Styles").size(), 10u);
  for (const eng::Template* t : eng::Resources::LoadAll("Styles")) {
    SCOPED_TRACE(t->path());
    const auto s = ReadRootComponent<Fighting_Styles>(*t);
    ASSERT_TRUE(s);
    EXPECT_EQ("Styles/" + s->FightingStyle, t->path());
    int punches = 0, combos = 0;
    for (const std::string& path : s->Standup_List) {
      const auto m = fighter_templates::ReadMove(path);
      ASSERT_TRUE(m) << path;
      // Special punches have ids from 100 to 199. Combos run from 13 to 27, which is 12 plus the
      // combo numbers 1 to 15.
      punches += m->Attack_Int >= 100 && m->Attack_Int <= 199;
      combos += m->Attack_Int >= 13 && m->Attack_Int <= 27;
    }
    EXPECT_GE(punches, 1);
    EXPECT_GE(combos, 1);
    // Calling back on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(s->Standup_List.empty());
    // The result can be dereferenced without a check because the loop above has already read each
    // path in the list.
    const auto last = fighter_templates::ReadMove(s->Standup_List.back());
    // The last standup entry has to be a clinch move, so new moves must be inserted before it.
    EXPECT_TRUE(last->Name == "Clinch" || last->Name == "Knee Clinch");
    int takedowns = 0;
    for (const std::string& path : s->Ground_List) {
      const auto m = fighter_templates::ReadMove(path);
      ASSERT_TRUE(m) << path;
      // Ground moves are matched by their exact name, so renaming one in its template breaks the
      // match.
      EXPECT_TRUE(groundNames.count(m->Name)) << m->Name;
      takedowns += m->TakeDownBool;
    }
    EXPECT_GE(takedowns, 1);
  }
  // Covers the eight enumeration values, including those that no fighter template uses at present.
  for (int style = 0; style < 8; ++style) {
    FighterStats f;
    f.fightingStyle = static_cast<FightingStyle>(style);
    f.Fighting_Style();
    EXPECT_TRUE(fighter_templates::ReadStyle(f.FightinStyle_String)) << f.FightinStyle_String;
  }
}

TEST(FighterTemplates, EveryAttackIdTheSlotsProduceHasOneMoveAndSpecialsHitHarder) {
  // Counts the templates per attack id, so both a missing and a doubled id can be detected.
  std::map<int, int> byId;
  // Keeps the moves above id 12 in the sequence in which the folder is loaded, which the end of
  // this test relies on.
  std::vector<std::pair<std::string, int>> order;
  for (const eng::Template* t : eng::Resources::LoadAll("MovesPrefab")) {
    const auto m = ReadRootComponent<Moves>(*t);
    ASSERT_TRUE(m) << t->path();
    ++byId[m->Attack_Int];
    if (m->Attack_Int > 12) order.emplace_back(m->Name, m->Attack_Int);
    if (m->Attack_Int >= 100 && m->Attack_Int <= 199) {
      EXPECT_GT(m->BaseDamage, 50) << m->Name;  // a basic punch deals 50 times the multiplier
      EXPECT_TRUE(m->PunchBool);
    }
    if (m->Attack_Int >= 13 && m->Attack_Int <= 27) {
      EXPECT_TRUE(m->ComboBool && m->KickBool) << m->Name;
    }
  }
  std::vector<int> produced;
  for (int v = 1; v <= 16; ++v) {
    // A value without an id returns an empty result and adds nothing, so no move is demanded for
    // it.
    if (const auto id = fighter_tables::SuperPunchAttackId(v, true)) produced.push_back(*id);
    if (const auto id = fighter_tables::SuperComboAttackId(v)) produced.push_back(*id);
  }
  // The basic moves 1 to 12 do not come from slots but need a template as well.
  for (int id = 1; id <= 12; ++id) produced.push_back(id);
  // A count of 0 means that the move is missing, and 2 that two templates compete for the same id.
  for (const int id : produced) EXPECT_EQ(byId[id], 1) << "attack id " << id;
  // The moves screen takes entries 0 and 1 of the moves above id 12 as the two clinch moves.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0].first, "Clinch");
  EXPECT_EQ(order[1].first, "Knee Clinch");
}

TEST(FighterTemplates, EveryTextureALookNamesIsKnown) {
  for (const FighterStats& f : AllFighters()) {
    // The folder is joined directly to the name, so its closing slash is needed. The pointers
    // refer to strings inside f, which lives as long as this round of the loop.
    const std::pair<const char*, const std::string*> looks[] = {
        {"Skins/", &f.Skin_Name}, {"Normalmap/", &f.NormalMap_Name}, {"SpecularMap/", &f.SpecularMap_Name},
        {"Eyes/", &f.Eyes_Name},  {"Gloves/", &f.Gloves_Name},       {"Shorts/", &f.Shorts_Name}};
    for (const auto& [folder, name] : looks) {
      // An empty name means that the fighter has no texture of this kind, so there is nothing to
      // find.
      if (!name->empty()) {
        EXPECT_NE(eng::Textures::Find(folder + *name), nullptr) << f.Name << ": " << folder << *name;
      }
    }
  }
}

TEST(FighterTemplates, EveryTemplateBuildsWithoutAWarning) {
  std::vector<std::string> warnings;
  // The listener refers to the local vector, so it must be removed before the function returns.
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) {
    if (l.level != eng::LogLevel::Info) warnings.push_back(l.text);
  });
  eng::World world(1);
  for (const char* folder : {"Fighters", "Styles", "MovesPrefab", "GroundPrefabs", "PrefabMeshes"}) {
    for (const eng::Template* t : eng::Resources::LoadAll(folder)) EXPECT_NE(world.Instantiate(*t), nullptr);
  }
  eng::Log::RemoveListener(id);
  // The message is evaluated only when the check fails, so front is never called on an empty
  // vector.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(FighterTemplates, UnsafeNamesAreRefusedLikeMissingTemplates) {
  // This path would lead back to a fighter that exists, so the refusal comes from the form of the
  // name and not from a missing file.
  EXPECT_FALSE(fighter_templates::ReadFighter("../Fighters/Sam_Rookie"));
  EXPECT_FALSE(fighter_templates::ReadFighter("Sam_Rookie?tag=Name"));
  EXPECT_FALSE(fighter_templates::ReadFighter("No_Such_Fighter"));
  EXPECT_TRUE(fighter_templates::ReadFighter("Sam_Rookie"));
  EXPECT_FALSE(fighter_templates::ReadStyle("..\\CLASSIC"));
  // A space is allowed, since the derived style text contains one.
  EXPECT_TRUE(fighter_templates::ReadStyle("OLD SCHOOL"));
}

}  // namespace
