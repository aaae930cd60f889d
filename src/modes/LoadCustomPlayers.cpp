/*
 * Turns the player's owned fighters into live copies and deals the same copies out to the screens
 * on its object. Awake narrows the fighter templates in two passes, spawns a copy for each
 * remaining name, applies its saved record and appends it to the screen lists. The screens are
 * switched on or started after their lists are filled, so they must already sit on the object when
 * Awake runs.
 */
#include "modes/LoadCustomPlayers.h"

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "modes/CareerSelection.h"
#include "modes/ChallengeSelection.h"
#include "modes/SelectionScene.h"
#include "modes/Show_Club_Fighters.h"
#include "platform/Resources.h"
#include "platform/World.h"

void LoadCustomPlayers::Load_Saved_PlayerStats_To_GO(eng::GameObject* PrefabGO,
                                                     const std::string& Player_SaveFileName) {
  if (!PrefabGO) return;
  if (FighterStats* stats = PrefabGO->GetComponent<FighterStats>()) {
    fighter_record::Read(*stats, Player_SaveFileName, fighter_record::kCanonical);
  }
}

void LoadCustomPlayers::Awake() {
  for (const eng::Template* tpl : eng::Resources::LoadAll("Fighters")) {
    if (fighter_templates::ReadRootComponent<FighterStats>(*tpl)) All_MY_Fighters.push_back(tpl);
  }

  for (const eng::Template* tpl : All_MY_Fighters) {
    // The first pass kept just templates with a FighterStats, so this result is dereferenced
    // without a test.
    const auto stats = fighter_templates::ReadRootComponent<FighterStats>(*tpl);
    // The template's own weight-class text decides, as authored.
    if (owned_fighters::IsOwned(stats->Name) && !stats->Your_Customize_Fighter_Multiplayer &&
        stats->WeightClassString != "Heavyweight") {
      All_MY_Avaible_Fighters.push_back(tpl);
    }
  }

  auto* selection = GetComponent<SelectionScene>();
  auto* career = GetComponent<CareerSelection>();
  eng::World& world = gameObject()->world();
  const eng::Vec3 at = transform().position();
  const eng::Quat facing = transform().rotation();
  for (const eng::Template* available : All_MY_Avaible_Fighters) {
    const std::string name = fighter_templates::ReadRootComponent<FighterStats>(*available)->Name;
    const eng::Template* tpl = fighter_templates::LoadNamed("Fighters", name);
    if (!tpl) continue;
    eng::GameObject* copy = world.Instantiate(*tpl, at, facing);
    if (!copy) continue;
    // The online fighter keeps its template stats; a canonical record is not read for it.
    if (name != fighter_record::kMyMultiplayer) Load_Saved_PlayerStats_To_GO(copy, name);
    All_MY_Avaible_CustomFighters.push_back(copy);
    FighterStats* stats = copy->GetComponent<FighterStats>();
    if (selection) {
      // Weight_Classes runs after the record is applied, so it works on the saved stats, not the
      // template's.
      if (stats) stats->Weight_Classes();
      selection->Light_Weight_list.push_back(copy);
    }
    if (career) {
      if (stats) stats->Weight_Classes();
      career->Light_Weight_list.push_back(copy);
    }
  }
  if (selection) selection->SetEnabled(true);
  if (career) career->SetEnabled(true);
  if (auto* club = GetComponent<Show_Club_Fighters>()) club->SetEnabled(true);

  if (auto* challenge = GetComponent<ChallengeSelection>()) {
    for (eng::GameObject* copy : All_MY_Avaible_CustomFighters) {
      const FighterStats* stats = copy->GetComponent<FighterStats>();
      // A copy without FighterStats is passed on as well; just the online fighter is held back.
      if (!stats || stats->Name != fighter_record::kMyMultiplayer) challenge->YourFighters.push_back(copy);
    }
    challenge->StartChallange();
  }
}

MMA_REGISTER_COMPONENT(LoadCustomPlayers) {
  b.Field("All_MY_Avaible_CustomFighters", &LoadCustomPlayers::All_MY_Avaible_CustomFighters);
}
